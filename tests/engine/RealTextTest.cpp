/*
 * Holds the portable real-number writer and reader to the standard library's results. The writing
 * test compares texts with std::to_chars for chosen values and for random bit patterns. The
 * reading test runs a table of texts through both parsers, so the table itself is checked against
 * std::from_chars too.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "base/RealText.h"

namespace {

template <typename Real>
std::string standard(Real value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating zero, so the length must come from the returned end
    // pointer.
    return std::string(buffer, result.ptr);
}

// The browser build writes reals without std::to_chars: its text must be the standard library's,
// so that save files and state reports read the same from either build.
TEST(RealText, TheBrowserBuildsTextIsTheStandardShortestOne) {
    // The standard form is the shorter of fixed and exponent notation, fixed on a tie: 100.0 gives
    // "100", but 0.0001 gives "1e-04".
    const double doubles[] = {0.119, 0.1, 1.0, 100.0, 123456789.0, 1e20, 1e21, 1e-5, 1.5e-7, 0.0001,
                              -2.5, 5e-324, std::numeric_limits<double>::max(),
                              std::numeric_limits<double>::min(), 9007199254740993.0, 0.3, 1e100, 123.456};
    for (const double value : doubles) EXPECT_EQ(tk::portableShortestRealText(value), standard(value)) << value;
    // Floats need their own shortest text: 0.1f is "0.1", but widened to double it would read
    // "0.10000000149011612".
    const float floats[] = {0.1f, 1.0f / 3.0f, 16777216.f, 1e-10f, 3.4e38f, 0.119f};
    for (const float value : floats) EXPECT_EQ(tk::portableShortestRealText(value), standard(value)) << value;

    // The fixed seed repeats the same patterns on every run. Raw bits reach all exponents,
    // subnormals included.
    std::mt19937_64 random(23);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t bits = random();
        double value = 0.0;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isfinite(value)) continue;
        ASSERT_EQ(tk::portableShortestRealText(value), standard(value)) << bits;
    }
    // -0.0 compares equal to 0.0, so the sign has to come from the sign bit.
    EXPECT_EQ(tk::portableShortestRealText(-0.0), "-0");
    EXPECT_EQ(tk::portableShortestRealText(std::numeric_limits<double>::infinity()), "inf");
    EXPECT_EQ(tk::portableShortestRealText(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(RealText, TheBrowserBuildReadsWhatTheStandardLibraryReadsAndRefusesTheRest) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {{"0.119", true},  {"-2.5", true},   {"1e20", true},   {".5", true},    {"5.", true},
                 {"inf", true},    {"-Infinity", true}, {"nan", true}, {"", false},     {" 1", false},
                 {"1 ", false},    {"+1", false},    {"0x10", false},  {"1e", false},   {"-", false},
                 {"1e999", false}, {"1,5", false},   {"abc", false}};
    for (const auto& c : cases) {
        double portable = 42.0;
        double standardValue = 42.0;
        const bool portableAccepted = tk::portableParseRealText(c.text, portable);
        const auto [end, error] = std::from_chars(c.text, c.text + std::strlen(c.text), standardValue);
        // std::from_chars stops quietly at the first character it can't use: "1e" reads as 1 with
        // the "e" left over. Only a text consumed to its end counts as accepted.
        const bool standardAccepted = error == std::errc() && end == c.text + std::strlen(c.text);
        EXPECT_EQ(standardAccepted, c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(portableAccepted, c.accepted) << '"' << c.text << '"';
        // NaN is unequal even to itself, so for "nan" only the acceptance is compared.
        if (c.accepted && !std::isnan(standardValue)) {
            EXPECT_EQ(portable, standardValue) << c.text;
        }
        if (!c.accepted) {
            EXPECT_EQ(portable, 42.0) << "a refused text leaves the value alone: " << c.text;
        }
    }
}

}  // namespace
