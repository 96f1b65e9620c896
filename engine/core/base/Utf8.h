#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tk::utf8 {

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Decodes the character that starts at `pos` and moves `pos` past it. Bytes that are not a valid,
// shortest-form sequence give U+FFFD, one for each maximal ill-formed part (so a sequence cut short
// is one U+FFFD, an overlong or surrogate form one for each of its bytes).
char32_t decodeNext(std::string_view text, size_t& pos);

std::u32string decode(std::string_view text);

// Appends the UTF-8 form of `c`; a surrogate or a value past U+10FFFF appends U+FFFD.
void append(std::string& out, char32_t c);

}  // namespace tk::utf8
