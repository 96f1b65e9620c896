// The title: layout, the three menu entries, the confirmation of a new game, the one-transition
// rule, the first-title interstitial and the interstitials of a return to the foreground.
#include <string>
#include <vector>

#include "SceneTest.h"
#include "Utils/GameSettings.h"
#include "Utils/alerts/ConfirmAlertLayer.h"
#include "Utils/alerts/ContentsAlert.h"
#include "Utils/desktop/DesktopAds.h"
#include "app/Director.h"
#include "app/GameApp.h"
#include "app/RenderView.h"
#include "bars/InfoLayer.h"
#include "bars/MenuItemScale.h"
#include "data/DataManager.h"
#include "data/ReplaceType.h"
#include "room/StoryLayer.h"
#include "scene/Label.h"
#include "scene/MenuItemLabel.h"
#include "scene/Sprite.h"
#include "scene/TransitionFade.h"
#include "scenes/GameScene.h"
#include "scenes/TitleScene.h"

namespace {

using Kind = tk::RecordingAudio::Call::Kind;

// Runs the game's own start in simulated time: a test starts at the logo, advances to the title,
// taps a menu entry, then checks the running scene, the layers in it, and what reached the log,
// the audio and the save files. Where the first title depends on a save, the save is written
// before the start. reachTitle() also clears the dialogs that open with the title, so a test about
// those dialogs or the first interstitial starts the game itself.
class TitleSceneTest : public SceneTest {
protected:
    // From the logo to the title, its dialogs left.
    TitleScene* reachTitle() {
        startGame();
        // The dialogs open with the title, so the time that carries the start past the logo has to
        // pass before they can be cleared.
        advance(3.6);
        clearTitleDialogs();
        return running<TitleScene>();
    }
    // Entries are found by tag, not by text: 0 is START, 1 CONTINUE and 2 MORE GAMES, from the top
    // down. The result is null when the title has no such entry.
    tk::MenuItemLabel* menuItem(TitleScene* title, int tag) {
        return findFirst<tk::MenuItemLabel>(title,
                                            [tag](tk::MenuItemLabel* item) { return item->getTag() == tag; });
    }
    // Flag 1 alone counts as progress; the CONTINUE test reads the same flag back to prove the
    // load.
    void saveProgress() { writeSave("flagData.plist", flagsBody({1})); }
};

TEST_F(TitleSceneTest, LayoutOfTheButtonTheNameThePictureAndTheMenu) {
    TitleScene* title = reachTitle();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getColor(), tk::Color3B::WHITE);

    MenuItemScale* info = findFirst<MenuItemScale>(title);
    ASSERT_NE(info, nullptr);
    const tk::Rect box = info->getBoundingBox();
    EXPECT_FLOAT_EQ(box.size.width, W * 0.1f);
    EXPECT_FLOAT_EQ(info->getPositionX(), box.size.width);
    EXPECT_FLOAT_EQ(info->getPositionY(), H - box.size.height - 150.f) << "below the top banner";

    const std::vector<tk::Label*> names = findAll<tk::Label>(title, [](tk::Label* label) {
        return label->getString() == "Escape Game" || label->getString() == "Tamarku";
    });
    ASSERT_EQ(names.size(), 2u);
    // The second line hangs from the first. For an H of 1920 the sizes are 76.8 and 153.6, the
    // first line sits at 1680 - 38.4 = 1641.6 and the second at 1641.6 - 38.4 - 92.16 = 1511.04.
    const float size1 = H * 0.04f;
    const float size2 = H * 0.08f;
    EXPECT_FLOAT_EQ(names[0]->getFontSize(), size1);
    EXPECT_EQ(names[0]->getPosition(), tk::Vec2(W / 2, H * 0.875f - size1 / 2));
    EXPECT_EQ(names[0]->getTextColor(), tk::Color4B(0, 0, 0, 255));
    EXPECT_FLOAT_EQ(names[1]->getFontSize(), size2);
    EXPECT_FLOAT_EQ(names[1]->getPositionY(), names[0]->getPositionY() - size1 / 2 - size2 * 0.6f);

