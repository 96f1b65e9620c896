/*
 * Drives the close-up of an item by simulated taps and checks what it shows, what it does to the
 * inventory and flags, and which sounds it plays. Opening goes through the room view, as in play;
 * taps are given as fractions of the close-up's frame. A tap may turn the item, exchange it,
 * combine it with the selected item or step a label lock. Solving a lock starts a timed chain, so
 * those tests advance the clock before they look at the result. Item records and their flag
 * conditions come from the fixture data.
 */
#include <string>
#include <vector>

#include "RoomTest.h"
#include "app/Director.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "puzzles/CountUpLabel.h"
#include "puzzles/PopUpSprite.h"
#include "room/AnimateLayer.h"
#include "room/StoryLayer.h"
#include "scene/Menu.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"

namespace {

// The close-up on a room view of scale 1: its 800-point frame spans x 100 to 900 and y 250 to 1050
// of the screen.
class PopUpSpriteTest : public RoomTest {
protected:
    void SetUp() override {
        RoomTest::SetUp();
        ASSERT_TRUE(openRoom(4));
    }

    // Gives the item the way a room touch does, which opens its close-up.
    PopUpSprite* open(int itemID) {
        // The item joins the inventory too, so tests that compare items() find it there.
        view_->addNewItem(itemID);
        return popUp();
    }
    // Looked up afresh at each call, so it gives null once the close-up has closed.
    PopUpSprite* popUp() const { return view_->getChildByName<PopUpSprite*>("popup"); }

    // Fractions count from the frame's lower left corner: (0.75, 0.25) is the screen point (700,
    // 450). The extra frame lets the tap take effect before the test goes on.
    void tapFrame(float fx, float fy) {
        runner_->tapAt(tk::Vec2(100.f + 800.f * fx, 250.f + 800.f * fy));
        frame();
    }
    bool shows(int itemID) const {
        return popUp() && popUp()->getItemImage()->getSpriteFrame() ==
                              tk::SpriteFrameCache::getInstance().getSpriteFrameByName(
                                  "item_" + std::to_string(itemID) + ".png");
    }
    // Needs an open close-up, unlike shows(), which answers false without one.
    bool showsFrameNamed(const std::string& name) const {
        return popUp()->getItemImage()->getSpriteFrame() ==
               tk::SpriteFrameCache::getInstance().getSpriteFrameByName(name);
    }
    std::vector<int> items() const { return DataManager::sharedManager()->getItems(); }
    bool flag(int id) const { return DataManager::sharedManager()->getEnableFlagWithFlagID(id); }
};

TEST_F(PopUpSpriteTest, OpensDimmedWithTheItemInALightFrameAndACloseButton) {
    PopUpSprite* popUp = open(1);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"p.mp3"});
    EXPECT_EQ(popUp->getLocalZOrder(), 2);
    EXPECT_EQ(popUp->getOpacity(), 100);
    EXPECT_EQ(popUp->getColor(), tk::Color3B::BLACK);
    EXPECT_EQ(popUp->getFrame()->getContentSize(), tk::Size(800.f, 800.f));
    EXPECT_EQ(popUp->getFrame()->getColor(), tk::Color3B(240, 240, 240));
    EXPECT_FLOAT_EQ(popUp->getItemImage()->getScale(), 2.f);
    EXPECT_TRUE(shows(1));
    // In frame coordinates this is the top left corner, the screen point (100, 1050).
    EXPECT_EQ(popUp->getCloseMenu()->getPosition(), tk::Vec2(0.f, 800.f));
    EXPECT_EQ(popUp->getAngle(), 0);
}

TEST_F(PopUpSpriteTest, AnglesAdvanceToTheLastImageAndStopThere) {
    open(1);
    // Drops the sound of opening, so that the next check sees only the sound of turning.
    takeEffects();
    tapFrame(0.75f, 0.25f);
    EXPECT_EQ(popUp()->getAngle(), 1);
    EXPECT_TRUE(showsFrameNamed("item_1_a.png"));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"turn.mp3"});
    tapFrame(0.75f, 0.25f);
    EXPECT_EQ(popUp()->getAngle(), 2);
    EXPECT_TRUE(showsFrameNamed("item_1_b.png"));
    EXPECT_TRUE(takeEffects().empty()) << "no sound is listed for the second angle";
    tapFrame(0.75f, 0.25f);
    EXPECT_EQ(popUp()->getAngle(), 2) << "the angles do not wrap around";
    EXPECT_TRUE(showsFrameNamed("item_1_b.png"));
}

