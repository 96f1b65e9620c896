// The top bar: its layout, the item boxes and their taps, the rebuild on "reloadItems", the mystery
// counter and the hint flow through the rewarded video.
#include <set>
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "SceneTest.h"
#include "Utils/ads/RewardMovieManager.h"
#include "Utils/alerts/ConfirmAlertLayer.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopSettings.h"
#include "app/Director.h"
#include "bars/HintLayer.h"
#include "bars/TopMenuSprite.h"
#include "data/DataManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "scene/Label.h"
#include "scene/Menu.h"
#include "base/Log.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "scene/MenuItemSprite.h"
#include "scene/MenuItemToggle.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

using Kind = tk::RecordingAudio::Call::Kind;
// Tall enough for the width to decide the box size: for a W of 1080 a box is (1080 - 105) / 7,
// about 139, well below 216.
constexpr float kBarHeight = 216.f;
constexpr float kBarY = 1662.f;

// Puts bars into a bare scene and plays the user on them. DataManager holds the item list, the
// selected item and the item in the close-up; the bar builds its boxes from that and rebuilds them
// when the list changes, so boxes are looked up afresh after each change. A hint goes from the
// hint button to a ConfirmAlertLayer, through RewardMovieManager to the video in DesktopAds, and
// back to the bar as the manager's delegate, which ends in a HintLayer on the running scene. Time
// passes only through frame() and advance().
class TopMenuSpriteTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        scene_ = runBareScene();
        RewardMovieManager::sharedManager()->loading();
        // The callback writes to this fixture while the dispatcher belongs to the Director, so the
        // listener has to be removed before the fixture goes.
        popupListener_ = tk::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            "willShowPopup", [this](tk::EventCustom*) { ++popups_; });
    }
    void TearDown() override {
        // Removed before the base class takes the game down, while the dispatcher can still be
        // reached.
        tk::Director::getInstance()->getEventDispatcher()->removeEventListener(popupListener_);
        SceneTest::TearDown();
    }
    // Items go into the data before the bar is created, so it is built with them rather than
    // reloaded. They stay there: a second call with no items gives a bar with the same list. The
    // scene keeps the bar alive, so the returned pointer holds until the bar is removed from it.
    TopMenuSprite* makeBar(const std::vector<int>& items = {}, float height = kBarHeight) {
        for (int item : items) DataManager::sharedManager()->addNewItem(item);
        TopMenuSprite* bar = TopMenuSprite::create(tk::Rect(W / 2, kBarY, W, height));
        scene_->addChild(bar);
        frame();
        return bar;
    }
    // In the order of the tree, which the tests compare with the order of the item list.
    static std::vector<tk::MenuItemToggle*> boxes(TopMenuSprite* bar) {
        return findAll<tk::MenuItemToggle>(bar->getItemMenu());
    }
    // A box carries its item's ID as its tag. Where the list holds an item more than once, this is
    // the first of its boxes.
    static tk::MenuItemToggle* box(TopMenuSprite* bar, int itemID) {
        return findFirst<tk::MenuItemToggle>(
            bar->getItemMenu(), [itemID](tk::MenuItemToggle* b) { return b->getTag() == itemID; });
    }
    // The button is known by the "HINT" label inside it.
    static tk::MenuItemSprite* hintButton(TopMenuSprite* bar) {
        return findFirst<tk::MenuItemSprite>(bar, [](tk::MenuItemSprite* item) {
            return findFirst<tk::Label>(item, [](tk::Label* l) { return l->getString() == "HINT"; }) !=
                   nullptr;
        });
    }
    // Alerts are added to the running scene, not to the bar, so the search starts there. Null
    // means that none is open.
    ConfirmAlertLayer* openAlert() const { return findFirst<ConfirmAlertLayer>(runningScene()); }

    tk::Scene* scene_ = nullptr;
    tk::EventListenerCustom* popupListener_ = nullptr;
    int popups_ = 0;
};

