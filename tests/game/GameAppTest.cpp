// The application's start-up and its background and foreground rules.
#include <string>
#include <vector>

#include "SceneTest.h"
#include "Utils/GameSettings.h"
#include "Utils/desktop/DesktopAds.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "platform/FileUtils.h"
#include "scene/SpriteFrameCache.h"
#include "scenes/CorporationScene.h"

namespace {

using Kind = tk::RecordingAudio::Call::Kind;

class GameAppTest : public SceneTest {};

// The checks run after startGame() has returned, with the logo scene already running, so what they
// look at must be ready before the first scene needs it.
TEST_F(GameAppTest, StartUpPreparesTheViewAtlasesAndServicesAndRunsTheLogo) {
    startGame();
    tk::Director* director = tk::Director::getInstance();

    const tk::GLContextAttrs attrs = tk::RenderView::getGLContextAttrs();
    EXPECT_EQ(attrs.redBits, 8);
    EXPECT_EQ(attrs.alphaBits, 8);
    EXPECT_EQ(attrs.depthBits, 24);
    EXPECT_EQ(attrs.stencilBits, 8);
    EXPECT_EQ(director->getOpenGLView()->getDesignResolutionSize(), tk::Size(W, H));
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);

    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(tk::SpriteFrameCache::getInstance().isSpriteFramesWithFileLoaded(
            "atlas" + std::to_string(i) + ".plist"))
            << i;
    }
    const std::vector<std::string>& paths = tk::FileUtils::getInstance()->getSearchPaths();
    ASSERT_FALSE(paths.empty());
    EXPECT_NE(paths.back().find("res/"), std::string::npos) << "\"res\" goes after the existing search paths";

    // The top banner is created before the bottom one, and the checks rely on that order.
    const auto& banners = DesktopAds::getInstance().getBanners();
    ASSERT_EQ(banners.size(), 2u);
    EXPECT_EQ(banners[0].unit, GameSettings::TopBannerUnitID);
    EXPECT_EQ(banners[0].position, BannerPosition::Top);
    EXPECT_EQ(banners[0].type, BannerType::Adx);
    EXPECT_EQ(banners[1].unit, GameSettings::BottomBannerUnitID);
    EXPECT_EQ(banners[1].position, BannerPosition::Bottom);
    EXPECT_EQ(banners[1].type, BannerType::Adx);
    // Both interstitials are already loaded at this point, without any scene having asked for
    // them.
    EXPECT_TRUE(DesktopAds::getInstance().isInterstitialReady(GameSettings::GameInterstitialUnitID));
    EXPECT_TRUE(DesktopAds::getInstance().isInterstitialReady(GameSettings::TitleInterstitialUnitID));

    EXPECT_NE(running<CorporationScene>(), nullptr);
}

TEST_F(GameAppTest, WithoutAViewOfItsOwnTheGameMakesOne) {
    // Taking away the director's view forces start-up to create one. The design resolution of that
    // view then equals its frame size, so one design unit is one unit of the frame.
    tk::Director::getInstance()->setOpenGLView(nullptr);
    startGame();
    tk::RenderView* view = tk::Director::getInstance()->getOpenGLView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTitle(), "Tamarku");
    EXPECT_EQ(view->getDesignResolutionSize(), view->getFrameSize());
}

// The first return and every third one after it announce themselves; the others resume the sound.
TEST_F(GameAppTest, ReturnsToTheForegroundAnnounceOnTheFirstAndEveryThird) {
    startGame();
    int announced = 0;
    tk::EventListenerCustom* listener =
        tk::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "willenterforeground", [&announced](tk::EventCustom*) { ++announced; });

    // Counting returns from 1, numbers 1, 4 and 7 announce themselves, which is (n - 1) % 3 == 0.
    // Seven returns cover two full rounds and the start of a third.
    const bool announces[] = {true, false, false, true, false, false, true};
    for (int i = 0; i < 7; ++i) {
        // The recorded audio calls are dropped in each round, so the counts below belong to a
        // single return.
        audio_->clearCalls();
        const int before = announced;
        runner_->enterBackground();
        EXPECT_TRUE(tk::Director::getInstance()->isAnimationStopped());
        runner_->enterForeground();
        EXPECT_FALSE(tk::Director::getInstance()->isAnimationStopped());
        const bool announcedNow = announced > before;
        EXPECT_EQ(announcedNow, announces[i]) << "return " << i + 1;
        // An announcing return resumes neither the music nor the effects itself. The two kinds of
        // return exclude each other: either the event is sent or the sound is resumed, once each.
        EXPECT_EQ(countAudio(Kind::ResumeMusic), announces[i] ? 0u : 1u) << "return " << i + 1;
        EXPECT_EQ(countAudio(Kind::ResumeAllEffects), announces[i] ? 0u : 1u) << "return " << i + 1;
        EXPECT_EQ(app_->getForegroundReturnCount(), i + 1);
    }
    // The listener writes to a local variable through a reference, so it must be gone before this
    // function returns.
    tk::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
}

TEST_F(GameAppTest, TheBackgroundPausesOnlyTheMusic) {
    startGame();
    // Start-up makes audio calls of its own, which would otherwise be counted with those of the
    // background.
    audio_->clearCalls();
    runner_->enterBackground();
    EXPECT_EQ(countAudio(Kind::PauseMusic), 1u);
    EXPECT_EQ(countAudio(Kind::PauseAllEffects), 0u);
    EXPECT_EQ(countAudio(Kind::StopAllEffects), 0u);

    // Nothing moves while the frame loop is stopped.
    const unsigned frames = tk::Director::getInstance()->getTotalFrames();
    // A second is about 60 frames at the normal interval, so an unchanged total shows that the
    // loop really stands still.
    advance(1.0);
    EXPECT_EQ(tk::Director::getInstance()->getTotalFrames(), frames);
    runner_->enterForeground();
}

}  // namespace
