#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Location.h"

namespace roomkit {

// An entry of "animation.plist".
struct AnimationRecord {
    Location where;
    int id = 0;
    bool isMap = true;
    std::vector<std::vector<std::pair<Location, std::string>>> images;
    std::optional<std::vector<std::string>> ses;
    std::optional<std::vector<int>> needFlagIDs;
};

struct MysterySupplement {
    Location where;
    std::string name;
    int zOrder = 0;
    std::string correctName;
};

// A mystery of the minigame ("minigame.plist" "mystery").
struct MysteryRecord {
    Location where;
    int id = 0;
    int enFlagID = 0;
    std::map<int, MysterySupplement> supplements;  // by back
    std::map<int, std::string> supNameCorrect;
};

struct MinigameRecord {
    Location where;
    int startFlagID = 0;
    int mysteryCount = 0;
    std::map<int, MysteryRecord> mysteries;
};

// The hints of a flag ("flag.plist").
struct FlagRecord {
    Location where;
    int id = 0;
    // "hint_ja", "hint_en", "hint_ch", "hint_ko": nothing when the key is missing.
    std::optional<std::string> hints[4];
    // "clueFlagIDs", read by the tools only: the flags that say the clue of this flag's puzzle was
    // seen. The game ignores the key.
    std::optional<std::vector<int>> clueFlagIDs;
};

struct PanelRecord {
    Location where;
    int back = 0;
    float x = 0, y = 0, width = 0;
};

// The four languages of the game, in the order of the hint keys.
inline constexpr const char* kLanguages[] = {"ja", "en", "ch", "ko"};

}  // namespace roomkit
