#pragma once

#include <cstddef>
#include <string_view>

namespace tk {

// A place in a text file as editors count it: the line from 1, and the column from 1 in characters
// (UTF-8 sequences count once, a tab counts once).
struct TextPosition {
    int line = 0;  // 0: not known
    int column = 0;

    bool known() const { return line > 0; }
    // The position of byte `offset` of `text` (an offset past the end gives the end).
    static TextPosition at(std::string_view text, size_t offset);
};

}  // namespace tk
