/*
 * Drives the room view's custom actions, either by calling manageCustomAction with a key or by
 * tapping the room, and watches what follows: call-backs, sounds, flags, dialogs and scene
 * changes. An action that lets the chain go on calls its call-back, and one that ends the chain
 * does not, so a Chain's count tells the two apart. Keypad tests share the passcode buffer in
 * DataManager, which carries over from one press to the next. Most effects are timed, so the
 * checks depend on how far the clock was advanced.
 */
#include <string>
#include <vector>

#include "RoomTest.h"
#include "Utils/bridges/AlertBridge.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "app/Director.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "room/StoryLayer.h"
#include "scene/Scene.h"

namespace {

class CustomActionTest : public RoomTest {
protected:
    // Presses keys of the keypad through the action, one every 0.15 s; returns the call-backs made
    // until a second after the last.
    int press(const std::string& keys) {
        // The count starts afresh with each press, while the passcode buffer does not: what an
        // earlier press left there still counts towards the code.
        Chain chain;
        for (char key : keys) {
            view_->manageCustomAction(std::string("input_") + key, chain.next());
            advance(0.15);
        }
        // The last second outlasts the half-second wait of a solved keypad, so its call-back is
        // counted before the chain goes out of scope.
        advance(1.0);
        return chain.calls();
    }
    std::string buffer() const { return DataManager::sharedManager()->getPasscode(); }
};

TEST_F(CustomActionTest, AnEmptyKeyGoesOnAndAnUnknownOneEndsTheChain) {
    ASSERT_TRUE(openRoom(4));
    Chain chain;
    view_->manageCustomAction("", chain.next());
    EXPECT_EQ(chain.calls(), 1);
    tk::LogCapture log;
    // This key starts with "input" but not with "input_", so it must not be taken for a keypad
    // key.
    view_->manageCustomAction("inputs_are_keys_but_this_is_not_an_action_nor_a_typo", chain.next());
    view_->manageCustomAction("teleport", chain.next());
    advance(1.0);
    // The single call is still the one from the empty key; neither unknown key added to it.
    EXPECT_EQ(chain.calls(), 1);
    EXPECT_TRUE(log.contains("custom action \"teleport\" is not known"));
}

TEST_F(CustomActionTest, AKeypadComparesOnceTheCodeHasTheAnswersLength) {
    ASSERT_TRUE(openRoom(100));
    EXPECT_EQ(press("123"), 0);
    EXPECT_EQ(buffer(), "123");
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"key.mp3", "key.mp3", "key.mp3"}));

    Chain chain;
    view_->manageCustomAction("input_4", chain.next());
    EXPECT_TRUE(showsFrame(view_, "key_4.png")) << "the key's picture flashes";
    // One layer blocks touches from the key press on, through the flash and the wait that follows,
    // until the call-back is made.
    EXPECT_EQ(disableLayers(), 1u);
    advance(0.15);
    EXPECT_FALSE(showsFrame(view_, "key_4.png"));
    // The three earlier keys were already taken from the list, so this holds the fourth key's
    // sound and then the success sound, which comes once the flash is over.
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"key.mp3", "ok.mp3"}));
    EXPECT_EQ(chain.calls(), 0) << "the solved keypad waits half a second";
    EXPECT_EQ(disableLayers(), 1u);
    advance(0.5);
    EXPECT_EQ(chain.calls(), 1);
    EXPECT_EQ(disableLayers(), 0u);
}

TEST_F(CustomActionTest, AWrongCodeOfFullLengthRebuildsTheViewAndEmptiesTheBuffer) {
    ASSERT_TRUE(openRoom(100));
    EXPECT_EQ(press("1235"), 0);
    EXPECT_EQ(buffer(), "");
    // The wrong code left the buffer empty. Had "1235" stayed in it, these four keys could not
    // form the answer.
    EXPECT_EQ(press("1234"), 1) << "a fresh try after the rebuild";
}

TEST_F(CustomActionTest, AKeypadTakesNoMoreThanItsMaximumLength) {
    ASSERT_TRUE(openRoom(107));
    EXPECT_EQ(press("1234"), 0);
    // A comparison would show either way: success as a call-back, failure as an emptied buffer.
    // Neither happens.
    EXPECT_EQ(buffer(), "123")
        << "the fourth key does not go in, and the shorter code is no full-length code";
    EXPECT_EQ(press("4"), 0);
    EXPECT_EQ(buffer(), "123");
}

