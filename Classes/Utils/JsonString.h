#pragma once

#include <string>
#include <string_view>

namespace JsonString {

// The text as a JSON string literal, quotes included: always valid UTF-8 (ill-formed bytes become
// U+FFFD), with JSON escapes for quotes, backslashes and control characters.
std::string quote(std::string_view text);

}  // namespace JsonString
