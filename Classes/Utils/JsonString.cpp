/*
 * Builds a JSON string literal by decoding the text one character at a time and writing each back,
 * escaped where JSON demands it.
 */
#include "Utils/JsonString.h"

#include <cstdio>

#include "base/Utf8.h"

namespace JsonString {

std::string quote(std::string_view text) {
    std::string out = "\"";
    for (size_t pos = 0; pos < text.size();) {
        // decodeNext moves pos past what it read, which is what ends the loop.
        const char32_t c = tk::utf8::decodeNext(text, pos);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (c < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
                    out += escaped;
                } else {
                    tk::utf8::append(out, c);
                }
        }
    }
    return out + "\"";
}

}  // namespace JsonString
