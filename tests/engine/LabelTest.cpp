/*
 * Checks that a label measures, wraps, aligns and draws its text consistently. Expected heights
 * come from the line height of the shared system face at the same size, so the tests hold for
 * whatever metrics that font has. Changes to the text, width or font are read back through the
 * content size and the layout, and visit() sends the result to a VertexCapture in place of a
 * renderer. Labels are left to the autorelease pool, which is drained after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "VertexCapture.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/FontFaceCache.h"
#include "scene/Label.h"

using tk::Color4B;
using tk::Label;
using tk::Size;
using tk::TextHAlignment;
using tk::TextVAlignment;

namespace {

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        systemFont = Label::getSystemFontPath();
        // A fatal failure in SetUp keeps the test body from running, so the lines below and the
        // tests can rely on the path.
        ASSERT_FALSE(systemFont.empty()) << "the system font (fonts-noto-cjk) is needed";
        // The system font's file doubles as the game's font file, found through the search paths.
        const std::filesystem::path path(systemFont);
        tk::FileUtils::getInstance()->setSearchPaths({TAMARKU_TEST_DATA, path.parent_path().string()});
        // The bare name makes the labels go through the search paths; getFontFile() must then give
        // back the full path.
        fontFile = path.filename().string();
        lineHeight = tk::FontFaceCache::getInstance().getSystemFace(kSize)->getLineHeight();
    }
    void TearDown() override { tk::AutoreleasePool::current().drain(); }

    static constexpr float kSize = 24.f;
    std::string systemFont;
    std::string fontFile;
    float lineHeight = 0.f;
};

TEST_F(LabelTest, ContentSizeIsTheMeasuredText) {
    Label* label = Label::createWithTTF("CONTINUE", fontFile, kSize);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFontFile(), systemFont);
    EXPECT_EQ(label->getContentSize(), label->getLayout().getSize());
    // A line height may have a fraction, and the content size is rounded up to a whole number.
    EXPECT_EQ(label->getContentSize().height, std::ceil(lineHeight));
    const float oneLine = label->getContentSize().width;
    // A rough lower bound of 96 for eight letters: it catches a width that is missing or far too
    // small, without fixing the font's metrics.
    EXPECT_GT(oneLine, 4 * kSize);

    label->setString("CONTINUE\nSTART");
    EXPECT_EQ(label->getStringNumLines(), 2);
    // The sum is rounded, not each line: with a line height of 34.4, two lines give 68.8 and so
    // 69, not 2 * 35 = 70.
    EXPECT_EQ(label->getContentSize().height, std::ceil(2 * lineHeight));
    // The longest line sets the width, and the shorter START leaves it as it was.
    EXPECT_EQ(label->getContentSize().width, oneLine);
}

TEST_F(LabelTest, WrappedHeightGrowsWithTheLines) {
    const std::string text =
        "There is data being played. If you start from the beginning, will you lose data so far?";
    Label* label = Label::createWithTTF(text, fontFile, kSize);
    label->setWidth(300.f);
    const int lines = label->getStringNumLines();
    EXPECT_GE(lines, 3);
    // A set width is kept exactly, even where the wrapped lines are shorter, while the height
    // follows the number of lines.
    EXPECT_EQ(label->getContentSize(), Size(300.f, std::ceil(lines * lineHeight)));
    label->setWidth(150.f);
    EXPECT_GT(label->getStringNumLines(), lines);
    EXPECT_GT(label->getContentSize().height, std::ceil(lines * lineHeight));

    // Japanese wraps without spaces.
    Label* japanese = Label::createWithTTF("プレイ中のデータがあります。初めからにするとデータが失われます",
                                           fontFile, kSize, Size(kSize * 8.5f, 0));
    // 8.5 times the font size holds eight full-width characters with half of one to spare, so the
    // 31 characters take 8 + 8 + 8 + 7.
    EXPECT_EQ(japanese->getStringNumLines(), 4);
    EXPECT_EQ(japanese->getContentSize().height, std::ceil(4 * lineHeight));

    // A maximum line width wraps without fixing the width.
    Label* capped = Label::createWithTTF(text, fontFile, kSize);
    capped->setMaxLineWidth(300.f);
    // The cap breaks the text just as a fixed width of 300 did, but the content may be narrower
    // than 300.
    EXPECT_EQ(capped->getStringNumLines(), lines);
    EXPECT_LE(capped->getContentSize().width, 300.f);
}

TEST_F(LabelTest, DimensionsWithAHeightPlaceTheTextByAlignment) {
    Label* label = Label::createWithSystemFont("HINT", "Arial", kSize, Size(120, 120), TextHAlignment::CENTER,
                                               TextVAlignment::CENTER);
    ASSERT_TRUE(label);
    EXPECT_TRUE(label->isSystemFont());
    EXPECT_EQ(label->getContentSize(), Size(120, 120));
    const auto& line = label->getLayout().getLines().at(0);
    EXPECT_NEAR(line.x, (120 - line.width) / 2, 0.01f);
    const float centredBaseline = line.baseline;
    label->setVerticalAlignment(TextVAlignment::BOTTOM);
    // Centred text has half of the free height below it and bottom-aligned text has none, so the
    // baseline moves by that half. The difference is positive because baselines are measured
    // downwards from the top.
    EXPECT_NEAR(label->getLayout().getLines().at(0).baseline - centredBaseline, (120 - lineHeight) / 2,
                0.01f);
    label->setFontSize(kSize * 2);
    // With both dimensions given, a larger font changes the text inside the box and not the box.
    EXPECT_EQ(label->getContentSize(), Size(120, 120));
    EXPECT_EQ(label->getFontSize(), kSize * 2);
}

TEST_F(LabelTest, MissingFontIsLoggedOnceAndTheSystemFontStandsIn) {
    tk::LogCapture log;
    Label* first = Label::createWithTTF("Tamarku", "fonts/NoSuchFont.ttf", kSize);
    Label* second = Label::createWithTTF("Tamarku", "fonts/NoSuchFont.ttf", kSize);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_EQ(std::count_if(
                  log.lines().begin(), log.lines().end(),
                  [](const std::string& line) { return line.find("NoSuchFont.ttf") != std::string::npos; }),
              1);
    Label* system = Label::createWithSystemFont("Tamarku", "", kSize);
    EXPECT_EQ(first->getContentSize(), system->getContentSize());
}

TEST_F(LabelTest, DrawsTheMeasuredTextAsOneTintedQuad) {
    Label* label = Label::createWithTTF("Escape", fontFile, kSize);
    // With this anchor the label's position is the lower left corner of its content, so the quad's
    // corners can be compared directly.
    label->setAnchorPoint(tk::Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(10, 20);
    label->setTextColor(Color4B(0, 0, 0, 255));
    label->setOpacity(100);
    VertexCapture capture;
    label->visit(capture, tk::AffineTransform::IDENTITY);
    // The whole text is one picture, so there is one draw and not one for each letter.
    ASSERT_EQ(capture.draws.size(), 1u);
    tk::Texture* texture = capture.draws[0].texture;
    ASSERT_TRUE(texture);
    const Size size = label->getContentSize();
    EXPECT_EQ(texture->getPixelsWide(), static_cast<int>(size.width));
    EXPECT_EQ(texture->getPixelsHigh(), static_cast<int>(size.height));
    const auto& v = capture.draws[0].vertices;
    EXPECT_EQ(v[0].position, tk::Vec2(10, 20));
    // Vertices 0 and 5 are opposite corners, lower left and upper right, and so give the quad's
    // full extent.
    EXPECT_EQ(v[5].position, tk::Vec2(10 + size.width, 20 + size.height));
    // The colour travels in the vertices, with the opacity worked into its alpha: 255 * 100 / 255
    // = 100.
    EXPECT_EQ(v[0].color, Color4B(0, 0, 0, 100));

    // Drawing again reuses the picture; a new text makes a new one.
    label->visit(capture, tk::AffineTransform::IDENTITY);
    // The capture was not cleared, so the second visit is draw 1 and the first one's texture can
    // still be compared.
    EXPECT_EQ(capture.draws[1].texture, texture);
    label->setString("Escaped!");
    capture.clear();
    label->visit(capture, tk::AffineTransform::IDENTITY);
    // The width tells the new picture from the old one; a pointer might not, since a new texture
    // can get a freed one's address.
    EXPECT_EQ(capture.draws.at(0).texture->getPixelsWide(), static_cast<int>(label->getContentSize().width));

    // Ink out of the lines is drawn where it lies: the quad reaches out of the content box.
    label->setLineHeight(kSize / 2);
    capture.clear();
    label->visit(capture, tk::AffineTransform::IDENTITY);
    const auto& hanging = capture.draws.at(0).vertices;
    EXPECT_LT(hanging[0].position.y, 20.f);
    EXPECT_GT(hanging[5].position.y, 20.f + label->getContentSize().height);
    // The quad is as high as the texture has pixels, so the picture grows with the ink and is not
    // stretched.
    EXPECT_EQ(hanging[5].position.y - hanging[0].position.y,
              static_cast<float>(capture.draws[0].texture->getPixelsHigh()));

    label->setString("");
    capture.clear();
    label->visit(capture, tk::AffineTransform::IDENTITY);
    // An empty text issues no draw at all, not a quad of zero size.
    EXPECT_TRUE(capture.draws.empty());
    EXPECT_EQ(label->getContentSize(), Size::ZERO);
}

}  // namespace
