#include <gtest/gtest.h>

#include <string>

#include "base/Utf8.h"
#include "scene/LineBreaker.h"

namespace {

// The text with "|" wherever a line may end; "‖" where one must.
std::string marked(const std::u32string& text) {
    const std::vector<tk::LineBreak> breaks = tk::findLineBreaks(text);
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (breaks[i] == tk::LineBreak::ALLOWED) out += "|";
        if (breaks[i] == tk::LineBreak::MANDATORY) out += "‖";
        tk::utf8::append(out, text[i]);
    }
    return out;
}

std::u32string unmarked(const std::string& text) {
    std::u32string out;
    for (char32_t c : tk::utf8::decode(text)) {
        if (c != U'|' && c != U'‖') out.push_back(c);
    }
    return out;
}

TEST(LineBreaker, BreaksWherePlayersOfEachLanguageExpect) {
    const char* const cases[] = {
        // Latin breaks after spaces, and keeps numbers with their signs and brackets.
        "the |quick |brown",
        "$3.50 |(ok) |well-|known",
        // Korean breaks at spaces only: not between syllables, not after punctuation.
        "시로의 |기획만 |남았다.",
        "시켜야겠다…그때까지 |집에",
        // Japanese and Chinese break between characters, but closing punctuation, small kana, the
        // prolonged sound mark and iteration marks never start a line, opening brackets never end one.
        "あ|い|う。|え|お",
        "キャッ|チー|人々",
        "私|は|「シ|ロ」|で|す",
        "你|好，|世|界。",
        "Shiro|の|ケー|キ",
        // Quotes stay with their text, a zero-width space is an opportunity, a combining mark stays
        // with its base, and emoji break like ideographs.
        "say |“hi |there” |now",
        "abc\u200B|def",
        "か\u3099|か\u3099",
        "ok |😀|😀",
        // Line ends are mandatory breaks; CR LF is one.
        "a\r\n‖b\u2028‖c",
    };
    for (const char* c : cases) {
        EXPECT_EQ(marked(unmarked(c)), c);
    }
    // Hangul written as jamo breaks as its syllables do.
    EXPECT_EQ(marked(U"\u1112\u1161\u11AB\u1112\u1161\u11AB \u1112\u1161\u11AB"),
              "\u1112\u1161\u11AB\u1112\u1161\u11AB |\u1112\u1161\u11AB");
    EXPECT_TRUE(tk::findLineBreaks(U"").empty());
}

TEST(LineBreaker, ClassesComeFromTheUnicodeData) {
    using C = tk::LineBreakClass;
    EXPECT_EQ(tk::lineBreakClass(U'a'), C::AL);
    EXPECT_EQ(tk::lineBreakClass(0xAC00), C::H2);   // 가: a syllable without a final
    EXPECT_EQ(tk::lineBreakClass(0xAC01), C::H3);   // 각
    EXPECT_EQ(tk::lineBreakClass(0x3041), C::CJ);   // ぁ
    EXPECT_EQ(tk::lineBreakClass(0x300C), C::OPW);  // 「, wide
    EXPECT_EQ(tk::lineBreakClass(U'('), C::OP);
    EXPECT_EQ(tk::lineBreakClass(0x4E00), C::ID);
    EXPECT_EQ(tk::lineBreakClass(0x3400), C::ID);   // a default of the data file
    EXPECT_EQ(tk::lineBreakClass(0x0E01), C::AL);   // Thai: complex context, set as letters
    EXPECT_EQ(tk::lineBreakClass(0x10FFFF), C::AL);
}

}  // namespace