TEST_F(PopUpSpriteTest, AChangeForTheLastAngleKeepsTheShownItemUntilItsFlagsAreSet) {
    // Flag 51 decides whether item 1 is used up by the change: without it both 1 and 4 are held
    // afterwards, with it only 4.
    for (bool flagSet : {false, true}) {
        restart();
        ASSERT_TRUE(openRoom(4));
        if (flagSet) DataManager::sharedManager()->setEnableFlag(51);
        open(1);
        tk::LogCapture log;
        // The change belongs to angle 2, so at angle 0 it is refused and logged, yet the same tap
        // turns the item to angle 1.
        tapFrame(0.5f, 0.75f);
        EXPECT_TRUE(log.contains("選択アングルが不正"));
        EXPECT_EQ(popUp()->getAngle(), 1) << "a refused tap may still turn the item";
        tapFrame(0.5f, 0.75f);
        ASSERT_EQ(popUp()->getAngle(), 2);
        // Now the angle fits and the change runs. The new item starts again at angle 0.
        tapFrame(0.5f, 0.75f);
        EXPECT_TRUE(shows(4));
        EXPECT_EQ(popUp()->getAngle(), 0);
        EXPECT_EQ(DataManager::sharedManager()->getShowingItemID(), 4);
        EXPECT_EQ(items(), (flagSet ? std::vector<int>{4} : std::vector<int>{1, 4}));
    }
}

TEST_F(PopUpSpriteTest, CombiningWithTheSelectedItemUsesItUpOnlyWhenItsFlagsAreSet) {
    for (bool flagSet : {false, true}) {
        restart();
        ASSERT_TRUE(openRoom(4));
        DataManager* data = DataManager::sharedManager();
        if (flagSet) data->setEnableFlag(52);
        data->addNewItem(2);
        open(1);
        tapFrame(0.25f, 0.25f);
        EXPECT_EQ(items(), (std::vector<int>{2, 1})) << "nothing selected: the change is refused";

        // Starts over with the same flag setting, this time with item 2 selected before the tap.
        restart();
        ASSERT_TRUE(openRoom(4));
        data = DataManager::sharedManager();
        if (flagSet) data->setEnableFlag(52);
        data->addNewItem(2);
        open(1);
        data->setSelectedItemID(2);
        takeEffects();
        tapFrame(0.25f, 0.25f);
        // Item 1, the one in the close-up, is replaced in both passes. Flag 52 decides only about
        // the selected item 2.
        EXPECT_EQ(items(), (flagSet ? std::vector<int>{3} : std::vector<int>{2, 3}));
        EXPECT_EQ(data->getSelectedItemID(), 0);
        EXPECT_TRUE(flag(50));
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"p.mp3"});
        EXPECT_TRUE(shows(3));
        EXPECT_EQ(popUp()->getLabels().size(), 3u)
            << "the labels of the new item, without the one needing flag 54";
        EXPECT_EQ(popUp()->getLabels()[0]->getParent(), popUp()->getItemImage());
    }
}

TEST_F(PopUpSpriteTest, ALabelLockOfTheCloseUpGoesOnWhenSolved) {
    open(3);
    takeEffects();
    tapFrame(0.1f, 0.25f);
    // The labels started at 010, and the tap stepped the first one to 1. The buffer is made from
    // the labels' digits.
    EXPECT_EQ(DataManager::sharedManager()->getPasscode(), "110");
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"tick.mp3"});
    EXPECT_EQ(temporaryFlag("label_1_3_0"), 1) << "close-up labels are remembered per item";

    tk::LogCapture log;
    // The second step makes the buffer 210, which is the answer.
    tapFrame(0.1f, 0.25f);
    EXPECT_TRUE(log.contains("正解"));
    // The flag waits in this queue and is set later in the chain, not at the moment of solving.
    EXPECT_EQ(popUp()->getPendingFlagIDs(), std::vector<int>{53});
    tapFrame(0.9f, 0.9f);  // the disable layer takes it
    // The item has not changed after 0.6 seconds but has after 0.8. The blocked tap adds no sound
    // in between.
    advance(0.6);
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"tick.mp3", "ok.mp3"}));
    EXPECT_TRUE(shows(3));
    advance(0.2);
    EXPECT_TRUE(shows(5));
    EXPECT_EQ(items(), std::vector<int>{5});
    EXPECT_TRUE(flag(53));
}