TEST_F(CustomActionTest, ASolvedKeypadStillTypesButNeverComparesAgain) {
    ASSERT_TRUE(openRoom(100));
    // Flag 19 marks this keypad as solved, so the right code brings neither "ok.mp3" nor a
    // call-back.
    DataManager::sharedManager()->setEnableFlag(19);
    EXPECT_EQ(press("1234"), 0);
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"key.mp3", "key.mp3", "key.mp3", "key.mp3"}));
    // A solved keypad keeps what was typed, so the first code has to be cleared by hand before the
    // second.
    DataManager::sharedManager()->resetPasscode();
    EXPECT_EQ(press("1235"), 0);
    EXPECT_EQ(buffer(), "1235") << "no rebuild either";
}

TEST_F(CustomActionTest, AKeypadCodeCountsOnlyWithItsNeededFlags) {
    ASSERT_TRUE(openRoom(108));
    EXPECT_EQ(press("12"), 0);
    EXPECT_EQ(buffer(), "") << "the right code without the flag is a wrong code of full length";
    DataManager::sharedManager()->setEnableFlag(18);
    // The same two keys now succeed, because the failed try emptied the buffer and flag 18 is set.
    EXPECT_EQ(press("12"), 1);
}

TEST_F(CustomActionTest, TappingTheKeysOfTheRoomSetsTheAnswerFlagThroughTheDataStep) {
    ASSERT_TRUE(openRoom(100));
    DataManager* data = DataManager::sharedManager();
    for (float x : {100.f, 300.f, 500.f}) {
        tapView(tk::Vec2(x, 500.f));
        // The pause outlasts the 0.15 s flash, during which a layer would block the next tap.
        advance(0.2);
    }
    EXPECT_FALSE(data->getEnableFlagWithFlagID(90)) << "an unsolved keypad ends the chain";
    tapView(tk::Vec2(700.f, 500.f));
    // The fourth key needs 0.15 s of flash and 0.5 s of wait, 0.65 s in all. At 0.3 s flag 20 is
    // still off; at 0.7 s it is on, and the next action has set flag 90.
    advance(0.3);
    EXPECT_FALSE(data->getEnableFlagWithFlagID(20));
    advance(0.4);
    EXPECT_TRUE(data->getEnableFlagWithFlagID(20));
    EXPECT_TRUE(data->getEnableFlagWithFlagID(90));
}

TEST_F(CustomActionTest, AHouseKeyShowsItsAlertAndEndsTheChain) {
    ASSERT_TRUE(openRoom(4));
    DesktopDialogs& dialogs = DesktopDialogs::getInstance();
    tapView(tk::Vec2(100.f, 100.f));
    advance(2.0);
    EXPECT_EQ(native_plugin::AlertBridge::getDelegate(), view_);
    ASSERT_NE(dialogs.getTopDialog(), nullptr);
    EXPECT_EQ(dialogs.getTopDialog()->title, "*PR*");
    EXPECT_NE(dialogs.getTopDialog()->message.find("Rooftop Garden"), std::string::npos);
    EXPECT_EQ(dialogs.getTopDialog()->buttons, (std::vector<std::string>{"Yes", "No"}));
    EXPECT_FALSE(DataManager::sharedManager()->getEnableFlagWithFlagID(90));
    for (tk::Node* child : scene_->getChildren()) {
        EXPECT_EQ(dynamic_cast<StoryLayer*>(child), nullptr) << "the second action never runs";
    }

    // Answers are button indexes: 1 is "No" and opens nothing, 0 is "Yes" and opens the page. The
    // first answer closes the dialog, so the action is run again before the second.
    dialogs.answer(1);
    EXPECT_TRUE(openedURLs_.empty());
    view_->manageCustomAction("house_1", nullptr);
    dialogs.answer(0);
    EXPECT_EQ(openedURLs_, std::vector<std::string>{"https://tamarku.example.com/games/rooftop-garden"});

    Chain chain;
    view_->manageCustomAction("house_3", chain.next());
    view_->manageCustomAction("house", chain.next());
    EXPECT_EQ(dialogs.getTopDialog(), nullptr);
    // A house key ends the chain even when it has no alert to show.
    EXPECT_EQ(chain.calls(), 0);
}