TEST_F(TopMenuSpriteTest, ABarIsLaidOutForTheHintButtonAndSixBoxes) {
    TopMenuSprite* bar = makeBar();
    EXPECT_EQ(bar->getColor(), tk::Color3B::BLACK);
    EXPECT_EQ(bar->getContentSize(), tk::Size(W, kBarHeight));
    EXPECT_FLOAT_EQ(bar->getMargin(), 15.f);  // density 3
    // The hint button and six boxes are seven squares with seven margins of 15 among them: for a W
    // of 1080, (1080 - 105) / 7 = 139.29.
    EXPECT_FLOAT_EQ(bar->getBoxSize(), (W - 15.f * 7) / 7) << "sized by its width";
    EXPECT_FLOAT_EQ(bar->getHintSize(), bar->getBoxSize());

    // At a height of 100 the height is the smaller limit and replaces the width's result.
    TopMenuSprite* wide = makeBar({}, 100.f);
    EXPECT_FLOAT_EQ(wide->getBoxSize(), 100.f) << "a wide, short bar is sized by its height";

    tk::MenuItemSprite* hint = hintButton(bar);
    ASSERT_NE(hint, nullptr);
    const float side = bar->getHintSize();
    EXPECT_EQ(hint->getContentSize(), tk::Size(side, side));
    // The button's menu is placed by the button's centre: one margin from the left edge and
    // halfway up the bar.
    EXPECT_EQ(hint->getParent()->getPosition(), tk::Vec2(side / 2 + 15.f, kBarHeight / 2));
    EXPECT_EQ(hint->getSelectedImage()->getOpacity(), 125);
    auto* label = findFirst<tk::Label>(hint);
    EXPECT_FLOAT_EQ(label->getFontSize(), side / 3);
    EXPECT_EQ(label->getTextColor(), tk::Color4B::WHITE) << "drawn as the alerts' buttons are";
    EXPECT_EQ(label->getDimensions(), tk::Size(side, side));
    EXPECT_TRUE(boxes(bar).empty());
}

TEST_F(TopMenuSpriteTest, BoxesFollowTheItemListAndTheSelection) {
    // Selected before the bar is made, because the bar reads the selection while it builds its
    // boxes. Index 1 of a box is its selected state, index 0 the other.
    DataManager::sharedManager()->setSelectedItemID(2);
    TopMenuSprite* bar = makeBar({1, 2, 3});
    const std::vector<tk::MenuItemToggle*> all = boxes(bar);
    ASSERT_EQ(all.size(), 3u) << "an item without a picture still gets its box";
    EXPECT_EQ(all[0]->getTag(), 1);
    EXPECT_EQ(all[1]->getTag(), 2);
    EXPECT_EQ(all[0]->getSelectedIndex(), 0u);
    EXPECT_EQ(all[1]->getSelectedIndex(), 1u);

    const float side = bar->getBoxSize();
    for (tk::MenuItemToggle* b : all) EXPECT_FLOAT_EQ(b->getBoundingBox().size.width, side) << b->getTag();
    auto* offImage = dynamic_cast<tk::MenuItemSprite*>(all[0]->getSubItems()[0].get());
    auto* onImage = dynamic_cast<tk::MenuItemSprite*>(all[0]->getSubItems()[1].get());
    EXPECT_EQ(offImage->getNormalImage()->getOpacity(), 200) << "dimmed, not grey";
    EXPECT_EQ(onImage->getNormalImage()->getOpacity(), 255);

    // The first box starts one margin to the right of the hint button, the others follow.
    const float margin = bar->getMargin();
    // The boxes sit in a menu with its own position, so the corner goes through world space to be
    // measured from the bar's left edge.
    const float firstLeft = bar->convertToNodeSpace(all[0]->convertToWorldSpace(tk::Vec2::ZERO)).x;
    // One margin, the hint button, and one more margin.
    EXPECT_NEAR(firstLeft, 2 * margin + side, 0.01f);
    EXPECT_NEAR(all[1]->getPositionX() - all[0]->getPositionX(), side + margin, 0.01f);
}

