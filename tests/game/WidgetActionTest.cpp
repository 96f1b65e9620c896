/*
 * Drives the puzzle widgets of a room view with key strings such as "switch_0" and checks what
 * follows. Each key goes to manageCustomAction with a call-back from a Chain, which is called only
 * when the tap's sequence may go on. In between, widgets write their states into the shared
 * passcode buffer, block the view with layers while they move, and play sounds. Time passes only
 * through advance, so the waits decide whether a call-back has come yet. The flag of a solved
 * group is set in a later step, manageDataByTouch, which the tests call themselves where no real
 * touch does it.
 */
#include <string>
#include <vector>

#include "RoomTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "puzzles/CountUpLabel.h"
#include "puzzles/DragableSprite.h"
#include "puzzles/OrderSprite.h"
#include "puzzles/RotateSprite.h"
#include "puzzles/SliderSprite.h"
#include "puzzles/SwitchSprite.h"

namespace {

class WidgetActionTest : public RoomTest {
protected:
    // Runs the keys one after another, each given `seconds` to finish; returns the call-backs.
    int run(const std::vector<std::string>& keys, double seconds = 0.1) {
        // One chain counts for all the keys, and a key that does not call back does not stop the
        // next one. A call-back that comes after the last wait is missing from the result, so
        // tests that expect one pass a longer time than the default 0.1.
        Chain chain;
        for (const std::string& key : keys) {
            view_->manageCustomAction(key, chain.next());
            advance(seconds);
        }
        return chain.calls();
    }
    std::string buffer() const { return DataManager::sharedManager()->getPasscode(); }
    bool flag(int id) const { return DataManager::sharedManager()->getEnableFlagWithFlagID(id); }
};

TEST_F(WidgetActionTest, SwitchesFormTheirStatesIntoTheCodeAndASolvedGroupLetsTheChainOn) {
    ASSERT_TRUE(openRoom(101));
    ASSERT_EQ(view_->getSwitches().size(), 3u);
    EXPECT_EQ(run({"switch_0"}), 0);
    // Each digit is the state of one switch, in list order: after one tap on switch 0 the states
    // 1, 0 and 0 give "100".
    EXPECT_EQ(buffer(), "100");
    EXPECT_EQ(run({"switch_1"}), 0);
    EXPECT_EQ(disableLayers(), 1u) << "the fading switch blocks the view";
    // The 0.1 seconds of run end in the middle of the fade, so the block is still there; another
    // half second sees it out.
    advance(0.5);
    EXPECT_EQ(buffer(), "110");
    EXPECT_EQ(disableLayers(), 0u);

    Chain chain;
    view_->manageCustomAction("switch_1", chain.next());
    // The answer "120" is in the buffer after 0.6 seconds, but the call-back comes later, within
    // the next half second.
    advance(0.6);
    EXPECT_EQ(buffer(), "120");
    EXPECT_EQ(chain.calls(), 0);
    advance(0.5);
    EXPECT_EQ(chain.calls(), 1);
    EXPECT_EQ(disableLayers(), 0u);
    EXPECT_FALSE(flag(21));
    // Letting the chain on does not set flag 21 by itself, as the check before shows.
    view_->manageDataByTouch({});
    EXPECT_TRUE(flag(21)) << "the solved group's flag is set by the data step";
}

TEST_F(WidgetActionTest, SwitchKeysThatNameNoSwitchOrADisabledGroupEndTheTapQuietly) {
    ASSERT_TRUE(openRoom(101));
    tk::LogCapture log;
    // Three kinds of bad key: an index past the three switches, no number at all, and a number of
    // twenty digits that does not fit into 64 bits. None of them may throw, call back or leave a
    // layer behind.
    EXPECT_EQ(run({"switch_3", "switch_", "switch_99999999999999999999"}), 0);
    EXPECT_TRUE(log.contains("\"switch_3\" names no switch"));
    EXPECT_EQ(disableLayers(), 0u);
    // Flag 39 disables this group: the key then neither turns the switch nor plays a sound.
    DataManager::sharedManager()->setEnableFlag(39);
    EXPECT_EQ(run({"switch_0"}), 0);
    EXPECT_EQ(view_->getSwitches()[0]->getIndex(), 0);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(WidgetActionTest, WithUseOrderTheCodeIsTheOrderOfThePresses) {
    ASSERT_TRUE(openRoom(102));
    // Here the digit added is the number of the pressed switch, so pressing 1, 1 and 0 gives
    // "110".
    EXPECT_EQ(run({"switch_1", "switch_1", "switch_0"}), 0);
    EXPECT_EQ(buffer(), "110") << "a wrong sequence keeps growing";
    // Rebuilding the sprites empties the buffer. Without that the right presses 2, 0, 1 would be
    // added behind the wrong ones and give "110201".
    view_->reloadSprite(false, ReplaceType::None);
    EXPECT_EQ(buffer(), "");
    EXPECT_EQ(run({"switch_2", "switch_0", "switch_1"}, 0.6), 1);
}

TEST_F(WidgetActionTest, ADisabledSwitchIsLeftOutOfTheCodeAndNeededFlagsGuardTheAnswer) {
    ASSERT_TRUE(openRoom(103));
    tk::LogCapture log;
    EXPECT_EQ(run({"switch_0"}), 0);
    // Switch 0 turns although flag 13 is not set yet; the missing flag only keeps the answer from
    // being accepted, which the log line shows.
    EXPECT_EQ(buffer(), "1000") << "four of five switches: the one that needs flag 12 is out";
    EXPECT_TRUE(log.contains("switch::必要フラグ不足"));
    EXPECT_EQ(run({"switch_2"}), 0) << "a switch of count 0";
    EXPECT_TRUE(log.contains("switch 2 has no states"));
    EXPECT_EQ(disableLayers(), 0u);

    DataManager::sharedManager()->setEnableFlag(13);
    // The keys keep counting all five switches while the code has four digits, so switches 3 and 4
    // fill the last two places and "1000" becomes "1011".
    EXPECT_EQ(run({"switch_3", "switch_4"}, 0.6), 1);
    EXPECT_EQ(buffer(), "1011");
}

TEST_F(WidgetActionTest, OrderPlacesTakeAnItemLiftSwapAndAnswer) {
    ASSERT_TRUE(openRoom(105));
    DataManager* data = DataManager::sharedManager();
    data->addNewItem(7);
    // With item 7 selected, a tap on place 2 puts it there: the code gets its third digit, flag 26
    // is set and the item leaves the player's items.
    data->setSelectedItemID(7);
    const auto& slots = view_->getOrders();
    ASSERT_EQ(slots.size(), 3u);

    EXPECT_EQ(run({"order_2"}), 0);
    EXPECT_EQ(buffer(), "213");
    EXPECT_TRUE(flag(26));
    EXPECT_FALSE(data->findItemWithItemID(7));

    EXPECT_EQ(run({"order_0"}), 0);
    EXPECT_TRUE(slots[0]->getIsSelected());
    EXPECT_EQ(run({"order_0"}), 0);
    EXPECT_FALSE(slots[0]->getIsSelected()) << "a second tap puts it back";

    Chain chain;
    view_->manageCustomAction("order_0", chain.next());
    // The first key lifts place 0 and the second swaps it with place 1, which turns "213" into
    // "123". The buffer changes at once, while the one call-back needs time to pass.
    view_->manageCustomAction("order_1", chain.next());
    EXPECT_EQ(buffer(), "123");
    EXPECT_FALSE(slots[0]->getIsSelected());
    advance(0.6);
    EXPECT_EQ(chain.calls(), 1);
    EXPECT_EQ(takeEffects().back(), "ok.mp3");
    view_->manageDataByTouch({});
    EXPECT_TRUE(flag(27));
}

TEST_F(WidgetActionTest, OrderKeysPastTheListOrADisabledGroupDoNothing) {
    ASSERT_TRUE(openRoom(105));
    tk::LogCapture log;
    EXPECT_EQ(run({"order_3"}), 0);
    EXPECT_TRUE(log.contains("\"order_3\" names no order place"));
    // Flag 28 disables the group, so the tap does not lift the piece.
    DataManager::sharedManager()->setEnableFlag(28);
    EXPECT_EQ(run({"order_0"}), 0);
    EXPECT_FALSE(view_->getOrders()[0]->getIsSelected());

    ASSERT_TRUE(openRoom(4));
    EXPECT_EQ(run({"order_0"}), 0) << "a back without places";
}

TEST_F(WidgetActionTest, SlidersAnswerWithTheirStops) {
    ASSERT_TRUE(openRoom(110));
    Chain chain;
    // A slider's digit is the index of its stop. Slider 0 goes from 0 to 1 and then to 2, slider 1
    // goes to 1, and so the buffer runs from "100" to "210".
    view_->manageCustomAction("slider_0", chain.next());
    EXPECT_EQ(disableLayers(), 1u) << "the view is blocked while the slider moves";
    advance(0.35);
    EXPECT_EQ(disableLayers(), 0u);
    EXPECT_EQ(buffer(), "100");
    EXPECT_EQ(run({"slider_0"}, 0.35), 0);
    EXPECT_EQ(run({"slider_1"}, 0.35), 0);
    EXPECT_EQ(buffer(), "210");
    advance(0.6);
    EXPECT_EQ(takeEffects().back(), "ok.mp3");
    view_->manageDataByTouch({});
    EXPECT_TRUE(flag(32));
}

TEST_F(WidgetActionTest, SliderKeysWithoutAStopToGoToEndTheTapQuietly) {
    ASSERT_TRUE(openRoom(110));
    tk::LogCapture log;
    // Slider 2 exists but has no stops, while slider 3 is past the list. Both must end without the
    // block that a moving slider puts up.
    EXPECT_EQ(run({"slider_2", "slider_3"}, 0.5), 0);
    EXPECT_TRUE(log.contains("slider 2 has no positions"));
    EXPECT_TRUE(log.contains("\"slider_3\" names no slider"));
    EXPECT_EQ(disableLayers(), 0u);
}

TEST_F(WidgetActionTest, ASliderGroupWithoutAnAnswerMovesButNeverGoesOn) {
    ASSERT_TRUE(openRoom(111));
    EXPECT_EQ(run({"slider_0"}, 0.6), 0);
    // The move is still remembered under the back and the slider's index, although there is no
    // code to compare and the buffer stays empty.
    EXPECT_EQ(temporaryFlag("slide_111_0"), 1);
    EXPECT_EQ(buffer(), "");
}

TEST_F(WidgetActionTest, ARotateTurnAlwaysLetsTheChainOnAfterItsTurnBack) {
    ASSERT_TRUE(openRoom(120));
    ASSERT_EQ(view_->getRotates().size(), 3u) << "the part that needs flag 5 is not made";
    Chain chain;
    view_->manageCustomAction("rotate_1", chain.next());
    // The turn and the turn back together take between 1.4 and 1.55 seconds, and the view stays
    // blocked until the part is back.
    advance(1.4);
    EXPECT_EQ(chain.calls(), 0);
    EXPECT_EQ(disableLayers(), 1u);
    advance(0.15);
    EXPECT_EQ(chain.calls(), 1);
    EXPECT_EQ(disableLayers(), 0u);

    tk::LogCapture log;
    EXPECT_EQ(run({"rotate_3"}, 1.1), 0);
    EXPECT_TRUE(log.contains("\"rotate_3\" names no rotating part"));
}

TEST_F(WidgetActionTest, DroppingThePiece) {
    struct Case {
        int back;
        std::vector<int> flags;
        tk::Vec2 drop;
        bool solved;
    };
    // On back 130 the limit lies between x 120, which is still accepted, and x 121, which is not.
    // Back 131 accepts the same drop only with flag 7.
    const Case cases[] = {
        {130, {}, {110.f, 50.f}, true},  {130, {}, {120.f, 60.f}, true},  {130, {}, {121.f, 50.f}, false},
        {131, {}, {110.f, 50.f}, false}, {131, {7}, {110.f, 50.f}, true},
    };
    for (const Case& c : cases) {
        restart();
        // The flags are set before the room is opened, so its view is built with them in place.
        for (int id : c.flags) DataManager::sharedManager()->setEnableFlag(id);
        ASSERT_TRUE(openRoom(c.back));
        // Drops the sounds heard so far, so that the list compared below holds only those of the
        // drop.
        takeEffects();
        DragableSprite* piece = view_->getDrags().front();
        // The piece is placed by hand, without a touch, because the "drag" key judges the place
        // where it lies.
        piece->setPosition(c.drop);
        Chain chain;
        view_->manageCustomAction("drag", chain.next());
        advance(0.9);
        EXPECT_EQ(chain.calls(), 0);
        advance(0.2);
        EXPECT_EQ(chain.calls(), c.solved ? 1 : 0) << c.back << " " << c.drop.x;
        EXPECT_EQ(takeEffects(),
                  c.solved ? std::vector<std::string>{"drop.mp3"} : std::vector<std::string>{});
        if (!c.solved) {
            // A missed drop sends the piece back to its start without a sound.
            EXPECT_EQ(piece->getPosition(), piece->getDefaultPos());
        } else if (c.back == 130) {
            EXPECT_EQ(piece->getParent(), nullptr) << "the goal picture replaces the piece";
            EXPECT_TRUE(showsFrame(view_, "box_goal.png"));
        } else {
            EXPECT_EQ(piece->getPosition(), c.drop) << "without a goal picture the piece stays";
        }
    }
}

TEST_F(WidgetActionTest, DraggingThePieceWithAFingerAndDroppingItIntoTheGoal) {
    ASSERT_TRUE(openRoom(130));
    DragableSprite* piece = view_->getDrags().front();
    runner_->touchDownAt(onScreen({200.f, 500.f}));
    runner_->touchMoveAt(onScreen({200.f, 500.f}));
    EXPECT_EQ(piece->getPosition(), tk::Vec2(50.f, 100.f))
        << "a tenth of the view higher, held by the top border";
    // Far outside, the piece stops at the right and bottom borders, x 150 and y 0.
    runner_->touchMoveAt(onScreen({900.f, 0.f}));
    EXPECT_EQ(piece->getPosition(), tk::Vec2(150.f, 0.f));
    // Being held at a border does not shift the piece under the finger: the finger is 60 to the
    // right of its start at 200, so x is 50 + 60 = 110.
    runner_->touchMoveAt(onScreen({260.f, 400.f}));
    EXPECT_EQ(piece->getPosition(), tk::Vec2(110.f, 60.f));
    runner_->touchUpAt(onScreen({260.f, 400.f}));
    // No call of manageDataByTouch is needed here, since letting go of the piece runs the whole
    // tap, including the data step that sets flag 90.
    advance(1.1);
    EXPECT_TRUE(DataManager::sharedManager()->getEnableFlagWithFlagID(90));
}

TEST_F(WidgetActionTest, LabelsStepByTheLastDigitOfTheKeyAndAnswerTogether) {
    ASSERT_TRUE(openRoom(140));
    const auto& labels = view_->getLabels();
    ASSERT_EQ(labels.size(), 4u);
    EXPECT_EQ(run({"label12"}), 0);
    EXPECT_EQ(labels[2]->getString(), "7") << "only the last digit counts";
    EXPECT_EQ(buffer(), "0070");
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"tick.mp3"});

