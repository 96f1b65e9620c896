// The play scene: its bands and fillers, the top banner given up on a low screen, the room view
// swapped under a touch-blocking layer, the events it answers and the opening story.
#include <string>
#include <vector>

#include "SceneTest.h"
#include "Utils/GameSettings.h"
#include "Utils/desktop/DesktopAds.h"
#include "app/Director.h"
#include "bars/TopMenuSprite.h"
#include "bars/UnderMenuSprite.h"
#include "data/DataManager.h"
#include "data/GameEvents.h"
#include "platform/Device.h"
#include "room/MainSprite.h"
#include "room/Message.h"
#include "room/StoryLayer.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/MenuItemSprite.h"
#include "scene/Sprite.h"
#include "scenes/GameScene.h"

namespace {

class GameSceneTest : public SceneTest {
protected:
    // The window size is set first because the scene works out its bands from it. startGame()
    // leaves the logo scene running; it is replaced, and one frame is run so that the change is in
    // effect before the running scene is looked up. The result is null if the play scene is not
    // the one running.
    GameScene* startPlaying(const tk::Size& window = tk::Size(W, H)) {
        runner_->setWindowSize(window);
        startGame();
        tk::Director::getInstance()->replaceScene(GameScene::createScene());
        frame();
        return running<GameScene>();
    }
    // Fillers have no name to look for, so they are recognised as black sprites directly under the
    // scene at z-order 999.
    static std::vector<tk::Sprite*> fillers(GameScene* game) {
        return findAll<tk::Sprite>(game, [game](tk::Sprite* s) {
            return s->getParent() == game && s->getLocalZOrder() == 999 &&
                   s->getColor() == tk::Color3B::BLACK;
        });
    }
    // Only direct children count. During a swap there are two, the old view first and the new one
    // second, and the tests rely on that order.
    static std::vector<MainSprite*> views(GameScene* game) {
        return findAll<MainSprite>(game, [game](MainSprite* v) { return v->getParent() == game; });
    }
    // The touch blocker is a colour layer at z-order 999. A StoryLayer is left out so that the
    // opening story is not taken for it.
    static tk::LayerColor* blocker(GameScene* game) {
        return findFirst<tk::LayerColor>(game, [game](tk::LayerColor* l) {
            return l->getParent() == game && l->getLocalZOrder() == 999 && !dynamic_cast<StoryLayer*>(l);
        });
    }
    // The strip for house ads is found by its opacity of 0, since the strip itself is not drawn
    // and only its icons are.
    static tk::Sprite* houseAdStrip(GameScene* game) {
        return findFirst<tk::Sprite>(game, [game](tk::Sprite* s) {
            return s->getParent() == game && s->getLocalZOrder() == 0 && s->getOpacity() == 0;
        });
    }
};

// The expected bands for one window height. A topBanner of 0 means that the banner was given up,
// and fillerCentres must be in the order in which the fillers are found.
struct BandCase {
    float height;
    float underMenu;
    float topBanner;
    bool houseAd;
    std::vector<float> fillerCentres;  // fillers are W x 150
};

// Density 3, banners 150 high, room view 1188 high: the two examples worked out for the play scene,
// the edge of the low screen, and a screen too low for any bar.
TEST_F(GameSceneTest, TheBandsFromTheBottomUp) {
    // Each bar gets half of what the room view and two banners leave: (1920 - 1188 - 300) / 2 =
    // 216. At 1727 that is 119.5, under the limit of 120, so the top banner goes and the bars
    // share its room: (1727 - 1188 - 150) / 2 = 194.5. At 1300 even this gives -19, which becomes
    // 0.
    const BandCase cases[] = {
        {1920, 216, 150, true, {1845, 75}},
        // The bars' band at exactly density x 40 keeps the top banner; half a pixel less gives it up.
        {1728, 120, 150, true, {1653, 75}},
        {1727, 194.5f, 0, false, {75}},
        {1600, 131, 0, false, {75}},
        {1300, 0, 0, false, {75}},
    };
    for (const BandCase& c : cases) {
        SCOPED_TRACE(c.height);
        tk::LogCapture log;
        GameScene* game = startPlaying(tk::Size(W, c.height));
        ASSERT_NE(game, nullptr);
        EXPECT_EQ(game->getColor(), tk::Color3B::BLACK);
        EXPECT_FLOAT_EQ(game->getMainHeight(), 1188.f);
        EXPECT_FLOAT_EQ(game->getBannerHeight(), 150.f);
        EXPECT_FLOAT_EQ(game->getTopBannerHeight(), c.topBanner);
        EXPECT_FLOAT_EQ(game->getUnderMenuHeight(), c.underMenu);
        EXPECT_FLOAT_EQ(game->getTopMenuHeight(), c.underMenu);

        const float under = c.underMenu;
        // The bands are stacked from the bottom: banner, bottom bar, room view, top bar. Positions
        // are centres, hence the halves; 594 is half of the room view's 1188. At height 1920 the
        // top bar is centred at 1662 and ends at 1770, just below the top banner's 150.
        EXPECT_EQ(game->getUnderMenu()->getPosition(), tk::Vec2(W / 2, 150 + under / 2));
        EXPECT_EQ(game->getUnderMenu()->getContentSize(), tk::Size(W, under));
        EXPECT_EQ(game->getMainSprite()->getPosition(), tk::Vec2(W / 2, under + 150 + 594));
        EXPECT_FLOAT_EQ(game->getMainSprite()->getBoundingBox().size.width, W);
        EXPECT_FLOAT_EQ(game->getMainSprite()->getBoundingBox().size.height, 1188.f);
        EXPECT_EQ(game->getTopMenu()->getPosition(), tk::Vec2(W / 2, 1188 + 150 + under + under / 2));
        EXPECT_EQ(game->getTopMenu()->getLocalZOrder(), 1);

        std::vector<float> centres;
        for (tk::Sprite* filler : fillers(game)) {
            EXPECT_EQ(filler->getContentSize(), tk::Size(W, 150));
            centres.push_back(filler->getPositionY());
        }
        // The filler behind the bottom banner stays in every case. The upper one exists only
        // together with the top banner.
        EXPECT_EQ(centres, c.fillerCentres);

        tk::Sprite* strip = houseAdStrip(game);
        EXPECT_EQ(strip != nullptr, c.houseAd);
        if (strip) {
            EXPECT_EQ(strip->getPosition(), tk::Vec2(W / 2, c.height - 75));
        }

        // Giving up the top banner must also remove the ad itself, not just the space kept for it.
        bool topBannerThere = false;
        for (const auto& banner : DesktopAds::getInstance().getBanners()) {
            topBannerThere = topBannerThere || banner.unit == GameSettings::TopBannerUnitID;
        }
        EXPECT_EQ(topBannerThere, c.topBanner > 0);
        EXPECT_EQ(log.contains("メニュー領域が小さすぎます。"), c.topBanner == 0);
        // Each case gets a fresh world by running the fixture's own steps by hand. The order
        // leaves the fixture set up after the last case, as the framework calls TearDown() once
        // more when the test ends.
        TearDown();
        SetUp();
    }
}

TEST_F(GameSceneTest, TheLowScreenLogsTheRecomputedHeight) {
    tk::LogCapture log;
    startPlaying(tk::Size(W, 1600));
    // The first number is the bar height after the banner is given up, (1600 - 1188 - 150) / 2 =
    // 131, and not the (1600 - 1188 - 300) / 2 = 56 that was too small.
    EXPECT_TRUE(log.contains("メニュー領域が小さすぎます。131.000000 topBanne120.000000"));
}

TEST_F(GameSceneTest, EveryGameStartsAtBackFourAndRegistersItsListeners) {
    // Back 6 is set before the scene exists, so finding back 4 afterwards shows that the scene
    // resets it rather than keeping a default.
    DataManager::sharedManager()->setNowBack(6, ReplaceType::None);
    tk::LogCapture log;
    GameScene* game = startPlaying();
    EXPECT_EQ(DataManager::sharedManager()->getNowBack(), 4);
    EXPECT_TRUE(log.contains("通知が登録されておるぞよい"));
    ASSERT_NE(game->getMainSprite(), nullptr);
    EXPECT_EQ(game->getMainSprite()->getDelegate(), game);
}

// Positions are centres: W / 2 is the resting place, -W / 2 lies one full width to the left and W
// * 1.5 one to the right, so a sliding view starts just outside the screen.
struct SwapCase {
    ReplaceType type;
    float duration;
    float startX;   // of the new view
    float oldEndX;  // of the old view
};

TEST_F(GameSceneTest, TheRoomViewIsReplacedWithEachTypeUnderABlockingLayer) {
    const SwapCase cases[] = {
        {ReplaceType::Fade, 0.15f, W / 2, W / 2},
        {ReplaceType::SlideFromLeft, 0.2f, -W / 2, W * 1.5f},
        {ReplaceType::SlideFromRight, 0.2f, W * 1.5f, -W / 2},
        {ReplaceType::SlowFade, 0.5f, W / 2, W / 2},
    };
    for (const SwapCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        GameScene* game = startPlaying();
        MainSprite* old = game->getMainSprite();
        const float y = old->getPositionY();
        // The swap is started through the data manager alone. The scene learns of it from the
        // event this call sends and adds the new view before the call returns.
        DataManager::sharedManager()->setNowBack(5, c.type);

        const std::vector<MainSprite*> both = views(game);
        ASSERT_EQ(both.size(), 2u);
        MainSprite* fresh = both[1];
        EXPECT_EQ(game->getMainSprite(), old) << "the old view stays the room view until the swap ends";
        EXPECT_EQ(fresh->getDelegate(), game);
        tk::LayerColor* block = blocker(game);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(block->getOpacity(), 0);
        EXPECT_EQ(fresh->getPosition(), tk::Vec2(c.startX, y));
        // Only the two fades start transparent. A sliding view is opaque from the start, since it
        // is hidden by its position.
        const bool fades = c.type == ReplaceType::Fade || c.type == ReplaceType::SlowFade;
        EXPECT_EQ(fresh->getOpacity(), fades ? 0 : 255);

        // Nothing below takes a touch meanwhile: not the arrows of the bottom bar.
        const int nowBack = DataManager::sharedManager()->getNowBack();
        // Back 4 is already left at this point, so a tap that got through to the right arrow would
        // change the current back again.
        tapNode(game->getUnderMenu()->getArrows()[2].get());
        EXPECT_EQ(DataManager::sharedManager()->getNowBack(), nowBack);

        // The extra 0.02 s is more than one frame of 1/60 s, so the step that removes the old view
        // and the blocker has run as well.
        advance(c.duration + 0.02);
        EXPECT_EQ(game->getMainSprite(), fresh);
        EXPECT_EQ(views(game), std::vector<MainSprite*>{fresh});
        EXPECT_EQ(blocker(game), nullptr);
        EXPECT_EQ(fresh->getPosition(), tk::Vec2(W / 2, y));
        EXPECT_EQ(fresh->getOpacity(), 255);
        // The bottom bar shows the new back's arrows: back 5 has only the right one.
        EXPECT_FALSE(game->getUnderMenu()->getArrows()[0]->isEnabled());
        EXPECT_TRUE(game->getUnderMenu()->getArrows()[2]->isEnabled());
        TearDown();
        SetUp();
    }
}

// The old view is gone once the swap ends, so its direction can only be seen halfway, 0.1 s into a
// slide of 0.2 s. The strict bounds show that both views are moving and neither has arrived.
TEST_F(GameSceneTest, ASlidingOldViewLeavesOnTheOtherSide) {
    GameScene* game = startPlaying();
    MainSprite* old = game->getMainSprite();
    DataManager::sharedManager()->setNowBack(5, ReplaceType::SlideFromLeft);
    advance(0.1);
    EXPECT_GT(old->getPositionX(), W / 2);
    EXPECT_LT(old->getPositionX(), W * 1.5f);
    MainSprite* fresh = views(game)[1];
    EXPECT_LT(fresh->getPositionX(), W / 2);
    EXPECT_GT(fresh->getPositionX(), -W / 2);
}

// A move with type None keeps the same view object and needs no swap. Calling changeMainSprite()
// with None does build a second view, and the old one goes in the next frame.
TEST_F(GameSceneTest, NoneRebuildsInPlaceAndAnAskedSwapWithNoneHappensWithoutAnimation) {
    GameScene* game = startPlaying();
    MainSprite* view = game->getMainSprite();
    DataManager::sharedManager()->setNowBack(6, ReplaceType::None);
    EXPECT_EQ(game->getMainSprite(), view);
    EXPECT_EQ(views(game).size(), 1u);
    EXPECT_EQ(blocker(game), nullptr);

    game->changeMainSprite(ReplaceType::None);
    EXPECT_EQ(views(game).size(), 2u);
    frame();
    EXPECT_EQ(views(game).size(), 1u);
    EXPECT_NE(game->getMainSprite(), view);
    EXPECT_EQ(blocker(game), nullptr);
}

// The second move comes while the first swap is still running. The 0.2 s are longer than the
// fade's 0.15 s but shorter than the slow fade's 0.5 s, so the interrupted swap must be cleared
// away early instead of leaving its view or blocker behind.
TEST_F(GameSceneTest, AMoveDuringASwapReplacesTheViewThePlayerIsAboutToSee) {
    GameScene* game = startPlaying();
    DataManager::sharedManager()->setNowBack(5, ReplaceType::SlowFade);
    DataManager::sharedManager()->setNowBack(4, ReplaceType::Fade);
    advance(0.2);
    const std::vector<MainSprite*> left = views(game);
    ASSERT_EQ(left.size(), 1u) << "no view is left behind";
    EXPECT_EQ(game->getMainSprite(), left[0]);
    EXPECT_EQ(blocker(game), nullptr);
    // The left arrow is disabled on back 5, so finding it enabled shows that the bar follows the
    // last move.
    EXPECT_TRUE(game->getUnderMenu()->getArrows()[0]->isEnabled()) << "back 4's arrows";
}

TEST_F(GameSceneTest, AFirstReturnDuringPlayAsksForOneInterstitialHalfASecondLater) {
    startPlaying();
    tk::LogCapture log;
    const std::string request = std::string("test interstitial ") + GameSettings::GameInterstitialUnitID;
    runner_->enterBackground();
    runner_->enterForeground();
    // The two waits stand on either side of the half second: nothing at 0.45 s, one request by
    // 0.55 s.
    advance(0.45);
    EXPECT_TRUE(hostCalls(log, request).empty());
    advance(0.1);
    EXPECT_EQ(hostCalls(log, request).size(), 1u);
    DesktopAds::getInstance().closeInterstitial();

    for (int i = 0; i < 2; ++i) {  // the second and third returns only resume the sound
        runner_->enterBackground();
        runner_->enterForeground();
        advance(1.0);
    }
    // The log still holds the first request, so a count of 1 means that the later returns added
    // none.
    EXPECT_EQ(hostCalls(log, request).size(), 1u);
}

TEST_F(GameSceneTest, ANewGameOpensWithTheStoryAndItsMusic) {
    GameScene* game = startPlaying();
    EXPECT_EQ(countAudio(tk::RecordingAudio::Call::Kind::PlayMusic, "bgm.mp3"), 1u);
    EXPECT_FLOAT_EQ(audio_->getBackgroundMusicVolume(), 0.3f);
    StoryLayer* story = findFirst<StoryLayer>(game);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->getParent(), game);

