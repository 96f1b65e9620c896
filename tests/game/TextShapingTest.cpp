// The game's text on its real faces: shaping (kerning, ligatures, marks, Hangul composition), the
// faces each script draws in, fallback per glyph, and where lines break.
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <string>
#include <vector>

#include "Utils/GameFonts.h"
#include "base/Log.h"
#include "base/Utf8.h"
#include "platform/FileUtils.h"
#include "platform/FontLocator.h"
#include "scene/FontStack.h"
#include "scene/TextLayout.h"

namespace {

constexpr float kSize = 40.f;

class TextShapingTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedPaths_ = tk::FileUtils::getInstance()->getSearchPaths();
        tk::FileUtils::getInstance()->setSearchPaths({std::string(TAMARKU_SOURCE_DIR) + "/Resources"});
        tk::FontLocator::getInstance().clear();
        GameFonts::use();
        for (const char* name : {GameFonts::kRounded, GameFonts::kChineseKorean, GameFonts::kLatin, GameFonts::kSymbols}) {
            ASSERT_TRUE(tk::FontLocator::getInstance().locate(name).found())
                << name << ": its face (Resources/fonts/faces.plist) is installed by scripts/packages-play.txt";
        }
    }
    void TearDown() override {
        tk::FileUtils::getInstance()->setSearchPaths(savedPaths_);
        tk::FontLocator::getInstance().clear();
    }

    // The faces a label in that font and language draws with, the shipped ones only.
    static tk::TextStyle style(const char* font, const char* language, float wrap = 0.f) {
        tk::TextStyle s = tk::FontStack::getInstance().styleFor(tk::FontLocator::getInstance().locate(font), kSize,
                                                                language, tk::FontStack::Faces::SHIPPED);
        s.wrapWidth = wrap;
        return s;
    }
    // The game's name of the face ("DiruruVoded.ttf"), or its file when it is none of the game's.
    static std::string faceName(const tk::FontFace* face) {
        for (const char* name : {GameFonts::kRounded, GameFonts::kChineseKorean, GameFonts::kLatin, GameFonts::kSymbols}) {
            const tk::FontLocation where = tk::FontLocator::getInstance().locate(name);
            if (where.path == face->getPath() && where.faceIndex == face->getFaceIndex()) {
                return std::string(name).substr(std::string(name).rfind('/') + 1);
            }
        }
        return face->getPath();
    }
    // The face of each glyph of a one-line text, by file name.
    static std::vector<std::string> faces(const tk::TextLayout& layout) {
        std::vector<std::string> names;
        for (const auto& glyph : layout.getLines().at(0).glyphs) names.push_back(faceName(glyph.face));
        return names;
    }
    static float width(const std::string& text, const tk::TextStyle& s) {
        return tk::TextLayout(text, s).getLines().at(0).width;
    }
    static std::vector<std::string> lines(const tk::TextLayout& layout) {
        std::vector<std::string> out;
        for (const auto& line : layout.getLines()) {
            std::string text;
            for (char32_t c : line.text) tk::utf8::append(text, c);
            out.push_back(text);
        }
        return out;
    }

    std::vector<std::string> savedPaths_;
};