// A save of 100,000 items made a box for each: a second a frame. The bar makes the boxes that fit;
// the rest of the list stays data, kept as saved, and the load says that it is absurd.
TEST_F(TopMenuSpriteTest, ItemsBeyondTheBarGetNoBox) {
    tk::PlistArray many;
    // The IDs run 1, 2, 3, 1 and so on. 100000 is 3 * 33333 + 1, so item 1 comes 33334 times, the
    // count the log has to name.
    for (int i = 0; i < 100000; ++i) many.emplace_back(1 + i % 3);
    tk::FileUtils* files = tk::FileUtils::getInstance();
    // Written as a save file because the warning belongs to the load; adding the items one by one
    // would not pass through it.
    ASSERT_TRUE(files->writeValueVectorToFile(many, files->getWritablePath() + "itemData.plist"));
    tk::LogCapture log;
    DataManager::sharedManager()->loadItemData();
    EXPECT_EQ(DataManager::sharedManager()->getItems().size(), 100000u);
    EXPECT_TRUE(log.contains("itemData.plist holds 100000 items, more than the")) << "logged";
    EXPECT_TRUE(log.contains("(item 1 33334 times); kept as saved"));

    // One bar sized by its width and one by its height, both on the list just loaded.
    for (const float height : {kBarHeight, 100.f}) {
        SCOPED_TRACE(height);
        TopMenuSprite* bar = makeBar({}, height);
        const std::vector<tk::MenuItemToggle*> shown = boxes(bar);
        const float side = bar->getBoxSize();
        const float margin = bar->getMargin();
        // The first box ends at two margins and two sides; each further one needs a side and a
        // margin. In the bar sized by width, W is 7 sides and 7 margins, which leaves room for
        // exactly 5 more, so 6 in all. The 1e-3 keeps a quotient of 4.9999 from being cut to 4.
        // With a height of 100 and a W of 1080 it is 850 / 115 = 7.39, so 8 boxes.
        const size_t fit = static_cast<size_t>((W - 2 * margin - 2 * side) / (side + margin) + 1e-3f) + 1;
        EXPECT_EQ(shown.size(), fit);
        EXPECT_EQ(shown.size(), height == kBarHeight ? 6u : fit) << "the hint button and six boxes";
        // The box is scaled to its side, so in its own coordinates the right edge lies at side /
        // scale.
        const float lastRight =
            bar->convertToNodeSpace(shown.back()->convertToWorldSpace(tk::Vec2(side / shown.back()->getScale(), 0))).x;
        EXPECT_LE(lastRight, W + 0.01f) << "the last box is inside the bar";
        // The fourth box holds entry 3 of the list, and 1 + 3 % 3 is 1.
        EXPECT_EQ(shown[3]->getTag(), 1) << "the first items of the list, in order";
    }
}

TEST_F(TopMenuSpriteTest, TapsSelectThenOpenTheCloseUp) {
    TopMenuSprite* bar = makeBar({1, 2});
    DataManager* data = DataManager::sharedManager();
    data->setSelectedItemID(2);
    // The selection was set after the bar had been built, so the box is switched by hand to agree
    // with the data.
    box(bar, 2)->setSelectedIndex(1);

    // The first tap on a box only moves the selection; no close-up is asked for.
    tapNode(box(bar, 1));
    EXPECT_EQ(data->getSelectedItemID(), 1);
    EXPECT_EQ(box(bar, 1)->getSelectedIndex(), 1u);
    EXPECT_EQ(box(bar, 2)->getSelectedIndex(), 0u) << "every other box is let go";
    EXPECT_EQ(countAudio(Kind::PlayEffect, "cha.mp3"), 1u);
    EXPECT_EQ(popups_, 0);

    // The second tap on the selected box gives up the selection, makes the item the shown one and
    // sends "willShowPopup".
    tapNode(box(bar, 1));
    EXPECT_EQ(data->getSelectedItemID(), 0);
    EXPECT_EQ(data->getShowingItemID(), 1);
    EXPECT_EQ(popups_, 1);
}