    const char* texts[] = {
        "This is Tamarku Corporation's office. A company developing applications with 3 pigs.",
        "Today the new app is due! Let's go and see how everyone in the workroom is doing!",
        "Huh! The door won't open!!",
        "Well, the app isn't finished yet...",
        "I can't go home until the three pigs have finished the app!!",
        "Let's look for things that will be hints inside the room.",
    };
    for (const char* text : texts) {
        // Each line gets 0.6 s to appear before it is read and tapped, and 0.4 s to leave. The tap
        // after the sixth line closes the story, so the layer is gone after the loop.
        advance(0.6);
        ASSERT_NE(story->getMessageLabel(), nullptr);
        EXPECT_EQ(story->getMessageLabel()->getString(), text);
        runner_->tapAt(tk::Vec2(W / 2, H / 2));
        advance(0.4);
    }
    EXPECT_EQ(findFirst<StoryLayer>(game), nullptr);
}

TEST_F(GameSceneTest, TheStoryIsInThePlayersLanguage) {
    // SetUp() has chosen English, so the language has to be changed before the scene builds its
    // story.
    tk::Device::setLanguageCode("ja");
    GameScene* game = startPlaying();
    StoryLayer* story = findFirst<StoryLayer>(game);
    ASSERT_NE(story, nullptr);
    advance(0.6);
    EXPECT_EQ(story->getMessageLabel()->getString(),
              "ここはタマルク・コーポレーションの事務所。3匹でアプリを開発している会社。");
}

TEST_F(GameSceneTest, AContinueWithAFlagSaveShowsNoStoryEvenWithoutItems) {
    // The save has to be on disk before the game starts. A flag file alone is enough to count as a
    // continued game; no item save is written here.
    writeSave("flagData.plist", flagsBody({1}));
    GameScene* game = startPlaying();
    EXPECT_EQ(findFirst<StoryLayer>(game), nullptr);
}

TEST_F(GameSceneTest, WillShowPopupOpensTheCloseUpOfTheShowingItem) {
    // With a flag save the story does not open, so the close-up is the only thing to appear.
    writeSave("flagData.plist", flagsBody({1}));
    GameScene* game = startPlaying();
    DataManager::sharedManager()->addNewItem(1);
    // The event names no item. The popup is opened for the item marked as showing, so the item has
    // to be owned and marked before the event is sent.
    DataManager::sharedManager()->setShowingItemID(1);
    GameEvents::dispatch("willShowPopup");
    EXPECT_NE(game->getMainSprite()->getChildByName("popup"), nullptr);
}

}  // namespace
