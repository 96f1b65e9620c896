#pragma once

#include <string>
#include <string_view>

namespace tk {

// Reals as text the way std::to_chars and std::from_chars write and read them, also where the
// standard library has them for integers only (the browser build's).

// The shortest text that reads back as the same value, fixed or scientific, whichever is shorter
// ("0.119", "1e+20", "100", "-inf", "nan").
std::string shortestRealText(double value);
std::string shortestRealText(float value);
// The whole text as a real: decimal or scientific, "inf", "infinity" and "nan" in any case, an
// optional leading '-'; no spaces, no '+', no hexadecimal. False (out unchanged) otherwise.
bool parseRealText(std::string_view text, double& out);

// The same without std::to_chars and std::from_chars for reals, on snprintf and strtod: what the
// functions above use where the standard library lacks them.
std::string portableShortestRealText(double value);
std::string portableShortestRealText(float value);
bool portableParseRealText(std::string_view text, double& out);

}  // namespace tk