    run({"label_2"});
    for (int i = 0; i < 4; ++i) run({"label_0"});
    // The labels now read 4, 7, 1 and 0; one more step of the last one completes "4711".
    for (int i = 0; i < 7; ++i) run({"label_1"});
    EXPECT_EQ(buffer(), "4710");
    Chain chain;
    view_->manageCustomAction("label_3", chain.next());
    advance(0.6);
    EXPECT_EQ(chain.calls(), 1);
    view_->manageDataByTouch({});
    EXPECT_TRUE(flag(41));
}

TEST_F(WidgetActionTest, LabelKeysPastTheListStillCompareAndAGuardedGroupStops) {
    ASSERT_TRUE(openRoom(140));
    tk::LogCapture log;
    // The answer is written straight into the buffer, so the comparison can succeed without any
    // label having stepped.
    DataManager::sharedManager()->appendPasscode("4711");
    EXPECT_EQ(run({"label_7"}, 0.6), 1) << "no label steps, the buffer is compared as it is";
    EXPECT_TRUE(log.contains("\"label_7\" names no label"));
    // Flag 42 disables the group, and then the key neither steps label 0 nor compares the buffer.
    DataManager::sharedManager()->setEnableFlag(42);
    EXPECT_EQ(run({"label_0"}, 0.6), 0);
    EXPECT_EQ(view_->getLabels()[0]->getString(), "0");

    ASSERT_TRUE(openRoom(141));
    EXPECT_EQ(view_->getLabels().size(), 4u) << "the one that needs flag 45 is not made";
    EXPECT_EQ(view_->getLabels()[1]->getLocalZOrder(), 3);
    EXPECT_EQ(run({"label_0"}), 0);
    EXPECT_TRUE(log.contains("label::必要フラグ不足"));
}

