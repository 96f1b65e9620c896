/*
 * Holds the invited games in a fixed table and hands out single fields by index. Both lookups
 * check the index first, so a wrong one yields null or an empty text instead of a read past the
 * array.
 */
#include "dialogs/HouseGames.h"

#include "Utils/Common.h"

namespace {

struct HouseGame {
    const char* storeURL;
    const char* english;
    const char* japanese;
};

// The size comes from kCount: a surplus row does not compile, while a missing one would leave null
// pointers under an index that known() accepts.
constexpr HouseGame kGames[HouseGames::kCount] = {
    {"https://tamarku.example.com/games/pig-cafe",
     "Can you get out of the Pig Cafe before closing time? Try our escape game \"Escape from the Pig Cafe\"!",
     "閉店までにブタカフェから出られるかな？\n「ブタカフェからの脱出」で遊んでみませんか？"},
    {"https://tamarku.example.com/games/rooftop-garden",
     "Locked out on the rooftop garden! Try our escape game \"Escape from the Rooftop Garden\"!",
     "屋上庭園に閉じ込められた！\n「屋上庭園からの脱出」で遊んでみませんか？"},
    {"https://tamarku.example.com/games/night-bus",
     "The last bus will not stop. Try our escape game \"Escape from the Night Bus\"!",
     "終バスが止まらない！\n「夜行バスからの脱出」で遊んでみませんか？"},
};

bool known(int index) {
    return index >= 0 && index < HouseGames::kCount;
}

}  // namespace

const char* HouseGames::storeURL(int index) {
    return known(index) ? kGames[index].storeURL : nullptr;
}

std::string HouseGames::invitation(int index) {
    return known(index) ? Common::localize(kGames[index].english, kGames[index].japanese) : std::string();
}
