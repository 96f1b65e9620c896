#include "dialogs/PromotionSettings.h"

namespace PromotionSettings {

const char* const HouseAdPictureFiles[2] = {"houseAd0.png", "houseAd1.png"};
const char* const HouseAdStoreURLs[2] = {"https://tamarku.example.com/games/room-of-clocks",
                                         "https://tamarku.example.com/games/lighthouse"};
const char* const OfferedGameStoreURL = "https://tamarku.example.com/android/next-room";
const char* const StickerShopURL = "https://tamarku.example.com/stickers";

}  // namespace PromotionSettings