    // The picture is told from other sprites by its content size, 200 x 150; the width compared
    // with W is that of its bounding box, after fitting.
    tk::Sprite* picture = findFirst<tk::Sprite>(title, [](tk::Sprite* sprite) {
        return sprite->getSpriteFrame() && sprite->getContentSize() == tk::Size(200, 150);
    });
    ASSERT_NE(picture, nullptr);
    EXPECT_LE(picture->getBoundingBox().size.width, W * 0.75f) << "fitted between the name and the menu";
    EXPECT_FLOAT_EQ(picture->getPositionX(), W / 2);

    const char* texts[] = {"START", "CONTINUE", "MORE GAMES"};
    for (int tag = 0; tag < 3; ++tag) {
        tk::MenuItemLabel* item = menuItem(title, tag);
        ASSERT_NE(item, nullptr) << tag;
        auto* label = dynamic_cast<tk::Label*>(item->getLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), texts[tag]);
        EXPECT_FLOAT_EQ(label->getFontSize(), H * 0.04f);
        // A step is the label's own height plus 2% of H, and tag 0 stays at 35% of H, so a taller
        // label moves the second and third entries but not the first.
        const float step = label->getBoundingBox().size.height + H * 0.02f;
        EXPECT_FLOAT_EQ(item->getPositionY(), H * 0.35f - static_cast<float>(tag) * step);
    }

    // The tap comes last because the InfoLayer joins the title's tree, which the searches above
    // walk.
    tapNode(info);
    EXPECT_NE(findFirst<InfoLayer>(title), nullptr);
}

// The picture takes the space between the name and the menu, from 9 : 21 to the widest design area.
TEST_F(TitleSceneTest, ThePictureNeverCoversTheNameOrTheMenu) {
    ASSERT_NE(reachTitle(), nullptr);
    // Two sizes each of 9 : 16 and 3 : 4 besides the 9 : 21, so a length fixed in pixels would
    // show as well as a wrong proportion.
    const tk::Size shapes[] = {{1080, 2520}, {1080, 1920}, {540, 960}, {1536, 2048}, {540, 720}};
    for (const tk::Size& shape : shapes) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        // The design size is set before the title is created, because the title takes its measures
        // from it while it is built.
        tk::Director::getInstance()->getOpenGLView()->setDesignResolutionSize(
            shape.width, shape.height, tk::ResolutionPolicy::SHOW_ALL);
        TitleScene* title = TitleScene::create();
        ASSERT_NE(title, nullptr);
        tk::Label* name = findFirst<tk::Label>(title, [](tk::Label* l) { return l->getString() == "Tamarku"; });
        tk::MenuItemLabel* start = menuItem(title, 0);
        tk::Sprite* picture = findFirst<tk::Sprite>(title, [](tk::Sprite* sprite) {
            return sprite->getSpriteFrame() && sprite->getContentSize() == tk::Size(200, 150);
        });
        ASSERT_TRUE(name && start && picture);
        const tk::Rect box = picture->getBoundingBox();
        EXPECT_LE(box.getMaxY(), name->getBoundingBox().getMinY());
        EXPECT_GE(box.getMinY(), start->getBoundingBox().getMaxY());
        EXPECT_LE(box.size.width, shape.width * 0.75f + 0.01f);
        EXPECT_GT(box.size.height, shape.height * 0.2f) << "still a picture one can see";
    }
}

