#pragma once

#include <string>
#include <string_view>

#include "plist/PlistValue.h"

// Property-list values as the editor's panel and its script commands write them: 12, 0.25, true,
// "text", [1, 2], {key: value}. A message record (a map with "ja", "en", "zh" and "ko") reads as its
// English text.
namespace PlistText {

// The value on one line, cut to about `maxChars` characters (whole UTF-8 sequences) with "...".
std::string oneLine(const tk::PlistValue& value, size_t maxChars);

// Reads a value written that way: an integer, a real, true or false, a double-quoted string (with
// \" and \\), an array of such in brackets, or "-" for no value (a key to remove). false, with the
// reason, for anything else.
bool parse(std::string_view text, tk::PlistValue& value, std::string& why);

}  // namespace PlistText
