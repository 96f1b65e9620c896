// The whole game, headless, from the logo to the review layer, into the minigame and back to the
// title, as a player goes through it.
#include <string>
#include <vector>

#include "SceneTest.h"
#include "Utils/GameSettings.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopSettings.h"
#include "bars/HintLayer.h"
#include "bars/MenuItemScale.h"
#include "bars/TopMenuSprite.h"
#include "bars/UnderMenuSprite.h"
#include "data/DataManager.h"
#include "dialogs/ReviewLayer.h"
#include "room/MainSprite.h"
#include "scene/Label.h"
#include "scene/MenuItemLabel.h"
#include "scene/MenuItemSprite.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"
#include "scenes/ClearScene.h"
#include "scenes/GameScene.h"
#include "scenes/TitleScene.h"

namespace {

using Kind = tk::RecordingAudio::Call::Kind;

class SceneFlowTest : public SceneTest {
protected:
    // A point of the room view, as fractions of its box from the bottom-left corner.
    void tapRoom(GameScene* game, float x, float y) {
        const tk::Rect box = game->getMainSprite()->getBoundingBox();
        runner_->tapAt(tk::Vec2(box.origin.x + box.size.width * x, box.origin.y + box.size.height * y));
    }
    void tapArrow(GameScene* game, size_t index) { tapNode(game->getUnderMenu()->getArrows()[index].get()); }
    void tapTitleMenu(int tag) {
        tapNode(findFirst<tk::MenuItemLabel>(
            running<TitleScene>(), [tag](tk::MenuItemLabel* item) { return item->getTag() == tag; }));
    }
    void tapReviewButton(int tag) {
        tapNode(findFirst<MenuItemScale>(findFirst<ReviewLayer>(runningScene()),
                                         [tag](MenuItemScale* item) { return item->getTag() == tag; }));
    }
    tk::Sprite* clearPicture() {
        return findFirst<tk::Sprite>(running<ClearScene>(),
                                     [](tk::Sprite* s) { return s->getContentSize() == tk::Size(160, 120); });
    }
    std::string counter() {
        tk::Label* label = running<GameScene>()->getTopMenu()->getMiniGameLabel();
        return label ? label->getString() : "(none)";
    }
};

TEST_F(SceneFlowTest, FromTheLogoThroughTheEscapeIntoTheMinigameAndBackToTheTitle) {
    tk::LogCapture log;
    startGame();

    // The logo, then the title.
    advance(3.5);
    ASSERT_NE(running<TitleScene>(), nullptr);
    clearTitleDialogs();

    // A new game opens with the story.
    tapTitleMenu(0);
    advance(0.6);
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    finishStories();
    EXPECT_EQ(DataManager::sharedManager()->getNowBack(), 4);

    // A move with each arrow: left to 5 and back, right to 6 and back, centre to 7 and back.
    const struct {
        size_t arrow;
        int back;
    } moves[] = {{0, 5}, {2, 4}, {2, 6}, {0, 4}, {1, 7}, {1, 4}};
    for (const auto& move : moves) {
        tapArrow(game, move.arrow);
        advance(0.6);
        EXPECT_EQ(DataManager::sharedManager()->getNowBack(), move.back);
        EXPECT_EQ(game->getMainSprite()->getSpriteFrame(),
                  tk::Sprite::createWithSpriteFrameName("back_" + std::to_string(move.back) + ".png")
                      ->getSpriteFrame());
    }
    EXPECT_EQ(DataManager::sharedManager()->getTemporaryFlag("door").asInt(), 2);

    // A hint, paid for with a video.
    tapNode(findFirst<tk::MenuItemSprite>(game->getTopMenu(), [](tk::MenuItemSprite* item) {
        return findFirst<tk::Label>(item, [](tk::Label* l) { return l->getString() == "HINT"; }) != nullptr;
    }));
    advance(0.3);
    tapAlertButton("OK");
    advance(DesktopSettings::current().rewardVideoSeconds + 0.2);
    ASSERT_NE(findFirst<HintLayer>(runningScene()), nullptr);
    advance(0.3);
    tapAlertButton("CLOSE");
    frame();

    // The way out: the ending's stories and pictures, then the clear scene.
    tapRoom(game, 0.25f, 0.25f);
    advance(0.3);
    EXPECT_EQ(DataManager::sharedManager()->getNowBack(), 9);
    EXPECT_TRUE(DataManager::sharedManager()->getEnableFlagWithFlagID(38));
    finishStories();
    advance(13.0);
    finishStories();
    advance(8.1);
    ASSERT_NE(running<ClearScene>(), nullptr);
    EXPECT_EQ(countAudio(Kind::PlayMusic, "ending.mp3"), 1u);

    // A touch opens the review layer: the first escape releases the minigame.
    tapNode(clearPicture());
    ReviewLayer* review = findFirst<ReviewLayer>(runningScene());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->getClearType(), ClearType::FirstEscape);
    EXPECT_FALSE(DataManager::sharedManager()->getEnableFlagWithFlagID(100))
        << "the progress in memory is reset";

    // "Play Game": the saved progress with the minigame on, and its counter.
    tapReviewButton(ReviewLayer::kPlayGameTag);
    advance(1.1);
    game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(DataManager::sharedManager()->isPlayingMinigame());
    EXPECT_EQ(counter(), "0 / 2");

    // Both mysteries found: the second escape.
    tapRoom(game, 0.75f, 0.75f);
    advance(2.0);
    EXPECT_EQ(counter(), "1 / 2");
    tapArrow(game, 0);
    advance(0.5);
    tapRoom(game, 0.75f, 0.75f);
    advance(2.0);
    advance(5.1);
    ASSERT_NE(running<ClearScene>(), nullptr);

    // This time the review layer asks for a review and leads to the title.
    tapNode(clearPicture());
    review = findFirst<ReviewLayer>(runningScene());
    ASSERT_NE(review, nullptr);
    EXPECT_EQ(review->getClearType(), ClearType::MinigameReleased);
    tapReviewButton(ReviewLayer::kTitleTag);
    advance(0.6);
    EXPECT_NE(running<TitleScene>(), nullptr);
    EXPECT_EQ(hostCalls(log, std::string("test interstitial ") + GameSettings::GameInterstitialUnitID).size(),
              1u);
    EXPECT_TRUE(
        hostCalls(log, std::string("test interstitial ") + GameSettings::TitleInterstitialUnitID).empty());
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"HintMovie37", "TotalHintMovie", "ShowReviewLayer",
                                                           "ShowReviewLayer_MiniGame"}));
}

}  // namespace
