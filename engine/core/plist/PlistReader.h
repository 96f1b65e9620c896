#pragma once

#include <cstddef>
#include <string_view>

#include "plist/PlistReadResult.h"

namespace tk {

// Reads XML property lists into a PlistValue whose top level is a dictionary or an array.
//
// Value types: <integer> (decimal or 0x hex, signed 64-bit) becomes Integer, <real> Double,
// <string> String, <true/>/<false/> Bool; <date> is kept as its ISO 8601 text in a String and <data>
// is base64-decoded into the bytes of a String. Dictionaries keep the last of repeated keys.
//
// Refused, with the reason in the result: a DOCTYPE with an internal subset (entity declarations),
// nesting deeper than kMaxDepth containers, integers outside the signed 64-bit range, input over
// kMaxBytes, unknown elements, text outside values, keys without values, binary property lists,
// keys, strings and dates that are not XML text (invalid UTF-8, control characters).
class PlistReader {
public:
    static constexpr size_t kMaxBytes = 32u * 1024u * 1024u;
    static constexpr int kMaxDepth = 256;

    static PlistReadResult parse(std::string_view bytes);
};

}  // namespace tk