TEST_F(TopMenuSpriteTest, NoSecondCloseUpWhileOneIsShowing) {
    TopMenuSprite* bar = makeBar({1, 2});
    DataManager* data = DataManager::sharedManager();
    // Item 2 counts as being in the close-up from here on, without a popup having been sent, so
    // popups_ has to stay 0 to the end.
    data->setShowingItemID(2);
    data->setSelectedItemID(1);
    box(bar, 1)->setSelectedIndex(1);

    tk::LogCapture log;
    tapNode(box(bar, 1));  // the second tap on the selected box
    EXPECT_TRUE(log.contains("すでにポップアップ表示中"));
    // The refused tap still ends the selection, but the shown item stays as it was.
    EXPECT_EQ(data->getSelectedItemID(), 0);
    EXPECT_EQ(data->getShowingItemID(), 2);
    EXPECT_EQ(box(bar, 1)->getSelectedIndex(), 0u);

    // The box of the item in the close-up cannot be selected.
    data->setSelectedItemID(1);
    // The tap flips the toggle by itself, so the bar has to turn it back to 0; the selection of
    // item 1 is left alone.
    tapNode(box(bar, 2));
    EXPECT_TRUE(log.contains("表示中のアイテムですよ"));
    EXPECT_EQ(box(bar, 2)->getSelectedIndex(), 0u);
    EXPECT_EQ(data->getSelectedItemID(), 1);
    EXPECT_EQ(popups_, 0);
}

TEST_F(TopMenuSpriteTest, ReloadItemsRebuildsTheBoxes) {
    TopMenuSprite* bar = makeBar({1});
    DataManager* data = DataManager::sharedManager();
    tk::Menu* before = bar->getItemMenu();
    data->addNewItem(2);
    data->setSelectedItemID(2);
    data->removeItemWithID(1);
    // Only the addresses are compared: the old menu may be gone after the rebuild and must not be
    // used.
    ASSERT_NE(bar->getItemMenu(), before);
    const std::vector<tk::MenuItemToggle*> all = boxes(bar);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->getTag(), 2);
    // One more rebuild: the selected state of box 2 has to come from the data, since the box is a
    // new one.
    data->addNewItem(1);
    EXPECT_EQ(box(bar, 2)->getSelectedIndex(), 1u);
    EXPECT_EQ(box(bar, 1)->getSelectedIndex(), 0u);
}

TEST_F(TopMenuSpriteTest, TheCounterShowsOnlyInTheMinigame) {
    TopMenuSprite* plain = makeBar();
    EXPECT_EQ(plain->getMiniGameLabel(), nullptr);
    DataManager::sharedManager()->foundMystery();  // nothing to refresh

    // The label is made together with the bar, so the flag has to be set before the second bar is
    // created.
    DataManager::sharedManager()->setEnableFlag(100);
    TopMenuSprite* bar = makeBar();
    tk::Label* counter = bar->getMiniGameLabel();
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getString(), "1 / 2");
    EXPECT_FLOAT_EQ(counter->getFontSize(), bar->getBoxSize() * 0.8f);
    // The label's right edge, its centre plus half its width, ends one margin before the bar does.
    EXPECT_FLOAT_EQ(counter->getPositionX() + counter->getContentSize().width / 2, W - bar->getMargin());
    const tk::Vec2 centre = counter->getPosition();

    DataManager::sharedManager()->foundMystery();
    EXPECT_EQ(counter->getString(), "2 / 2");
    EXPECT_EQ(counter->getPosition(), centre) << "placed once, with the first text";
}