TEST_F(PopUpSpriteTest, ALabelKeyPastTheLabelsStepsNothingButStillCompares) {
    open(3);
    takeEffects();
    // Puts part of the answer into the buffer by hand. As the key names no label, the buffer is
    // not rebuilt from the labels and stays 21.
    DataManager::sharedManager()->appendPasscode("21");
    tk::LogCapture log;
    tapFrame(0.6f, 0.25f);
    EXPECT_TRUE(log.contains("names no label"));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"tick.mp3"});
    EXPECT_EQ(DataManager::sharedManager()->getPasscode(), "21");
    EXPECT_EQ(popUp()->getLabels()[0]->getString(), "0");
    // Completes 210, so the next tap solves the lock although no label has moved.
    DataManager::sharedManager()->appendPasscode("0");
    tapFrame(0.6f, 0.25f);
    advance(0.8);
    EXPECT_TRUE(shows(5)) << "the unchanged buffer now holds the answer";
}

TEST_F(PopUpSpriteTest, RemoveAfterUseTakesTheNewItemAwayAndCloses) {
    open(3);
    tapFrame(0.5f, 0.75f);
    EXPECT_EQ(popUp(), nullptr);
    EXPECT_TRUE(items().empty()) << "item 3 became item 9, which is used up";
    EXPECT_EQ(DataManager::sharedManager()->getShowingItemID(), 0);
    // Runs one more frame with the close-up already gone.
    frame();
}

TEST_F(PopUpSpriteTest, AChangeThatGivesNoItemChangesNothing) {
    open(8);
    tk::LogCapture log;
    tapFrame(0.5f, 0.5f);
    EXPECT_TRUE(log.contains("gives no item"));
    // The change is refused before its flag is set, so no half of it remains.
    EXPECT_FALSE(flag(56));
    EXPECT_EQ(items(), std::vector<int>{8});
    EXPECT_TRUE(shows(8));
}

TEST_F(PopUpSpriteTest, TouchesOutsideTheFrameAreTakenBelowTheTopBarOnly) {
    open(1);
    int reachedBelow = 0;
    auto* below = tk::EventListenerTouchOneByOne::create();
    below->onTouchBegan = [&reachedBelow](tk::Touch*, tk::Event*) {
        ++reachedBelow;
        return false;
    };
    // A positive fixed priority comes after the scene graph listeners, so this one counts only
    // touches that the close-up lets through.
    tk::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(below, 1);
    runner_->tapAt(tk::Vec2(500.f, 150.f));
    EXPECT_EQ(reachedBelow, 0) << "below the frame the close-up takes the touch";
    EXPECT_EQ(popUp()->getAngle(), 0);
    // The frame ends at y 1050; this point lies above it, in the top bar.
    runner_->tapAt(tk::Vec2(500.f, 1300.f));
    EXPECT_EQ(reachedBelow, 1) << "the top bar's boxes stay usable";
    // The callback refers to a local counter, so the listener must be gone before the test
    // returns.
    tk::Director::getInstance()->getEventDispatcher()->removeEventListener(below);
}

TEST_F(PopUpSpriteTest, TheCloseButtonClosesAndKeepsTheSelection) {
    DataManager* data = DataManager::sharedManager();
    data->addNewItem(2);
    open(1);
    data->setSelectedItemID(2);
    runner_->tapAt(tk::Vec2(110.f, 1040.f));
    frame();
    EXPECT_EQ(popUp(), nullptr);
    EXPECT_EQ(data->getShowingItemID(), 0);
    EXPECT_EQ(data->getSelectedItemID(), 2);
    EXPECT_EQ(items(), (std::vector<int>{2, 1}));
}

TEST_F(PopUpSpriteTest, TheChainHidesTheCloseButtonWhileItsOverlaysRun) {
    open(6);
    tapFrame(0.5f, 0.5f);
    // Long enough for the chain to get past its first wait and start the overlays.
    advance(0.8);
    EXPECT_EQ(popUp()->getCloseMenu()->getOpacity(), 0);
    bool animating = false;
    // Searches the scene's direct children, since the animation is added there and not under the
    // close-up.
    for (tk::Node* child : scene_->getChildren()) animating |= dynamic_cast<AnimateLayer*>(child) != nullptr;
    EXPECT_TRUE(animating) << "the animation covers the whole room: it is not on the close-up";
    // The animation has to finish before the story can be tapped through; only then does item 5
    // appear.
    advance(3.0);
    tapThroughStory(1);
    EXPECT_TRUE(shows(5));
    EXPECT_EQ(popUp()->getCloseMenu()->getOpacity(), 255);
    EXPECT_TRUE(popUp()->getPendingFlagIDs().empty()) << "an answer without a flag queues nothing";
}

}  // namespace
