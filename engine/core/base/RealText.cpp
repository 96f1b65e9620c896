/*
 * Writes floats and doubles as the shortest text that reads back to the same value, and parses
 * such text again. The public functions go to std::to_chars and std::from_chars where the library
 * has them for reals, and otherwise to the portable pair built on snprintf and strtod. The
 * portable writer finds the digits by trial, lays them out in both notations and returns the
 * shorter. No state is kept between calls.
 */
#include "base/RealText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace tk {

namespace {

// The fewest significant digits that read back as the value, as scientific text.
template <typename Real>
std::string shortestScientific(Real value) {
    char buffer[64];
    // Precision counts the digits after the point, so this tries 1 to 17 significant digits, and
    // 17 are enough for a double. The comparison is made in Real: for 0.1f the text "1e-01"
    // already matches once narrowed, although the widened double is not exactly 0.1.
    for (int precision = 0; precision < 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        if (static_cast<Real>(std::strtod(buffer, nullptr)) == value) return buffer;
    }
    std::snprintf(buffer, sizeof buffer, "%.16e", static_cast<double>(value));
    return buffer;
}

template <typename Real>
std::string portableShortest(Real value) {
    // NaN, infinities and zeros must leave here: the code below needs text with an 'e' in it, and
    // NaN never equals what it reads back as.
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    const std::string scientific = shortestScientific(value);
    // "-d.ddde+XX" taken apart.
    const size_t e = scientific.find('e');
    const bool negative = scientific.front() == '-';
    std::string digits;
    for (size_t i = negative ? 1 : 0; i < e; ++i) {
        if (scientific[i] != '.') digits += scientific[i];
    }
    const int exponent = std::atoi(scientific.c_str() + e + 1);
    const std::string sign = negative ? "-" : "";

    std::string science = sign + digits.substr(0, 1);
    if (digits.size() > 1) science += "." + digits.substr(1);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    science += exponentText;

    std::string fixed = sign;
    // 0.00119 has digits "119" and exponent -3, so before is -2 and two zeros follow "0."; 1234.5
    // has exponent 3, so the point goes after four digits.
    const int before = exponent + 1;  // digits before the point
    if (before <= 0) {
        fixed += "0." + std::string(static_cast<size_t>(-before), '0') + digits;
    } else if (static_cast<size_t>(before) >= digits.size()) {
        // A whole number is written with all its digits, exact past the shortest ones.
        char whole[400];
        std::snprintf(whole, sizeof whole, "%.0f", std::fabs(static_cast<double>(value)));
        fixed += whole;
    } else {
        fixed += digits.substr(0, static_cast<size_t>(before)) + "." + digits.substr(static_cast<size_t>(before));
    }
    // A tie goes to fixed: 10000 stays as it is beside "1e+04", while 100000 becomes "1e+05".
    return fixed.size() <= science.size() ? fixed : science;
}

#if defined(__cpp_lib_to_chars)
template <typename Real>
std::string shortest(Real value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}
#else
template <typename Real>
std::string shortest(Real value) {
    return portableShortest(value);
}
#endif

}  // namespace

std::string portableShortestRealText(double value) {
    return portableShortest(value);
}

std::string portableShortestRealText(float value) {
    return portableShortest(value);
}

bool portableParseRealText(std::string_view text, double& out) {
    if (text.empty()) return false;
    // strtod would skip leading spaces and take a '+', so the first character after an optional
    // '-' is checked beforehand.
    const char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    const bool startsWell = first == '.' || (first >= '0' && first <= '9') || first == 'i' || first == 'I' ||
                            first == 'n' || first == 'N';
    if (!startsWell || text.find_first_of("xX") != std::string_view::npos) return false;
    // strtod needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    if (end != copy.c_str() + copy.size()) return false;
    // ERANGE may also be set for a subnormal result, which is still a usable value, so only
    // overflow and underflow to zero are refused.
    if (errno == ERANGE && (std::isinf(value) || value == 0.0)) return false;
    out = value;
    return true;
}

std::string shortestRealText(double value) {
    return shortest(value);
}

std::string shortestRealText(float value) {
    return shortest(value);
}

bool parseRealText(std::string_view text, double& out) {
#if defined(__cpp_lib_to_chars)
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
#else
    return portableParseRealText(text, out);
#endif
}

}  // namespace tk
