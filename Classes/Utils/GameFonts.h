#pragma once

#include "scene/FontStack.h"

// The faces behind the game's font names. The content and the code name two fonts: the rounded
// Japanese face ("fonts/DiruruVoded.ttf", Japanese and English) and the Chinese and Korean face
// ("fonts/NotoSansCJKkr-DemiLight.otf"). Latin letters in every language draw in a rounded,
// proportional Latin face; whatever a face lacks comes from the others in this order.
namespace GameFonts {

inline constexpr const char* kRounded = "fonts/DiruruVoded.ttf";
inline constexpr const char* kChineseKorean = "fonts/NotoSansCJKkr-DemiLight.otf";
inline constexpr const char* kLatin = "fonts/Quicksand-Medium.ttf";
// Symbols, arrows and emoticons that the other faces lack.
inline constexpr const char* kSymbols = "fonts/DejaVuSans.ttf";

// Header-only, so the room tools measure with the same faces as the game.
inline void use() {
    tk::FontStack& stack = tk::FontStack::getInstance();
    stack.setLatinFont(kLatin);
    stack.setFallbackFonts({kRounded, kChineseKorean, kSymbols});
}

}  // namespace GameFonts