TEST_F(WidgetActionTest, RememberedWidgetsComeBackAfterLeavingAndReenteringTheView) {
    ASSERT_TRUE(openRoom(101));
    run({"switch_0", "switch_0"});
    moveTo(140);
    run({"label_0", "label_0", "label_0", "label_1"});
    moveTo(110);
    run({"slider_1"}, 0.4);
    moveTo(105);
    run({"order_0", "order_1"});
    // The widgets are left behind for a back of its own, so the values below come from what was
    // stored and not from a view still showing them.
    moveTo(4);

    EXPECT_EQ(temporaryFlag("switch_dial_0"), 2);
    EXPECT_EQ(temporaryFlag("label_0_140_0"), 3);
    // Label 1 was stepped but keeps no memory, so nothing was stored and the helper answers -1.
    EXPECT_EQ(temporaryFlag("label_0_140_1"), -1);
    EXPECT_EQ(temporaryFlag("slide_110_1"), 1);
    EXPECT_EQ(temporaryFlag("order_slot_0"), 1);
    EXPECT_EQ(temporaryFlag("order_slot_1"), 2);

    moveTo(101);
    EXPECT_EQ(view_->getSwitches()[0]->getIndex(), 2);
    EXPECT_EQ(view_->getSwitches()[1]->getIndex(), 0);
    moveTo(140);
    EXPECT_EQ(view_->getLabels()[0]->getString(), "3");
    EXPECT_EQ(view_->getLabels()[1]->getString(), "0") << "without memory a visit starts from the first text";
    moveTo(110);
    EXPECT_EQ(view_->getSliders()[1]->getPosIndex(), 1);
    moveTo(105);
    EXPECT_EQ(view_->getOrders()[0]->getIndex(), 1);
    EXPECT_EQ(view_->getOrders()[1]->getIndex(), 2);
    EXPECT_FALSE(view_->getOrders()[0]->getIsSelected());
}

}  // namespace