TEST_F(TextShapingTest, ShapingComposesMarksAndHangulAndKerns) {
    const tk::TextStyle korean = style(GameFonts::kChineseKorean, "ko");
    const tk::TextStyle japanese = style(GameFonts::kRounded, "ja");
    struct Case {
        const char* text;
        const tk::TextStyle& style;
        const char* composed;  // the same text precomposed: one glyph, the same one
    } cases[] = {
        {"\u1112\u1161\u11AB", korean, "한"},
        {"か\u3099", japanese, "が"},
        {"e\u0301", japanese, "é"},
    };
    for (const Case& c : cases) {
        const tk::TextLayout decomposed(c.text, c.style);
        const tk::TextLayout precomposed(c.composed, c.style);
        ASSERT_EQ(decomposed.getLines().at(0).glyphs.size(), 1u) << c.text;
        EXPECT_EQ(decomposed.getLines()[0].glyphs[0].index, precomposed.getLines().at(0).glyphs.at(0).index) << c.text;
        EXPECT_EQ(decomposed.getLines()[0].glyphs[0].face, precomposed.getLines()[0].glyphs[0].face) << c.text;
        EXPECT_TRUE(decomposed.getMissingCharacters().empty()) << c.text;
    }
    // Without a composed form the mark is placed over its base, not after it.
    const tk::TextStyle english = style(GameFonts::kRounded, "en");
    const tk::TextLayout marked("x\u0301", english);
    ASSERT_EQ(marked.getLines().at(0).glyphs.size(), 2u);
    EXPECT_LT(marked.getLines()[0].glyphs[1].x, width("x", english));
    EXPECT_NEAR(marked.getLines()[0].width, width("x", english), 0.01f);
    // The Latin face kerns from its GPOS table and joins "fi".
    EXPECT_LT(width("AV", english), width("A", english) + width("V", english) - 1.f);
    EXPECT_LT(width("To", english), width("T", english) + width("o", english) - 1.f);
    EXPECT_EQ(tk::TextLayout("fi", english).getLines()[0].glyphs.size(), 1u);
    // A zero-width space takes no room and draws nothing visible.
    EXPECT_NEAR(width("ab\u200B", english), width("ab", english), 0.01f);
}

TEST_F(TextShapingTest, EachScriptDrawsInItsFaceAndMissingGlyphsComeFromTheNextFace) {
    const std::string rounded = "DiruruVoded.ttf", cjk = "NotoSansCJKkr-DemiLight.otf", latin = "Quicksand-Medium.ttf",
                      symbols = "DejaVuSans.ttf";
    struct Case {
        const char* font;
        const char* language;
        const char* text;
        std::vector<std::string> faces;
    } cases[] = {
        // Latin letters, and the spaces and punctuation among them, in the Latin face everywhere.
        {GameFonts::kRounded, "en", "Hi, Kuro", {latin, latin, latin, latin, latin, latin, latin, latin}},
        {GameFonts::kRounded, "ja", "シロとShiro", {rounded, rounded, rounded, latin, latin, latin, latin, latin}},
        {GameFonts::kChineseKorean, "ko", "시로 Shiro", {cjk, cjk, cjk, latin, latin, latin, latin, latin}},
        // Digits among Japanese stay in the Japanese face; Hangul in a Japanese label, a cross and
        // an emoji come from the next face that has them.
        {GameFonts::kRounded, "ja", "3匹", {rounded, rounded}},
        {GameFonts::kRounded, "ko", "닫기", {cjk, cjk}},
        // Spaces and punctuation stay in the face of the text around them.
        {GameFonts::kRounded, "ko", "새 게임.", {cjk, cjk, cjk, cjk, cjk}},
        {GameFonts::kRounded, "en", "Close ✕", {latin, latin, latin, latin, latin, latin, symbols}},
        {GameFonts::kChineseKorean, "zh", "好😀", {cjk, symbols}},
    };
    for (const Case& c : cases) {
        const tk::TextLayout layout(c.text, style(c.font, c.language));
        EXPECT_EQ(faces(layout), c.faces) << c.text;
        EXPECT_TRUE(layout.getMissingCharacters().empty()) << c.text;
    }
    // A character no face has is reported (and drawn as the box).
    const tk::TextLayout none("a\U000F0000b", style(GameFonts::kRounded, "en"));
    EXPECT_EQ(none.getMissingCharacters(), U"\U000F0000");
}