TEST_F(CustomActionTest, AnAlertAnsweredAfterItsViewIsGoneReachesNobody) {
    ASSERT_TRUE(openRoom(4));
    view_->manageCustomAction("house_0", nullptr);
    ASSERT_EQ(native_plugin::AlertBridge::getDelegate(), view_);
    view_->removeFromParent();
    // The fixture's pointer is cleared too, so nothing can reach the view through it once it is
    // released.
    view_ = nullptr;
    frame();  // the pool lets the view go
    EXPECT_EQ(native_plugin::AlertBridge::getDelegate(), nullptr);
    // "Yes" is the answer that opens a page when a view is listening, so an empty list shows that
    // it reached none.
    DesktopDialogs::getInstance().answer(0);
    EXPECT_TRUE(openedURLs_.empty());
}

TEST_F(CustomActionTest, EntrySounds) {
    DataManager* data = DataManager::sharedManager();
    ASSERT_TRUE(openRoom(151));
    EXPECT_TRUE(takeEffects().empty()) << "a back with a flag sound never plays its plain one";
    data->setEnableFlag(60);
    // Entering the same back again is what plays the sound. The reload further down rebuilds the
    // picture without entering, so it stays silent.
    moveTo(151);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"flagged.mp3"});
    view_->reloadSprite(false, ReplaceType::None);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(CustomActionTest, TheClearBackPlaysTheEndingOnlyWithBothFlagsOutsideTheMinigame) {
    DataManager* data = DataManager::sharedManager();
    data->setEnableFlag(37);
    tk::Scene* room = tk::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(openRoom(150));
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"door.mp3"});
    EXPECT_EQ(scene_->getChildrenCount(), 2u) << "no story without flag 38";

    writeContent("minigame.plist", plistText("<dict><key>startFlagID</key><integer>80</integer></dict>"));
    restart();
    // The minigame's content is read after a restart, and the manager is fetched anew rather than
    // used through the old pointer.
    data = DataManager::sharedManager();
    // Flags 37 and 38 would start the ending; flag 80, the start flag written above, is what holds
    // it back.
    for (int flag : {37, 38, 80}) data->setEnableFlag(flag);
    ASSERT_TRUE(openRoom(150));
    advance(30);
    EXPECT_EQ(tk::Director::getInstance()->getRunningScene(), room) << "no ending while the minigame runs";
}

TEST_F(CustomActionTest, TheEndingReachesTheClearSceneAfterItsStories) {
    DataManager* data = DataManager::sharedManager();
    data->setEnableFlag(37);
    data->setEnableFlag(38);
    tk::Scene* room = tk::Director::getInstance()->getRunningScene();
    ASSERT_TRUE(openRoom(150));
    // Drops the sounds of entering the room, so the later list holds only those of the ending.
    takeEffects();
    tapThroughStory(2);
    EXPECT_EQ(audio_->getBackgroundMusicVolume(), 0.3f);
    EXPECT_TRUE(audio_->isBackgroundMusicPlaying());
    EXPECT_EQ(disableLayers(), 1u);
    EXPECT_TRUE(showsFrame(view_, "ending_3.png"));
    EXPECT_EQ(view_->getChildByName("disableLayer")->getLocalZOrder(), 999);

    advance(12.5);
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"keyboard_1.mp3", "keyboard_1.mp3", "keyboard_1.mp3",
                                                       "pig.mp3", "pig_1.mp3", "pig_1.mp3"}));
    tapThroughStory(3);
    EXPECT_TRUE(tk::Director::getInstance()->isInTransition());
    advance(8.5);
    // During a transition the running scene is the transition itself, which also differs from the
    // room. Checking that it has ended makes the next comparison mean that a new scene was
    // reached.
    EXPECT_FALSE(tk::Director::getInstance()->isInTransition());
    EXPECT_NE(tk::Director::getInstance()->getRunningScene(), room);
}

}  // namespace
