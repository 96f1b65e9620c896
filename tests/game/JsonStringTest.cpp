/*
 * Checks that quoting turns any text, even broken UTF-8, into a valid JSON string literal, by
 * comparing a table of inputs with the exact output.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utils/JsonString.h"

namespace {

TEST(JsonString, QuotesEveryStringAsValidJson) {
    // The explicit length 9 keeps the embedded NUL, where a plain literal would end. Control
    // characters below 0x20 are escaped, while 0x7f passes unchanged. A cut sequence becomes one
    // U+FFFD, but the overlong and surrogate forms give one for each byte.
    const struct {
        std::string text;
        std::string json;
    } cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"C:\\path", R"("C:\\path")"},
        {"two\nlines\ttab\r", R"("two\nlines\ttab\r")"},
        {std::string("nul\0bell\a", 9), R"("nul\u0000bell\u0007")"},
        {"\x1f\x7f", "\"\\u001f\x7f\""},
        {"ここはタマルク", "\"ここはタマルク\""},
        {"✕ 🐷", "\"✕ 🐷\""},
        // Not UTF-8: a lone continuation byte, a cut sequence, an overlong '/', a surrogate.
        {"a\x80z", "\"a\xEF\xBF\xBDz\""},
        {"\xE3\x81", "\"\xEF\xBF\xBD\""},
        {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString::quote(c.text), c.json) << c.json;
}

}  // namespace
