// The logo: three seconds or a touch, then the title through a 0.5 s fade.
#include "SceneTest.h"
#include "app/Director.h"
#include "render/TextureCache.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "scenes/CorporationScene.h"
#include "scenes/TitleScene.h"

namespace {

// The tests count time from the logo's start: SetUp runs startGame last, after the base fixture is
// ready, so that the logo is the running scene when a test body begins.
class CorporationSceneTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        startGame();
    }
};

TEST_F(CorporationSceneTest, TheLogoFillsNineTenthsOfTheWidthOnWhite) {
    CorporationScene* logo = running<CorporationScene>();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->getColor(), tk::Color3B::WHITE);
    EXPECT_EQ(logo->getOpacity(), 255);
    tk::Sprite* picture = findFirst<tk::Sprite>(logo);
    ASSERT_NE(picture, nullptr);
    EXPECT_FLOAT_EQ(picture->getBoundingBox().size.width, W * 0.9f);
    EXPECT_EQ(picture->getPosition(), tk::Vec2(W / 2, H / 2));
}

TEST_F(CorporationSceneTest, WithoutATouchTheTitleIsOnScreenAfterThreeAndAHalfSeconds) {
    // The two steps straddle the three-second mark: at 2.9 s the logo still runs, at 3.1 s the
    // running scene is the transition itself.
    advance(2.9);
    EXPECT_NE(running<CorporationScene>(), nullptr);
    advance(0.2);
    auto* fade = dynamic_cast<tk::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr) << "the fade starts at 3 s";
    EXPECT_EQ(fade->getFadeColor(), tk::Color3B::BLACK);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    // This brings the total to 3.55 s, just past the fade's end at 3 + 0.5 s.
    advance(0.45);
    EXPECT_NE(running<TitleScene>(), nullptr);
    EXPECT_EQ(tk::TextureCache::getInstance().getTextureForKey("logo.png"), nullptr)
        << "the logo shows once: its picture is not kept";
}

TEST_F(CorporationSceneTest, ATouchStartsTheFadeAtOnceAndTheTimerNoLongerFires) {
    advance(1.0);
    runner_->tapAt(tk::Vec2(W / 2, H / 4));
    frame();
    EXPECT_NE(dynamic_cast<tk::TransitionFade*>(runningScene()), nullptr);
    advance(0.5);
    TitleScene* title = running<TitleScene>();
    ASSERT_NE(title, nullptr);
    // Now 4.5 s have passed, beyond the 3 s of the logo's own timer. Comparing pointers catches a
    // replacement by another TitleScene, which a type check would miss.
    advance(3.0);
    EXPECT_EQ(running<TitleScene>(), title) << "no second move to a title";
}

}  // namespace
