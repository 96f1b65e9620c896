#pragma once

// The maker's promotion content: the pictures and pages of the house ads, the game offered on the
// review layer and the sticker shop. A release build replaces them with the maker's own.
namespace PromotionSettings {

struct GameName {
    const char* english;
    const char* japanese;
    const char* chinese;
    const char* korean;
};

extern const char* const HouseAdPictureFiles[2];
// The names of the games of the house-ad pictures, as the desktop's banner areas show them.
extern const GameName HouseAdGameNames[2];
extern const char* const HouseAdStoreURLs[2];
extern const char* const OfferedGameStoreURL;
extern const char* const StickerShopURL;

}  // namespace PromotionSettings
