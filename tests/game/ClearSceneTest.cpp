// The clear scene: picture and texts, share buttons, confetti, applause, and the review layer.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SceneTest.h"
#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/bridges/NativeBridge.h"
#include "app/Director.h"
#include "dialogs/ReviewLayer.h"
#include "render/Image.h"
#include "scene/Label.h"
#include "scene/MenuItemSprite.h"
#include "scene/ParticleSystem.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scenes/ClearScene.h"

namespace {

using Kind = tk::RecordingAudio::Call::Kind;

// Written out in full so that the whole text is compared, line breaks included. The adjacent
// literals join into one string.
const std::string kShareText =
    "脱出ゲーム-タマルク・コーポレーションからの脱出成功！！！\niOS:https://tamarku.example.com/ios\nandroid:"
    "https://tamarku.example.com/android\n\n#脱出ゲーム #タマルク #タマルクのアプリ";

class ClearSceneTest : public SceneTest {
protected:
    // A bare scene runs first so that there is something to replace, and the frame lets the
    // replacement take effect before the running scene is looked up. If the lookup fails, the
    // fatal assertion in SetUp keeps the test body from running with a null clear_.
    void SetUp() override {
        SceneTest::SetUp();
        runBareScene();
        tk::Director::getInstance()->replaceScene(ClearScene::createScene());
        frame();
        clear_ = running<ClearScene>();
        ASSERT_NE(clear_, nullptr);
    }
    tk::MenuItemSprite* shareButton(int tag) {
        return findFirst<tk::MenuItemSprite>(clear_,
                                             [tag](tk::MenuItemSprite* b) { return b->getTag() == tag; });
    }
    // The picture is recognised by its unscaled size of 160 x 120. Scaling changes the bounding
    // box but not the content size, so this works at any window size.
    tk::Sprite* picture() {
        return findFirst<tk::Sprite>(clear_,
                                     [](tk::Sprite* s) { return s->getContentSize() == tk::Size(160, 120); });
    }
    // A file that doesn't exist gives an empty string, so a share that wrote nothing shows up as a
    // failed comparison.
    std::string sharedText(const std::string& name) const {
        std::ifstream in(writable_ / "shared" / name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // Not owned: the pointer is good only while the scene made in SetUp is alive.
    ClearScene* clear_ = nullptr;
};

TEST_F(ClearSceneTest, ThePictureCarriesTheTwoLinesAboveAndBelowIt) {
    EXPECT_EQ(clear_->getColor(), tk::Color3B::WHITE);
    tk::Sprite* room = picture();
    ASSERT_NE(room, nullptr);
    EXPECT_FLOAT_EQ(room->getBoundingBox().size.height, H * 0.4f);
    EXPECT_EQ(room->getPosition(), tk::Vec2(W / 2, H * 0.55f));
    const std::vector<tk::Label*> lines = findAll<tk::Label>(room);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->getString(), "Congratulations!");
    EXPECT_FLOAT_EQ(lines[0]->getFontSize(), 12.f);
    // The labels are children of the picture, so their positions and font sizes are in its
    // unscaled 160 x 120 space. 80 is the middle, and this line's centre lies one label height
    // above the top edge at 120. The second line mirrors that below the bottom edge at 0.
    EXPECT_EQ(lines[0]->getPosition(), tk::Vec2(80, 120 + lines[0]->getContentSize().height));
    EXPECT_EQ(lines[1]->getString(), "You escaped! Thank you for playing!");
    EXPECT_FLOAT_EQ(lines[1]->getFontSize(), 6.f);
    EXPECT_EQ(lines[1]->getPosition(), tk::Vec2(80, -lines[1]->getContentSize().height));
    for (tk::Label* line : lines) EXPECT_EQ(line->getTextColor(), tk::Color4B(0, 0, 0, 255));
}

TEST_F(ClearSceneTest, ThreeShareButtonsInARowAboveTheBanner) {
    const float size = H * 0.08f;
    // A negative value marks that there is no button to the left yet, so the gap is checked from
    // the second button on.
    float lastRight = -1;
    for (int tag = 0; tag < 3; ++tag) {
        tk::MenuItemSprite* button = shareButton(tag);
        ASSERT_NE(button, nullptr) << tag;
        EXPECT_FLOAT_EQ(button->getBoundingBox().size.height, size);
        EXPECT_EQ(button->getSelectedImage()->getOpacity(), 200);
        const tk::Vec2 centre = centreOf(button);
        // The banner is 150 high. A centre one button size above it leaves half a button between
        // the banner and the lower edge.
        EXPECT_FLOAT_EQ(centre.y, 150.f + size);
        // The gap from the last right edge to this left edge is a quarter of the button size.
        if (lastRight >= 0) {
            EXPECT_NEAR(centre.x - size / 2 - lastRight, size * 0.25f, 0.01f);
        }
        lastRight = centre.x + size / 2;
    }
    // With equal gaps, a centred middle button means that the whole row is centred.
    EXPECT_NEAR(centreOf(shareButton(1)).x, W / 2, 0.01f);
}

TEST_F(ClearSceneTest, SixConfettiFallFromTheTopEdge) {
    const std::vector<tk::ParticleSystem*> confetti = findAll<tk::ParticleSystem>(clear_);
    ASSERT_EQ(confetti.size(), 6u);
    const char* colours[] = {"3681a8", "dd7672", "1da481", "6db134", "f0a85c", "d3146c"};
    // The colours are compared by index, so the order in which the scene adds the systems matters.
    for (size_t i = 0; i < 6; ++i) {
        tk::ParticleSystem* p = confetti[i];
        const tk::Color4F colour(Common::getColorFromHex(colours[i]), 1.f);
        EXPECT_EQ(p->getStartColor(), colour) << i;
        EXPECT_EQ(p->getEndColor(), colour) << i;
        EXPECT_FLOAT_EQ(p->getStartSize(), W * 0.035f);
        EXPECT_FLOAT_EQ(p->getStartSizeVar(), W * 0.005f);
        EXPECT_FLOAT_EQ(p->getEndSize(), W * 0.035f);
        EXPECT_FLOAT_EQ(p->getSpeed(), H * 0.2f);
        // The emitter lies one start size above the top edge and varies only sideways, so no
        // particle is born at a different height.
        EXPECT_EQ(p->getPosition(), tk::Vec2(W / 2, H + W * 0.035f));
        EXPECT_EQ(p->getPosVar(), tk::Vec2(W * 0.8f, 0));
        EXPECT_TRUE(p->isAutoRemoveOnFinish());
    }
}

TEST_F(ClearSceneTest, ApplauseWhenTheSceneHasEntered) {
    // No further frame is run here: the single frame in SetUp must already have started the sound,
    // and only once.
    EXPECT_EQ(countAudio(Kind::PlayEffect, "clap.mp3"), 1u);
}

TEST_F(ClearSceneTest, ATouchOutsideTheShareButtonsOpensTheReviewLayer) {
    tapNode(shareButton(2));
    // A tap on a share button must be used up by the button and not also count as a touch on the
    // scene.
    EXPECT_EQ(findFirst<ReviewLayer>(clear_), nullptr);
    tapNode(picture());
    EXPECT_NE(findFirst<ReviewLayer>(clear_), nullptr);

    // The review layer takes the touches while it is open.
    runner_->tapAt(tk::Vec2(W / 2, H - 10));
    // The second tap is near the top edge, away from the buttons. If it reached the scene, there
    // would be two layers.
    EXPECT_EQ(findAll<ReviewLayer>(clear_).size(), 1u);
}

TEST_F(ClearSceneTest, SharesCarryTheJapaneseTextInEveryLanguage) {
    // Stands in for the screen capture: it writes a tiny valid PNG to the requested path and
    // reports success, so that the share can go on to the host.
    tk::Director::getInstance()->setCaptureProvider([](const std::string& path) {
        const std::vector<uint8_t> png = tk::Image(4, 4).encodePng();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return true;
    });
    // Each share puts up the desktop host's notice over the buttons for a few seconds.
    for (int tag = 0; tag < 3; ++tag) {
        tapNode(shareButton(tag));
        // 4.5 seconds outlast the notice. Without the wait the next tap could land on it instead
        // of on the button.
        advance(4.5);
    }
    // The director is shared by all tests, so the provider must not stay set after this one.
    tk::Director::getInstance()->setCaptureProvider(nullptr);

    EXPECT_EQ(sharedText("twitter-1.txt"), kShareText);
    // Facebook is the second share yet its file ends in 1, so the files are numbered for each
    // target separately.
    EXPECT_EQ(sharedText("facebook-1.txt"), kShareText);
    // LINE goes out as a link with the text encoded into it, which is why three shares give two
    // files and one link.
    ASSERT_EQ(openedLinks_.size(), 1u);
    EXPECT_EQ(openedLinks_[0], "line://msg/text/" + NativeBridge::url_encode(kShareText));
    EXPECT_EQ(analyticsEvents(),
              (std::vector<std::string>{"Share_twitter_clear", "Share_facebook_clear", "Share_LINE_clear"}));
}

}  // namespace