TEST_F(TopMenuSpriteTest, AHintIsBoughtWithAReadyVideo) {
    TopMenuSprite* bar = makeBar();
    tapNode(hintButton(bar));
    ConfirmAlertLayer* offer = openAlert();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->getParent(), runningScene());
    EXPECT_EQ(offer->getMessage(),
              "Watch a video of 15 to 30 seconds to see a hint. Play it?");
    EXPECT_EQ(offer->getButtonTitles(), (std::vector<std::string>{"CLOSE", "OK"}));
    advance(0.3);
    tapAlertButton("OK");
    // The bar becomes the delegate once the offer is accepted; the end of the video is reported to
    // it.
    EXPECT_EQ(RewardMovieManager::getDelegate(), bar);
    ASSERT_TRUE(DesktopAds::getInstance().getRewardVideo().has_value());

    tk::LogCapture log;
    // Just past the length of the video, so it ends by itself and counts as watched.
    advance(DesktopSettings::current().rewardVideoSeconds + 0.1);
    EXPECT_TRUE(log.contains("動画の表示が終了しました。"));
    EXPECT_EQ(RewardMovieManager::getDelegate(), nullptr);
    // The hint layer is looked for one frame after the video's end, not in the same one.
    frame();
    HintLayer* hint = findFirst<HintLayer>(runningScene());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getParent(), runningScene());
    EXPECT_EQ(hint->getMessage(), "Look under the desk.");
    const std::vector<std::string> events = analyticsEvents();
    EXPECT_EQ(events, (std::vector<std::string>{"HintMovie37", "TotalHintMovie"}));
}

TEST_F(TopMenuSpriteTest, InPlayerModeTheHintComesAtOnceAfterTheConfirmation) {
    // Default settings, without the test ads, are what this test calls player mode; they are in
    // place before the bar is made.
    DesktopSettings::current() = DesktopSettings();
    TopMenuSprite* bar = makeBar();
    tapNode(hintButton(bar));
    advance(0.3);
    tapAlertButton("OK");
    // Two frames stand in for the whole length of a video.
    frame();
    frame();
    EXPECT_FALSE(DesktopAds::getInstance().getRewardVideo().has_value());
    HintLayer* hint = findFirst<HintLayer>(runningScene());
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getMessage(), "Look under the desk.");
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"HintMovie37", "TotalHintMovie"}))
        << "the reward's call-backs ran as after a watched video";
}

TEST_F(TopMenuSpriteTest, TheOfferSaysWhetherAVideoPlaysInEveryLanguage) {
    TopMenuSprite* bar = makeBar();
    // Opens the offer under the given settings and language, keeps its text and closes it again,
    // so that no video starts and the next round can reach the hint button. Without an alert it
    // returns an empty text, which fails the comparisons instead of crashing.
    auto offer = [&](bool testAds, const char* language) {
        DesktopSettings::current() = testAds ? DesktopSettings::withTestAds() : DesktopSettings();
        tk::Device::setLanguageCode(language);
        tapNode(hintButton(bar));
        ConfirmAlertLayer* alert = openAlert();
        const std::string message = alert ? alert->getMessage() : "";
        advance(0.3);
        tapAlertButton("CLOSE");
        advance(0.3);
        return message;
    };
    EXPECT_EQ(offer(false, "en"), "A hint for where you are now is shown at once, without a video. Show it?");
    std::set<std::string> atOnce;
    for (const char* language : {"en", "ja", "zh", "ko"}) {
        SCOPED_TRACE(language);
        const std::string video = offer(true, language);
        const std::string player = offer(false, language);
        // The offer of a video names its 15 to 30 seconds, so the digits tell the two offers apart
        // in any of the languages.
        EXPECT_NE(video.find("15"), std::string::npos) << video;
        EXPECT_EQ(player.find("15"), std::string::npos) << "player mode has no video to time: " << player;
        // A set keeps equal texts once, so four entries mean four different texts.
        atOnce.insert(player);
    }
    EXPECT_EQ(atOnce.size(), 4u) << "each language has its own text";
    EXPECT_FALSE(DesktopAds::getInstance().getRewardVideo().has_value());
}

