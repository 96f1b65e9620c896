/*
 * Checks the helpers of Common that depend on the device, the window or a drawn frame. Density,
 * banner height and tablet detection are read from values the tests set on the device and the
 * runner, while sprites and text heights are measured from real pictures and fonts. Sharing spans
 * a frame: the call only asks for a capture, and the host gets the picture once the runner has
 * stepped.
 */
#include <filesystem>
#include <fstream>
#include <string>

#include "GameDataTest.h"
#include "Utils/Common.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "base/Log.h"
#include "headless/HeadlessRunner.h"
#include "platform/Device.h"
#include "render/TextureCache.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

class CommonScreenTest : public GameDataTest {
protected:
    // As a member it exists before SetUp runs and until after TearDown, so the window is there for
    // the whole test.
    tk::HeadlessRunner runner_{tk::Size(1080, 1920)};
};

struct DensityCase {
    float dpi;
    int density;
};

TEST_F(CommonScreenTest, DensityRoundsHalfUp) {
    // Density is dpi / 160, rounded: 400 gives 2.5 and so 3, 239 gives 1.49 and so 1, and 79 falls
    // just short of a half and gives 0.
    const DensityCase cases[] = {{480, 3}, {400, 3}, {360, 2}, {320, 2}, {240, 2}, {239, 1},
                                 {160, 1}, {120, 1}, {80, 1},  {79, 0},  {640, 4}, {560, 4}};
    for (const DensityCase& c : cases) {
        tk::Device::setDPI(c.dpi);
        EXPECT_EQ(Common::getDensity(), c.density) << c.dpi;
    }
}

TEST_F(CommonScreenTest, TabletsByWindowHeight) {
    // Particular heights count, not a minimum: 1920 is taller than 1024 and still no tablet, and
    // 1023 misses by one. Both orientations are listed because turning the window swaps the
    // height.
    const struct {
        tk::Size window;
        bool iPad;
    } cases[] = {{{768, 1024}, true},   {{1024, 768}, true},  {{1536, 2048}, true}, {{2048, 1536}, true},
                 {{1080, 1920}, false}, {{768, 1023}, false}, {{750, 1334}, false}};
    for (const auto& c : cases) {
        runner_.setWindowSize(c.window);
        EXPECT_EQ(Common::isIPad(), c.iPad) << c.window.width << "x" << c.window.height;
    }
    EXPECT_TRUE(Common::isAndroid());
}

TEST_F(CommonScreenTest, BannerHeightComesFromTheHost) {
    // 480 / 160 is density 3, which makes the banner 3 × 50 = 150 high.
    tk::Device::setDPI(480);
    tk::LogCapture log;
    EXPECT_EQ(Common::returnBannerSizeWithFit(), 150.f);  // the desktop host's banner: density × 50
    EXPECT_TRUE(log.contains("デバイスの高さ=1920.000000,広告の高さ=150.000000"));

    tk::Device::setDPI(79);  // density 0 must not divide by zero
    EXPECT_EQ(Common::returnBannerSizeWithFit(), 0.f);
}

TEST_F(CommonScreenTest, CreateSpriteScalesToTheSize) {
    tk::Sprite* sprite = Common::createSprite("button.png", tk::Size(60, 15));
    ASSERT_NE(sprite, nullptr);
    // The picture is 20 x 10, so 60 x 15 stretches it by 3 across and 1.5 up. The proportions are
    // not kept.
    EXPECT_FLOAT_EQ(sprite->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(sprite->getScaleY(), 1.5f);
    EXPECT_FLOAT_EQ(sprite->getBoundingBox().size.width, 60.f);
    EXPECT_FLOAT_EQ(sprite->getBoundingBox().size.height, 15.f);
    EXPECT_EQ(Common::createSprite("no_such_picture.png", tk::Size(10, 10)), nullptr);
    EXPECT_EQ(Common::createSprite(nullptr, tk::Size(10, 10)), nullptr);
}

TEST_F(CommonScreenTest, TextHeightsAreMeasuredWithTheFontAndWrap) {
    const std::string text = "The drawer opens with a click, and something rolls out.";
    // A width of 4000 can't make a single letter wrap, so this is the height of one line. The
    // limits are loose because the exact height depends on the font.
    const float oneLine = Common::getTextHeight(4000, "Arial", 30, "A");
    const float wrapped = Common::getTextHeight(200, "Arial", 30, text);
    EXPECT_GT(oneLine, 20.f);
    EXPECT_LT(oneLine, 60.f);
    // More than 2.5 lines high means that the text took at least three.
    EXPECT_GT(wrapped, 2.5f * oneLine);
    EXPECT_GT(Common::getTextHeight(4000, "Arial", 60, "A"), 1.8f * oneLine);

    // This text has no spaces, so it can only wrap between characters.
    const std::string japanese = "引き出しがカチッと開いて、中から何かが転がり出てきた。";
    EXPECT_GT(Common::getTextHeight(200, "Arial", 30, japanese), 2.5f * oneLine) << "CJK text wraps too";
    EXPECT_EQ(Common::getTextHeight(200, "Arial", 30, ""), Common::getTextHeight(200, "Arial", 30, ""));

    // Naming the system font file gives the same height as "Arial", so both lead to the same font.
    const float withPath = Common::getTextHeightWithFontPath(200, tk::Label::getSystemFontPath(), 30, text);
    EXPECT_FLOAT_EQ(withPath, wrapped);
}

TEST_F(CommonScreenTest, ShareWithImageHandsTheCaptureToTheHost) {
    const std::string screenshot = savePath("screenshot.png").string();
    tk::Director::getInstance()->setCaptureProvider([](const std::string& path) {
        std::filesystem::copy_file(std::string(TAMARKU_TEST_DATA) + "/game/button.png", path,
                                   std::filesystem::copy_options::overwrite_existing);
        return true;
    });
    std::filesystem::copy_file(std::string(TAMARKU_TEST_DATA) + "/game/button.png", screenshot);
    // An older picture is put into the texture cache under the path that the capture will
    // overwrite. The share has to drop it, or the old picture would be shown for the new file;
    // without this step the null check below would prove nothing.
    ASSERT_NE(tk::TextureCache::getInstance().addImage(screenshot), nullptr);

    tk::LogCapture log;
    Common::shareWithImage("I escaped!", ShareType::Twitter);
    EXPECT_FALSE(log.contains("desktop host: shared")) << "nothing before the frame is drawn";
    runner_.step();
    EXPECT_TRUE(log.contains("desktop host: shared to twitter:"));
    EXPECT_TRUE(std::filesystem::exists(savePath("shared/twitter-1.png")));
    EXPECT_EQ(tk::TextureCache::getInstance().getTextureForKey(screenshot), nullptr);

    // The line from the first share would otherwise make the next check fail.
    log.clear();
    // A capture that reports failure must end the share before the host hears of it.
    tk::Director::getInstance()->setCaptureProvider([](const std::string&) { return false; });
    Common::shareWithImage("I escaped!", ShareType::Menu);
    runner_.step();
    EXPECT_FALSE(log.contains("desktop host: shared"));
    tk::Director::getInstance()->setCaptureProvider(nullptr);
}

}  // namespace