// A window turned from upright to lying on its side and back: the title and then the play scene are
// built again for the new design area, the play scene at the same back and without its story.
TEST_F(TitleSceneTest, AResizedWindowIsLaidOutAgain) {
    GameApp::setWidestDesignShape(GameApp::kUprightTabletShape);
    ASSERT_NE(reachTitle(), nullptr);
    tk::RenderView* view = tk::Director::getInstance()->getOpenGLView();
    const auto resize = [&](float width, float height) {
        // The view gets its new frame first, since the app is then handed the size read back from
        // the view. The 0.6 seconds let the rebuilt scene become the running one.
        view->setFrameSize(tk::Size(width, height));
        app_->applicationScreenSizeChanged(view->getFrameSize());
        advance(0.6);
    };
    resize(1920, 1080);
    // The full height is kept and the width limited to 3 : 4 of it: 1080 * 0.75 = 810, not 1920.
    EXPECT_EQ(view->getDesignResolutionSize(), tk::Size(810, 1080));
    TitleScene* title = running<TitleScene>();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getContentSize(), tk::Size(810, 1080));
    // reachTitle() cleared the first dialog, so one found here could only come from the rebuilt
    // title.
    EXPECT_EQ(findFirst<ContentsAlert>(title), nullptr) << "no second house ad";

    tapNode(menuItem(title, 0));
    advance(0.6);
    // A new game opens with its story. It is finished first, so that a StoryLayer found after the
    // next resize would have to come from the rebuild.
    finishStories();
    // Back 5 is the mark that has to survive the rebuild of the play scene.
    DataManager::sharedManager()->setNowBack(5, ReplaceType::None);
    resize(1080, 1920);
    EXPECT_EQ(view->getDesignResolutionSize(), tk::Size(1080, 1920));
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->getContentSize(), tk::Size(1080, 1920));
    EXPECT_EQ(DataManager::sharedManager()->getNowBack(), 5);
    EXPECT_EQ(findFirst<StoryLayer>(game), nullptr);
    // The shape is set on the class, not on this fixture, so it is put back instead of being left
    // for the next test.
    GameApp::setWidestDesignShape(0.f);
}

TEST_F(TitleSceneTest, StartWithoutSavedProgressGoesStraightToANewGameWithItsStory) {
    TitleScene* title = reachTitle();
    tapNode(menuItem(title, 0));
    EXPECT_EQ(countAudio(Kind::PlayEffect, "cha.mp3"), 1u);
    EXPECT_EQ(findFirst<ConfirmAlertLayer>(title), nullptr);
    // The fade becomes the running scene on the next frame; the game scene takes its place only
    // after the fade's 0.5 seconds.
    frame();
    auto* fade = dynamic_cast<tk::TransitionFade*>(runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), tk::Color3B::BLACK);
    EXPECT_FLOAT_EQ(fade->getDuration(), 0.5f);
    advance(0.6);
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(findFirst<StoryLayer>(game), nullptr);
}

TEST_F(TitleSceneTest, StartWithSavedProgressAsksFirstAndCloseKeepsTheSaves) {
    saveProgress();
    TitleScene* title = reachTitle();
    tapNode(menuItem(title, 0));
    ConfirmAlertLayer* confirm = findFirst<ConfirmAlertLayer>(title);
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->getTitle(), "INFORMATION");
    EXPECT_EQ(confirm->getMessage(),
              "There is a game in progress. If you start from the beginning, your progress so far will be lost. Is that all right?");
    EXPECT_EQ(confirm->getButtonTitles(), (std::vector<std::string>{"CLOSE", "OK"}));

    advance(0.3);
    tapAlertButton("CLOSE");
    // A start takes 0.6 seconds to reach the game scene elsewhere in these tests, so after a whole
    // second a wrongly begun one would show.
    advance(1.0);
    EXPECT_EQ(running<TitleScene>(), title);
    EXPECT_TRUE(saveExists("flagData.plist"));
}

TEST_F(TitleSceneTest, StartConfirmedErasesTheSavesAndStartsANewGame) {
    saveProgress();
    writeSave("itemData.plist", "<array><integer>1</integer></array>");
    TitleScene* title = reachTitle();
    tapNode(menuItem(title, 0));
    advance(0.3);
    tapAlertButton("OK");
    // Checked before the fade gets its time: the files go with the confirmation, not with the
    // arrival of the game scene.
    EXPECT_FALSE(saveExists("flagData.plist"));
    EXPECT_FALSE(saveExists("itemData.plist"));
    advance(0.6);
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_NE(findFirst<StoryLayer>(game), nullptr);
}

