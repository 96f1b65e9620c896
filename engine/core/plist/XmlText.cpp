/*
 * Finds the byte offset of the first character that XML text cannot hold, decoding UTF-8 by hand;
 * npos means the whole text is acceptable, as it is for empty input.
 */
#include "plist/XmlText.h"

#include <cstdint>

namespace tk {

size_t firstNonXmlText(std::string_view text) {
    const auto* begin = reinterpret_cast<const unsigned char*>(text.data());
    const auto* p = begin;
    const auto* end = p + text.size();
    auto here = [&] { return static_cast<size_t>(p - begin); };
    while (p < end) {
        const unsigned char c = *p;
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return here();
            ++p;
            continue;
        }
        uint32_t cp = 0;
        int extra = 0;
        if ((c & 0xe0) == 0xc0) {
            cp = c & 0x1f;
            extra = 1;
        } else if ((c & 0xf0) == 0xe0) {
            cp = c & 0x0f;
            extra = 2;
        } else if ((c & 0xf8) == 0xf0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            return here();
        }
        // Runs before p[i] is read, so a sequence cut off by the end of the text is reported at
        // its lead byte and not read past the end.
        if (end - p <= extra) return here();
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xc0) != 0x80) return here();
            // Each continuation byte adds six bits: E2 82 AC grows from 0x2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (p[i] & 0x3f);
        }
        static constexpr uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        if (cp < kSmallest[extra] || cp > 0x10ffff) return here();  // overlong or beyond Unicode
        // Surrogates and these two code points fit the UTF-8 bit pattern but lie outside XML's
        // character range.
        if ((cp >= 0xd800 && cp <= 0xdfff) || cp == 0xfffe || cp == 0xffff) return here();
        p += extra + 1;
    }
    return std::string_view::npos;
}

bool isXmlText(std::string_view text) {
    return firstNonXmlText(text) == std::string_view::npos;
}

}  // namespace tk
