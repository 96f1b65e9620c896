/*
 * Turns a byte offset into a line and column by walking the text from its start, so a call costs
 * time proportional to the offset.
 */
#include "base/TextPosition.h"

#include "base/Utf8.h"

namespace tk {

TextPosition TextPosition::at(std::string_view text, size_t offset) {
    if (offset > text.size()) offset = text.size();
    TextPosition position{1, 1};
    size_t pos = 0;
    while (pos < offset) {
        if (text[pos] == '\n') {
            ++position.line;
            position.column = 1;
            ++pos;
            continue;
        }
        utf8::decodeNext(text, pos);
        ++position.column;
    }
    return position;
}

}  // namespace tk
