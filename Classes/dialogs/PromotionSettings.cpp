/*
 * Defines the promotion tables and links as constants. The three arrays run in parallel: index 0
 * is the Room of Clocks in pictures, names and pages, index 1 the Lighthouse, so reorder them
 * together.
 */
#include "dialogs/PromotionSettings.h"

namespace PromotionSettings {

const char* const HouseAdPictureFiles[2] = {"houseAd0.png", "houseAd1.png"};
const GameName HouseAdGameNames[2] = {
    {"Escape from the Room of Clocks", "時計の部屋からの脱出", "逃离时钟房间", "시계 방 탈출"},
    {"Escape from the Lighthouse", "灯台からの脱出", "逃离灯塔", "등대 탈출"},
};
const char* const HouseAdStoreURLs[2] = {"https://tamarku.example.com/games/room-of-clocks",
                                         "https://tamarku.example.com/games/lighthouse"};
const char* const OfferedGameStoreURL = "https://tamarku.example.com/android/next-room";
const char* const StickerShopURL = "https://tamarku.example.com/stickers";

}  // namespace PromotionSettings
