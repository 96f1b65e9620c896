/*
 * Lays out strings with real fonts and checks where lines break, how large the text becomes, where
 * it sits in its box and what the rasterised picture holds. Expected widths are measured through
 * widthOf with the same font instead of being written down, so the checks do not hang on exact
 * glyph metrics. Most tests set up the shared style, build a TextLayout from it and compare the
 * glyph counts of its lines, which show at a glance where the breaks fell.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "base/Log.h"
#include "scene/FontFaceCache.h"
#include "scene/TextLayout.h"

using tk::FontFaceCache;
using tk::Size;
using tk::TextHAlignment;
using tk::TextLayout;
using tk::TextStyle;
using tk::TextVAlignment;

namespace {

constexpr float kFontSize = 20.f;
const char* kLatinOnlyFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class TextLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        style.font = FontFaceCache::getInstance().getSystemFace(kFontSize);
        ASSERT_TRUE(style.font) << "the system font (fonts-noto-cjk) is needed";
    }
    // Uses a fresh style with just the font, so wrapping, box and alignment set by a test do not
    // enter the measurement. It reads the first line only, and an empty text, having no lines,
    // makes at(0) throw.
    float widthOf(const std::string& text) const {
        TextStyle plain;
        plain.font = style.font;
        return TextLayout(text, plain).getLines().at(0).width;
    }
    // Joins the counts with commas: "a", an empty line and "b" give "1,0,1".
    static std::string lineGlyphCounts(const TextLayout& layout) {
        std::string counts;
        for (const auto& line : layout.getLines()) {
            counts += (counts.empty() ? "" : ",") + std::to_string(line.glyphs.size());
        }
        return counts;
    }

    TextStyle style;
};

TEST_F(TextLayoutTest, UnwrappedTextIsOneLineOfTheFontsHeight) {
    TextLayout layout("Escape success!", style);
    ASSERT_EQ(layout.getLineCount(), 1u);
    EXPECT_FLOAT_EQ(layout.getLineHeight(), style.font->getLineHeight());
    EXPECT_EQ(layout.getSize().height, std::ceil(style.font->getLineHeight()));
    EXPECT_EQ(layout.getSize().width, std::ceil(layout.getLines()[0].width));
    EXPECT_GT(layout.getSize().width, 100.f);
}

TEST_F(TextLayoutTest, LatinTextWrapsAtSpacesAndHeightGrowsWithLines) {
    // The extra unit keeps rounding from pushing the second word down.
    style.wrapWidth = widthOf("alpha beta") + 1.f;
    TextLayout layout("alpha beta alpha beta", style);
    ASSERT_EQ(layout.getLineCount(), 2u);
    EXPECT_EQ(lineGlyphCounts(layout), "10,10");  // the space at the break takes no room
    EXPECT_FLOAT_EQ(layout.getLines()[0].width, widthOf("alpha beta"));
    // The height is rounded up once for the whole text, not line by line: two lines of 23.4 would
    // take 47, not 48.
    EXPECT_EQ(layout.getSize().height, std::ceil(2 * style.font->getLineHeight()));

    TextLayout longer("alpha beta alpha beta alpha beta alpha", style);
    // Seven words at two to a line need a fourth line for the last one.
    EXPECT_EQ(longer.getLineCount(), 4u);
    EXPECT_GT(longer.getSize().height, layout.getSize().height);
    for (const auto& line : longer.getLines()) EXPECT_LE(line.width, style.wrapWidth);
}

TEST_F(TextLayoutTest, CjkWrapsBetweenCharactersWithoutSpaces) {
    const float em = widthOf("あ");
    // Three characters fit and a fourth does not, so ten of them split into 3, 3, 3 and 1.
    style.wrapWidth = em * 3.5f;
    TextLayout layout("あいうえおかきくけこ", style);
    EXPECT_EQ(lineGlyphCounts(layout), "3,3,3,1");
    // A line does not start with closing punctuation: the character before it moves down too.
    TextLayout punctuated("あいう。えお", style);
    // Filling the first line with three would leave the full stop to open the second. Moving the
    // third character down gives lines of 2, 3 and 1.
    EXPECT_EQ(lineGlyphCounts(punctuated), "2,3,1");
}

TEST_F(TextLayoutTest, LineBreaksAndOverlongWords) {
    // Wrapping widths are in widths of "a"; 0 does not wrap.
    struct Case {
        const char* text;
        float wrapInLetters;
        const char* counts;
    } cases[] = {
        {"a\nb", 0.f, "1,1"},
        {"a\n\nb", 0.f, "1,0,1"},
        {"a\n", 0.f, "1,0"},
        {"ab\r\ncd", 0.f, "2,2"},
        {"aaaaaaaaaa", 0.f, "10"},
        {"aaaaaaaaaa", 5.5f, "5,5"},
        {"aa aaaaaaaaaa", 5.5f, "2,5,5"},
        {"ab  cd", 0.f, "6"},
    };
    const float letter = widthOf("a");
    for (const Case& c : cases) {
        style.wrapWidth = c.wrapInLetters * letter;
        TextLayout layout(c.text, style);
        EXPECT_EQ(lineGlyphCounts(layout), c.counts) << c.text;
    }
    // Empty text has no line at all, unlike the empty line that follows a newline.
    EXPECT_EQ(TextLayout("", style).getLineCount(), 0u);
    EXPECT_EQ(TextLayout("", style).getSize(), Size::ZERO);
}

TEST_F(TextLayoutTest, InvalidUtf8BecomesReplacementCharacters) {
    TextLayout layout(std::string("\xff\xfe ok\xe3\x81", 7), style);
    // The byte E3 announces a three-byte character but just one more byte follows; the two
    // together count as one replacement: 2 + 3 + 1 = 6 glyphs.
    ASSERT_EQ(layout.getLineCount(), 1u);
    // Two stray bytes, " ok", and one for the sequence cut short at the end.
    EXPECT_EQ(layout.getLines()[0].glyphs.size(), 6u);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheTextInTheBox) {
    style.box = Size(300.f, 120.f);
    const float width = widthOf("ab");
    const float lineHeight = style.font->getLineHeight();
    // Measured with the style's starting alignment, which has to place text at the top: the TOP
    // case below expects a difference of 0.
    const float firstBaseline = TextLayout("ab", style).getLines()[0].baseline;
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float x;
        float top;
    } cases[] = {
        {TextHAlignment::LEFT, TextVAlignment::TOP, 0.f, 0.f},
        {TextHAlignment::CENTER, TextVAlignment::CENTER, (300.f - width) / 2, (120.f - lineHeight) / 2},
        {TextHAlignment::RIGHT, TextVAlignment::BOTTOM, 300.f - width, 120.f - lineHeight},
    };
    for (const Case& c : cases) {
        style.hAlignment = c.h;
        style.vAlignment = c.v;
        TextLayout layout("ab", style);
        // With a box set, the size is the box's, however small the text.
        EXPECT_EQ(layout.getSize(), Size(300.f, 120.f));
        EXPECT_NEAR(layout.getLines()[0].x, c.x, 0.01f);
        EXPECT_NEAR(layout.getLines()[0].baseline - firstBaseline, c.top, 0.01f);
    }
}

TEST_F(TextLayoutTest, RasterisedTextLiesWhereTheLayoutPutIt) {
    style.box = Size(200.f, 40.f);
    // Returns the first and last column with any opacity. A picture without ink would give (200,
    // -1), which fails the range checks below.
    auto inkColumns = [&](TextHAlignment alignment) {
        style.hAlignment = alignment;
        TextLayout layout("Hi", style);
        tk::Image image = layout.rasterize().image;
        EXPECT_EQ(image.getWidth(), 200);
        EXPECT_EQ(image.getHeight(), 40);
        int first = image.getWidth(), last = -1;
        for (int y = 0; y < image.getHeight(); ++y) {
            for (int x = 0; x < image.getWidth(); ++x) {
                const uint8_t* p = &image.getPixels()[(static_cast<size_t>(y) * 200 + x) * 4];
                // The AND is 255 only if all three colour channels are: the text is white
                // throughout, and its shape lies in the alpha alone.
                EXPECT_EQ(p[0] & p[1] & p[2], 255);
                if (p[3] > 0) first = std::min(first, x), last = std::max(last, x);
            }
        }
        return std::make_pair(first, last);
    };
    auto left = inkColumns(TextHAlignment::LEFT);
    auto right = inkColumns(TextHAlignment::RIGHT);
    EXPECT_GE(left.first, 0);
    // The word needs fewer than 40 columns, so its ink stays below column 40 on the left and
    // beyond 200 - 40 = 160 on the right.
    EXPECT_LT(left.second, 40);
    EXPECT_GT(right.first, 160);
    EXPECT_LT(right.second, 200);
    style.box = Size::ZERO;
    EXPECT_TRUE(TextLayout("", style).rasterize().image.isEmpty());
}

TEST_F(TextLayoutTest, InkOutOfTheLinesWidensThePictureButLinesOutsideASetBoxAreLeftOut) {
    // Lines half as high as the font: every glyph reaches out of its line, above and below.
    style.lineHeight = kFontSize / 2;
    const TextLayout layout("Hg\nHg", style);
    const TextLayout::Raster raster = layout.rasterize();
    // A negative top counts the rows that reach above the layout. Height plus top is then the
    // picture's lower edge, which lies below the layout's own height.
    EXPECT_LT(raster.top, 0);
    EXPECT_GT(raster.image.getHeight() + raster.top, static_cast<int>(layout.getSize().height));
    // In a set box one line high, the lines below it draw nothing.
    style.box = Size(layout.getSize().width, kFontSize / 2);
    const TextLayout::Raster three = TextLayout("Hg\nHg\nHg", style).rasterize();
    const TextLayout::Raster one = TextLayout("Hg", style).rasterize();
    // Comparing against a single line shows that the two hidden lines leave no ink behind and do
    // not enlarge the picture.
    EXPECT_EQ(three.top, one.top);
    EXPECT_EQ(three.image.getHeight(), one.image.getHeight());
    EXPECT_TRUE(three.image.getPixels() == one.image.getPixels());
}

TEST_F(TextLayoutTest, MissingGlyphsComeFromTheFallbackFont) {
    TextStyle latin;
    latin.font = FontFaceCache::getInstance().getFace(kLatinOnlyFont, 0, kFontSize);
    ASSERT_TRUE(latin.font) << "DejaVu Sans (fonts-dejavu-core) is needed";
    // Glyph index 0 means the font lacks the character. If it had it, the fallback would not be
    // put to the test.
    ASSERT_EQ(latin.font->getGlyphIndex(U'あ'), 0u);
    const float a = TextLayout("a", latin).getLines()[0].width;
    latin.fallbacks = {style.font};
    TextLayout layout("aあ", latin);
    ASSERT_EQ(layout.getLines()[0].glyphs.size(), 2u);
    // The main font is preferred; the fallback supplies just the character it lacks, and the
    // line's width adds up both fonts' advances.
    EXPECT_EQ(layout.getLines()[0].glyphs[0].face, latin.font.get());
    EXPECT_EQ(layout.getLines()[0].glyphs[1].face, style.font.get());
    EXPECT_NEAR(layout.getLines()[0].width, a + widthOf("あ"), 0.01f);
}

TEST(FontFaceCache, MissingFontIsNullAndLoggedOnce) {
    tk::LogCapture capture;
    auto& cache = FontFaceCache::getInstance();
    EXPECT_FALSE(cache.getFace("no/such/font.ttf", 0, 12.f));
    // Another size of the same path adds no second log line.
    EXPECT_FALSE(cache.getFace("no/such/font.ttf", 0, 14.f));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.contains("no/such/font.ttf"));
    // Asking by path and asking for the system font give the same shared face.
    EXPECT_EQ(cache.getFace(cache.getSystemFontPath(), 0, 12.f), cache.getSystemFace(12.f));
}

}  // namespace