TEST_F(TitleSceneTest, ContinueLoadsTheSavesAndShowsNoStory) {
    saveProgress();
    TitleScene* title = reachTitle();
    tapNode(menuItem(title, 1));
    // The flag is there before the fade has run, so the game scene comes up on loaded data.
    EXPECT_TRUE(DataManager::sharedManager()->getEnableFlagWithFlagID(1));
    advance(0.6);
    GameScene* game = running<GameScene>();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(findFirst<StoryLayer>(game), nullptr);
}

TEST_F(TitleSceneTest, MoreGamesOpensTheMakersPageForTheLanguage) {
    TitleScene* title = reachTitle();
    tapNode(menuItem(title, 2));
    // Comparing the whole list also proves that one tap opens one link.
    EXPECT_EQ(openedLinks_, std::vector<std::string>{std::string(GameSettings::MoreGamesURL) + "-en"});
    EXPECT_EQ(running<TitleScene>(), title);
}

TEST_F(TitleSceneTest, OnlyOneTransitionHoweverOftenItIsAsked) {
    TitleScene* title = reachTitle();
    tk::LogCapture log;
    title->replaceToGameScene();
    title->replaceToGameScene();
    frame();
    // The first two calls fall into one frame, before the fade is running; this third one arrives
    // while it runs.
    title->replaceToGameScene();
    advance(0.6);
    // A running game scene alone would not tell one transition from three; the count of the logged
    // line does.
    EXPECT_NE(running<GameScene>(), nullptr);
    EXPECT_EQ(countLines(log, "通知が登録されておるぞよい"), 1) << "one game scene was made";
}

TEST_F(TitleSceneTest, TheFirstTitleShowsTheTitleInterstitialOncePerProcessWhenASaveExists) {
    saveProgress();
    tk::LogCapture log;
    // The capture is already open because the title logs while it comes up, and the dialogs stay
    // until the interstitial has been checked.
    startGame();
    advance(3.6);
    EXPECT_TRUE(log.contains("タイトルシーンが表示されました。"));
    ASSERT_TRUE(DesktopAds::getInstance().getShownInterstitial().has_value());
    EXPECT_EQ(*DesktopAds::getInstance().getShownInterstitial(), GameSettings::TitleInterstitialUnitID);
    EXPECT_FALSE(TitleScene::isFirstTitle());
    clearTitleDialogs();

    // Coming back to a title later (as from the review layer) shows it no more.
    tk::Director::getInstance()->replaceScene(TitleScene::createScene());
    advance(0.1);
    EXPECT_NE(running<TitleScene>(), nullptr);
    // The log covers both titles, so a total of one means the second added nothing.
    EXPECT_EQ(
        hostCalls(log, std::string("test interstitial ") + GameSettings::TitleInterstitialUnitID).size(), 1u);
}

TEST_F(TitleSceneTest, TheFirstTitleWithoutASaveShowsNoInterstitial) {
    tk::LogCapture log;
    reachTitle();
    EXPECT_TRUE(hostCalls(log, "test interstitial").empty());
    // The first title is used up even when it had nothing to show.
    EXPECT_FALSE(TitleScene::isFirstTitle());
}

TEST_F(TitleSceneTest, TheHouseAdDialogOpensOnEveryTitle) {
    startGame();
    advance(3.6);
    EXPECT_NE(findFirst<ContentsAlert>(running<TitleScene>()), nullptr);
}

TEST_F(TitleSceneTest, AReturnToTheForegroundAsksForTwoInterstitialsInOneFrame) {
    reachTitle();
    tk::LogCapture log;
    runner_->enterBackground();
    runner_->enterForeground();  // the first return announces itself
    EXPECT_TRUE(log.contains("タイトルシーンにおけるバックグラウンドでの通知"));
    const std::string request = std::string("test interstitial ") + GameSettings::GameInterstitialUnitID;
    // Nothing at 0.45 seconds and both requests at 0.5 put the delay between the two; the further
    // second proves that the requests do not repeat.
    advance(0.45);
    EXPECT_TRUE(hostCalls(log, request).empty());
    advance(0.05);
    EXPECT_EQ(hostCalls(log, request).size(), 2u);
    advance(1.0);
    EXPECT_EQ(hostCalls(log, request).size(), 2u);
}

}  // namespace
