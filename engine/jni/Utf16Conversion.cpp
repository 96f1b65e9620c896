/*
 * Converts between UTF-8 and UTF-16 one character at a time, splitting characters above U+FFFF
 * into surrogate pairs and joining them again.
 */
#include "Utf16Conversion.h"

#include <cstdint>

#include "base/Utf8.h"

namespace tk {

namespace {

bool isHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool isLowSurrogate(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

}  // namespace

std::u16string utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for valid UTF-8: one to three bytes give one unit, four bytes give two.
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const char32_t c = utf8::decodeNext(text, pos);
        if (c >= 0x10000) {
            // U+1F600 leaves 0xF600: the upper bits 0x3D give 0xD83D, the lower ten bits 0x200
            // give 0xDE00.
            const char32_t v = c - 0x10000;
            out += static_cast<char16_t>(0xD800 + (v >> 10));
            out += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
        } else {
            out += static_cast<char16_t>(c);
        }
    }
    return out;
}

std::string utf16ToUtf8(std::u16string_view utf16) {
    std::string out;
    // A single unit needs at most three bytes and a pair four, so the string does not have to
    // grow.
    out.reserve(utf16.size() * 3);
    for (size_t i = 0; i < utf16.size(); ++i) {
        const char16_t u = utf16[i];
        // The bounds check comes before the look ahead, so a high surrogate at the very end counts
        // as unpaired.
        if (isHighSurrogate(u) && i + 1 < utf16.size() && isLowSurrogate(utf16[i + 1])) {
            const char32_t c =
                0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (utf16[i + 1] - 0xDC00);
            utf8::append(out, c);
            // Skips the low surrogate just used; otherwise it would be replaced as a lone one.
            ++i;
        } else if (isHighSurrogate(u) || isLowSurrogate(u)) {
            utf8::append(out, utf8::kReplacementCharacter);
        } else {
            utf8::append(out, u);
        }
    }
    return out;
}

}  // namespace tk