// The rounded face's lines end an eighth of the size below the baseline, the Latin face's "g" goes a
// fifth down: the picture reaches out of the box for it, in every face and language.
TEST_F(TextShapingTest, InkOutsideTheLinesIsDrawnWholeAndOnlyItMovesThePicturesEdges) {
    auto inkOf = [](const tk::Image& image) {
        long sum = 0;
        for (size_t i = 3; i < image.getPixels().size(); i += 4) sum += image.getPixels()[i];
        return sum;
    };
    struct Case {
        const char* font;
        const char* language;
        const char* text;
        bool hangsBelow;
    } cases[] = {
        {GameFonts::kRounded, "en", "Look under the desk and drag the box to the right.", true},
        {GameFonts::kRounded, "ja", "段ボール箱をright", true},
        {GameFonts::kChineseKorean, "zh", "把纸箱拖到right", false},
        {GameFonts::kChineseKorean, "ko", "골판지 상자를 right", false},
        {GameFonts::kRounded, "ja", "ピンキーの机の下を見よう。", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        tk::TextStyle s = style(c.font, c.language, kSize * 8.f);
        const tk::TextLayout layout(c.text, s);
        const tk::TextLayout::Raster raster = layout.rasterize();
        // The same lines in a box with room below them to spare.
        s.box = tk::Size(layout.getSize().width, layout.getSize().height + 2.f * kSize);
        const tk::TextLayout roomy(c.text, s);
        ASSERT_EQ(roomy.getLineCount(), layout.getLineCount());
        EXPECT_EQ(inkOf(raster.image), inkOf(roomy.rasterize().image)) << "every glyph is drawn whole";
        const int below = raster.image.getHeight() + raster.top - static_cast<int>(std::ceil(layout.getSize().height));
        EXPECT_EQ(below > 0, c.hangsBelow) << below;
        EXPECT_EQ(raster.left, 0);
        if (!c.hangsBelow) {
            EXPECT_EQ(raster.top, 0);
            EXPECT_EQ(raster.image.getWidth(), static_cast<int>(std::ceil(layout.getSize().width)));
            EXPECT_EQ(raster.image.getHeight(), static_cast<int>(std::ceil(layout.getSize().height)));
        }
    }
}

TEST_F(TextShapingTest, SentencesOfTheRoomBreakWhereTheirLanguageDoes) {
    struct Case {
        const char* font;
        const char* language;
        const char* text;
        float wrapInEms;
        std::vector<std::string> lines;
    } cases[] = {
        {GameFonts::kChineseKorean, "ko", "세 마리의 사진. 왼쪽부터 시로, 핑키, 쿠로.", 8.f,
         {"세 마리의 사진. ", "왼쪽부터 시로, ", "핑키, 쿠로."}},
        // Seven characters to a line, but "・" and "。" may not start one: "ク" and "務" go down too.
        {GameFonts::kRounded, "ja", "ここはタマルク・コーポレーションの事務所。", 7.f,
         {"ここはタマル", "ク・コーポレー", "ションの事務", "所。"}},
        {GameFonts::kChineseKorean, "zh", "三只猪的照片。从左到右：小白、粉粉、小黑。", 6.f,
         {"三只猪的照", "片。从左到", "右：小白、粉", "粉、小黑。"}},
        // A word longer than the line breaks between graphemes, never inside one.
        {GameFonts::kChineseKorean, "ko", "\u1112\u1161\u11AB\u1112\u1161\u11AB\u1112\u1161\u11AB", 2.2f,
         {"\u1112\u1161\u11AB\u1112\u1161\u11AB", "\u1112\u1161\u11AB"}},
    };
    for (const Case& c : cases) {
        tk::TextStyle s = style(c.font, c.language);
        s.wrapWidth = c.wrapInEms * kSize;
        const tk::TextLayout layout(c.text, s);
        EXPECT_EQ(lines(layout), c.lines) << c.text;
        // The measured size is what is drawn: as many lines high as there are lines.
        EXPECT_FLOAT_EQ(layout.getSize().height, std::ceil(layout.getLineHeight() * static_cast<float>(c.lines.size())));
        for (const auto& line : layout.getLines()) EXPECT_LE(line.width, s.wrapWidth) << c.text;
    }
}

}  // namespace