TEST_F(TopMenuSpriteTest, AVideoClosedEarlyGivesNoHint) {
    TopMenuSprite* bar = makeBar();
    tapNode(hintButton(bar));
    advance(0.3);
    tapAlertButton("OK");
    // One second into the video, which is then closed from outside instead of running to its end.
    advance(1.0);
    tk::LogCapture log;
    DesktopAds::getInstance().closeRewardVideo();
    advance(0.2);
    EXPECT_TRUE(log.contains("失敗"));
    EXPECT_EQ(findFirst<HintLayer>(runningScene()), nullptr);
}

TEST_F(TopMenuSpriteTest, TheOfferRefusedPlaysNothing) {
    TopMenuSprite* bar = makeBar();
    tapNode(hintButton(bar));
    advance(0.3);
    tapAlertButton("CLOSE");
    advance(0.3);
    EXPECT_FALSE(DesktopAds::getInstance().getRewardVideo().has_value());
    EXPECT_EQ(RewardMovieManager::getDelegate(), nullptr);
    EXPECT_EQ(openAlert(), nullptr);
}

TEST_F(TopMenuSpriteTest, WithoutAReadyVideoTheHintIsRefused) {
    // Changed after loading() ran in SetUp, so the refusal rests on what the settings say later,
    // not on what was loaded.
    DesktopSettings::current().admobRewardReady = false;
    DesktopSettings::current().adfurikunRewardReady = false;
    TopMenuSprite* bar = makeBar();
    tapNode(hintButton(bar));
    ConfirmAlertLayer* sorry = openAlert();
    ASSERT_NE(sorry, nullptr);
    EXPECT_EQ(sorry->getMessage(),
              "No video can be shown right now. Sorry for the trouble; please try again with a network "
              "connection.");
    // With no OK button there is nothing to accept, and closing is the only way out.
    EXPECT_EQ(sorry->getButtonTitles(), std::vector<std::string>{"CLOSE"});
    advance(0.3);
    tapAlertButton("CLOSE");
    advance(0.3);
    EXPECT_EQ(openAlert(), nullptr);
    EXPECT_FALSE(DesktopAds::getInstance().getRewardVideo().has_value());
}

// A video that closes after its bar is gone (the play scene left meanwhile) calls nothing.
TEST_F(TopMenuSpriteTest, TheDelegateIsClearedWhenTheBarIsDestroyed) {
    TopMenuSprite* bar = makeBar();
    tapNode(hintButton(bar));
    advance(0.3);
    tapAlertButton("OK");
    // Makes sure the video is under way and would report to this bar; otherwise the rest would
    // prove nothing.
    ASSERT_EQ(RewardMovieManager::getDelegate(), bar);
    tk::LogCapture log;
    bar->removeFromParent();
    // The bar is destroyed by the end of this frame and logs it; clearing the delegate is part of
    // that.
    frame();
    EXPECT_TRUE(log.contains("Top解放"));
    EXPECT_EQ(RewardMovieManager::getDelegate(), nullptr);
    // Runs past the video's end. The end line, logged when the bar is still there, has to be
    // missing.
    advance(DesktopSettings::current().rewardVideoSeconds + 0.5);
    EXPECT_FALSE(log.contains("動画の表示が終了しました。"));
    EXPECT_EQ(findFirst<HintLayer>(runningScene()), nullptr);
}

TEST_F(TopMenuSpriteTest, ADestroyedBarLeavesOtherListenersAlone) {
    TopMenuSprite* bar = makeBar();
    // Listens to the same events as the bar and is created while the bar still exists. If the bar
    // took down the listeners of a whole event name instead of its own, the counts below would be
    // 0.
    EventRecorder events;
    bar->removeFromParent();
    frame();
    DataManager::sharedManager()->addNewItem(1);
    DataManager::sharedManager()->setEnableFlag(100);
    DataManager::sharedManager()->foundMystery();
    EXPECT_EQ(events.count("reloadItems"), 1);
    EXPECT_EQ(events.count("foundMystery"), 1);
}

}  // namespace
