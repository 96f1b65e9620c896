/*
 * Pins down the UTF-8 conversion in both directions: decode() turns bytes into code points, and
 * append() adds the bytes of one code point to a string. Input without a valid form is expected to
 * give U+FFFD instead of an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/Utf8.h"

namespace {

// One U+FFFD covers the longest valid start of a character, or else a single byte. E3 81 could
// begin one and gives one mark, while 80 cannot follow E0, so E0 80 AF gives three.
TEST(Utf8, DecodesShortestFormsAndReplacesEachIllFormedPart) {
    const struct {
        std::string text;
        std::u32string decoded;
    } cases[] = {
        {"a", U"a"},
        {"\xc2\x80\xdf\xbf", U"\u0080\u07FF"},
        {"ここ", U"ここ"},
        {"\xf0\x9f\x98\x80\xf4\x8f\xbf\xbf", U"\U0001F600\U0010FFFF"},
        {"\x80", U"\uFFFD"},                                // stray continuation byte
        {"\xc0\xaf", U"\uFFFD\uFFFD"},                      // overlong form of "/"
        {"\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},            // an encoded surrogate
        {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xe3\x81", U"\uFFFD"},                            // cut short at the end
        {"\xe3\x81x", U"\uFFFDx"},                          // cut short before another character
        {"\xff\xfe", U"\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) EXPECT_EQ(tk::utf8::decode(c.text), c.decoded) << c.text;
}

TEST(Utf8, EncodesWhatItDecodesAndReplacesWhatHasNoForm) {
    const std::string text = "a\xc2\x80ここ\xf0\x9f\x98\x80";
    std::string again;
    for (char32_t c : tk::utf8::decode(text)) tk::utf8::append(again, c);
    EXPECT_EQ(again, text);
    std::string replaced;
    tk::utf8::append(replaced, 0xD800);
    tk::utf8::append(replaced, 0x110000);
    EXPECT_EQ(replaced, "\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
