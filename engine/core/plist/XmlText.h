#pragma once

#include <cstddef>
#include <string_view>

namespace tk {

// Whether the bytes are UTF-8 made only of characters that XML 1.0 allows in text: no bytes that
// are not UTF-8 (overlong forms and surrogates included), no control characters but tab, line feed
// and carriage return, no U+FFFE or U+FFFF.
bool isXmlText(std::string_view text);

// The offset of the first byte where the text stops being XML text, or npos when it is all text.
size_t firstNonXmlText(std::string_view text);

}  // namespace tk
