// The gate of the room view: which touch record a tap reaches and what a refusal does.
#include <gtest/gtest.h>

#include <functional>

#include "RoomHost.h"
#include "RoomViewTest.h"
#include "app/Director.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/SettingDataManager.h"
#include "events/EventCustom.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerCustom.h"
#include "puzzles/DragableSprite.h"
#include "room/MainSprite.h"
#include "room/StoryLayer.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/ParticleSystem.h"

namespace {

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;
using Names = std::vector<std::string>;

// A tap's path is read from its traces: the flag a record sets tells which chain ran, and "no.mp3"
// tells that a refusal gave feedback. Several tests use the records of back 205, where records
// overlap at some points.
class RoomViewGateTest : public RoomViewTest {
protected:
    // A record over the whole view that sets flag 90 when its chain runs and sounds "no.mp3" on the
    // refusals that give feedback.
    static PlistMap wholeViewRecord(const PlistMap& conditions) {
        PlistMap record{{"x", 0},      {"y", 0},         {"width", 1},
                        {"height", 1}, {"enFlagID", 90}, {"disableSE", "no.mp3"}};
        // The conditions are merged last, so a case could also override the rectangle, the flag or
        // the sound.
        for (const auto& [key, value] : conditions) record[key] = value;
        return record;
    }

    // Looks only at direct children and picks them by class, so overlays of the back do not
    // disturb the count.
    int particlesOnView() const {
        int count = 0;
        for (tk::Node* child : view()->getChildren()) {
            if (dynamic_cast<tk::ParticleSystem*>(child)) ++count;
        }
        return count;
    }
};

// The arrange step prepares flags and items after the room is open. A null log text means that no
// message is checked for that case.
struct GateCase {
    const char* name;
    PlistMap conditions;
    std::function<void(DataManager*)> arrange;
    bool accepted;
    bool feedback;
    const char* log;
};

TEST_F(RoomViewGateTest, ConditionsAreTestedInOrderAndOnlySomeRefusalsGiveFeedback) {
    // Each of these maps names one flag by key and lists the values that let the tap pass.
    const PlistMap dial{{"key", "dial"}, {"values", PlistArray{2}}};
    const PlistMap dialZero{{"key", "dial"}, {"values", PlistArray{0}}};
    const PlistMap door{{"key", "door"}, {"values", PlistArray{1}}};
    // The inner lambda copies the IDs, because the parameter is gone by the time a case runs its
    // arrange step.
    auto flags = [](std::vector<int> ids) {
        return [ids](DataManager* data) {
            for (int id : ids) data->setEnableFlag(id);
        };
    };
    auto nothing = [](DataManager*) {};
    // The single disableFlagID refuses with a sound, while the list refuses silently and only when
    // all its flags are set. An empty list counts as all set and so refuses too. An absent
    // temporary flag reads as 0 and passes when 0 is a listed value. The last case fails two
    // conditions at once to show which one is reported.
    const std::vector<GateCase> cases = {
        {"disable flag set",
         {{"disableFlagID", 5}},
         flags({5}),
         false,
         true,
         "disableフラグによるタッチ不可"},
        {"disable flag not set", {{"disableFlagID", 5}}, nothing, true, false, nullptr},
        {"all disable flags set",
         {{"disableFlagIDs", PlistArray{5, 6}}},
         flags({5, 6}),
         false,
         false,
         "disableフラグsによるタッチ不可"},
        {"some disable flags set", {{"disableFlagIDs", PlistArray{5, 6}}}, flags({5}), true, false, nullptr},
        {"empty disable flags",
         {{"disableFlagIDs", PlistArray{}}},
         nothing,
         false,
         false,
         "disableフラグsによるタッチ不可"},
        {"a needed flag missing",
         {{"needFlagIDs", PlistArray{5, 6}}},
         flags({5}),
         false,
         true,
         "必要フラグ不足によるタッチ不可"},
        {"needed flags set", {{"needFlagIDs", PlistArray{5, 6}}}, flags({5, 6}), true, false, nullptr},
        {"another item selected",
         {{"needItemIDs", PlistArray{7}}},
         [](DataManager* data) { data->setSelectedItemID(8); },
         false,
         true,
         "選択アイテム不良によるタッチ不可"},
        {"no item selected",
         {{"needItemIDs", PlistArray{7}}},
         nothing,
         false,
         true,
         "選択アイテム不良によるタッチ不可"},
        {"item 0 stands for no selection", {{"needItemIDs", PlistArray{0}}}, nothing, true, false, nullptr},
        {"temporary flag matches",
         {{"needTemporaryFlag", dial}},
         [](DataManager* data) { data->setTemporaryFlag("dial", 2); },
         true,
         false,
         nullptr},
        {"temporary flag absent",
         {{"needTemporaryFlag", dial}},
         nothing,
         false,
         true,
         "temporaryフラグ不良によるタッチ不可"},
        {"absent temporary flag reads 0", {{"needTemporaryFlag", dialZero}}, nothing, true, false, nullptr},
        {"other flag differs",
         {{"needOtherFlag", door}},
         [](DataManager* data) { data->setOtherFlag("door", 2); },
         false,
         true,
         "その他フラグ不良によるタッチ不可"},
        {"other flag matches",
         {{"needOtherFlag", door}},
         [](DataManager* data) { data->setOtherFlag("door", 1); },
         true,
         false,
         nullptr},
        {"mystery outside the minigame",
         {{"mysteryID", 1}},
         nothing,
         false,
         false,
         "間違い探し中でない。によるタッチ不可"},
        {"mystery in the minigame", {{"mysteryID", 1}}, flags({100}), true, false, nullptr},
        {"the first refusal decides",
         {{"disableFlagID", 5}, {"needFlagIDs", PlistArray{6}}},
         flags({5}),
         false,
         true,
         "disableフラグによるタッチ不可"},
    };
    for (const GateCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a fresh world, since flag 90 set by an accepted tap would make the next
        // refusal look accepted.
        TearDown();
        SetUp();
        useTouchRecords(212, {PlistValue(wholeViewRecord(c.conditions))});
        openRoom(212);
        // Runs after the room is open, so the case passes only if the conditions are read at the
        // tap and not when the view was built.
        c.arrange(DataManager::sharedManager());
        tk::LogCapture log;
        tapRoom(0.5f, 0.5f);
        advance(2.0);  // a mystery blinks for 1.5 s before its data step
        EXPECT_EQ(flag(90), c.accepted);
        const Names effects = takeEffects();
        // Counts just the refusal sound, so other sounds of an accepted chain would not matter.
        EXPECT_EQ(std::count(effects.begin(), effects.end(), "no.mp3"), c.feedback ? 1 : 0);
        if (c.log) {
            EXPECT_TRUE(log.contains(c.log));
        }
        // The last case also lacks a needed flag, yet this message must not appear there: the
        // search through the conditions stops at the first one that fails.
        EXPECT_EQ(log.contains("必要フラグ不足によるタッチ不可"),
                  std::string(c.name) == "a needed flag missing");
        EXPECT_EQ(disableLayersUp(), 0);
    }
}

TEST_F(RoomViewGateTest, ARefusalThatLetsTheTapThroughShowsItsMessageAndTriesTheNextRecord) {
    // Two records lie under this point. The first needs flag 30 and would set 32; its refusal lets
    // the tap through to the second, which sets 31.
    openRoom(205);
    tk::LogCapture log;
    tapRoom(0.25f, 0.75f);
    EXPECT_TRUE(log.contains("タッチ検索続行"));
    EXPECT_TRUE(flag(31));
    EXPECT_FALSE(flag(32));
    std::vector<StoryLayer*> stories = overlays<StoryLayer>();
    ASSERT_EQ(stories.size(), 1u);
    // Gives the story layer time to bring up its label before the text is read.
    advance(0.6);
    ASSERT_NE(stories[0]->getMessageLabel(), nullptr);
    EXPECT_EQ(stories[0]->getMessageLabel()->getString(), "locked");

    // The message takes the next tap for itself.
    tapRoom(0.25f, 0.75f);
    advance(0.4);
    EXPECT_TRUE(overlays<StoryLayer>().empty());
    EXPECT_EQ(flagsSet({32, 33}), 0);

    // With flag 30 set the first record accepts, so the same point now sets flag 32.
    DataManager::sharedManager()->setEnableFlag(30);
    tapRoom(0.25f, 0.75f);
    EXPECT_TRUE(flag(32));
}

TEST_F(RoomViewGateTest, ARefusalThatDoesNotLetTheTapThroughEndsTheSearch) {
    openRoom(205);
    // Here the first record refuses with its sound and keeps the tap, so the record below it that
    // would set flag 33 is not reached.
    tapRoom(0.75f, 0.75f);
    EXPECT_EQ(takeEffects(), (Names{"no.mp3"}));
    EXPECT_FALSE(flag(33));
    DataManager::sharedManager()->setEnableFlag(30);
    tapRoom(0.75f, 0.75f);
    EXPECT_FALSE(flag(33));  // the first record takes it now
}

TEST_F(RoomViewGateTest, APriorityWarpMovesAtOnceAndTheRecordsEffectsNeverRun) {
    openRoom(205);
    MainSprite* room = view();
    // Flag 34 is not set yet, so the record behaves like an ordinary one and its chain sets flag
    // 35.
    tapRoom(0.25f, 0.25f);
    EXPECT_TRUE(flag(35));

    DataManager::sharedManager()->setEnableFlag(34);
    // Touch down and touch up are sent apart to show that the warp happens on the press, before
    // the finger lifts.
    runner_->touchDownAt(roomPoint(0.25f, 0.25f));
    EXPECT_EQ(DataManager::sharedManager()->getNowBack(), 211);
    EXPECT_EQ(view(), room);  // replace type 0: rebuilt in place
    EXPECT_EQ(takeEffects(), (Names{"whoosh.mp3"}));
    // Clears flag 35, which the first tap set. Without this the check after the touch up could not
    // tell whether the chain ran again.
    DataManager::sharedManager()->resetAllData(true);
    runner_->touchUpAt(roomPoint(0.25f, 0.25f));
    EXPECT_FALSE(flag(35));
}

TEST_F(RoomViewGateTest, APriorityWarpWithoutAReplaceTypeFades) {
    useTouchRecords(205, {tk::PlistValue(tk::PlistMap{
                             {"x", 0}, {"y", 0}, {"width", 1}, {"height", 1},
                             {"priorityWarp", tk::PlistMap{{"flag", 34}, {"warp", 211}}}})});
    openRoom(205);
    // Collects the transition type carried by each event. An event without a value is stored as
    // -1, which fails the comparison instead of reading a null pointer.
    std::vector<int> transitions;
    tk::EventListenerCustom* listener = tk::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "willChangeBack", [&transitions](tk::EventCustom* event) {
            const auto* value = static_cast<const tk::PlistValue*>(event->getUserData());
            transitions.push_back(value ? value->asInt() : -1);
        });
    DataManager::sharedManager()->setEnableFlag(34);
    runner_->touchDownAt(roomPoint(0.25f, 0.25f));
    // The listener holds a reference to the local vector, so it has to be removed before the test
    // returns.
    tk::Director::getInstance()->getEventDispatcher()->removeEventListener(listener);
    EXPECT_EQ(DataManager::sharedManager()->getNowBack(), 211);
    EXPECT_EQ(transitions, std::vector<int>{static_cast<int>(ReplaceType::Fade)});
    runner_->touchUpAt(roomPoint(0.25f, 0.25f));
}

TEST_F(RoomViewGateTest, ATapOnNoAreaIsTakenWithItsParticleOnlyWhenTheSettingIsOn) {
    openRoom(205);
    // No record of back 205 covers this point, so the current record stays empty, and with the
    // setting off no particle appears.
    tapRoom(0.75f, 0.25f);
    EXPECT_EQ(particlesOnView(), 0);
    EXPECT_TRUE(view()->getCurrentTouchRecord().empty());

    SettingDataManager::sharedManager()->setShowTapImage(true);
    // The particle appears on the press, so it is inspected before the finger lifts.
    runner_->touchDownAt(roomPoint(0.75f, 0.25f));
    ASSERT_EQ(particlesOnView(), 1);
    tk::ParticleSystem* particle = nullptr;
    for (tk::Node* child : view()->getChildren()) {
        if (auto* p = dynamic_cast<tk::ParticleSystem*>(child)) particle = p;
    }
    EXPECT_EQ(particle->getLocalZOrder(), 99);
    EXPECT_EQ(particle->getPosition(), tk::Vec2(120, 44));  // (240, 88) above the view's bottom, at scale 2
    EXPECT_FLOAT_EQ(particle->getStartSize(), 16.f);
    EXPECT_FLOAT_EQ(particle->getEndSize(), 3.2f);
    runner_->touchUpAt(roomPoint(0.75f, 0.25f));

    // Below the room band the view takes nothing.
    runner_->tapAt(tk::Vec2(100, 30));
    // The tap at y = 30 lies below the room band, which starts at 64. The one particle counted is
    // still the burst of the earlier tap.
    EXPECT_EQ(particlesOnView(), 1);
    advance(1.0);
    EXPECT_EQ(particlesOnView(), 0);  // the burst removes itself
}

TEST_F(RoomViewGateTest, ATapOnNoAreaAppliesWhatAnEndedChainLeftPending) {
    openRoom(213);
    tapRoom(0.25f, 0.5f);  // the code is right, then the chain ends at a key that names no action
    advance(0.6);
    // The chain stopped before its data step, so the flag it earned is still waiting; the layer
    // that blocks touches must be gone all the same.
    EXPECT_FALSE(flag(70));
    EXPECT_EQ(disableLayersUp(), 0);
    // This tap hits no record, and that is what applies the waiting flag.
    tapRoom(0.75f, 0.5f);
    EXPECT_TRUE(flag(70));
}

TEST_F(RoomViewGateTest, NoTapReachesTheRoomWhileADisableLayerIsUpOrTheViewIsDisabled) {
    openRoom(205);
    // The view only creates the layer; the caller has to add it. With opacity 0 it cannot be seen
    // but still takes the taps.
    tk::LayerColor* blocker = view()->createDisableLayer();
    EXPECT_EQ(blocker->getLocalZOrder(), 999);
    EXPECT_EQ(blocker->getOpacity(), 0);
    host_->addChild(blocker);
    tapRoom(0.25f, 0.25f);
    EXPECT_FALSE(flag(35));
    // Removed first, so that the next refusal comes from the disabled view alone.
    blocker->removeFromParent();

    view()->setEnable(false);
    tapRoom(0.25f, 0.25f);
    EXPECT_FALSE(flag(35));
    view()->setEnable(true);
    tapRoom(0.25f, 0.25f);
    EXPECT_TRUE(flag(35));
}

TEST_F(RoomViewGateTest, ARefusalPictureFlashesUnderALayerThatBlocksTheScreen) {
    useTouchRecords(
        212,
        {PlistValue(wholeViewRecord({{"needFlagIDs", PlistArray{5}}, {"disableSupplement", "rv_refused"}}))});
    openRoom(212);
    // Flag 5 is missing, so the press is refused at once: the picture is added fully transparent
    // and the blocking layer goes up before the finger lifts.
    runner_->touchDownAt(roomPoint(0.25f, 0.25f));
    ASSERT_EQ(view()->getChildrenCount(), 1u);  // the back has no overlays of its own
    tk::Node* picture = view()->getChildren()[0];
    EXPECT_EQ(picture->getOpacity(), 0);
    EXPECT_EQ(disableLayersUp(), 1);
    runner_->touchUpAt(roomPoint(0.25f, 0.25f));
    advance(0.2);
    EXPECT_EQ(picture->getOpacity(), 255);
    // The record would accept from here on, so if flag 90 stays unset after the next tap, the
    // layer is the cause.
    DataManager::sharedManager()->setEnableFlag(5);
    tapRoom(0.5f, 0.5f);  // blocked
    EXPECT_FALSE(flag(90));
    // After 0.2 s and another 0.15 s the flash is over, and picture and layer are both gone.
    advance(0.15);
    EXPECT_EQ(disableLayersUp(), 0);
    EXPECT_EQ(view()->getChildrenCount(), 0u);
    tapRoom(0.5f, 0.5f);
    EXPECT_TRUE(flag(90));
}

TEST_F(RoomViewGateTest, TheDraggedPieceRidesAboveTheFingerInsideItsBorders) {
    openRoom(203);
    // The view owns the piece; this pointer is borrowed and good only while the view keeps it.
    DragableSprite* piece = view()->getDrags().at(0).get();
    EXPECT_EQ(piece->getPosition(), tk::Vec2(80, 88));
    runner_->touchDownAt(roomPoint(0.25f, 0.25f));
    runner_->touchMoveAt(roomPoint(0.25f, 0.25f) + tk::Vec2(20, 10));
    // (20, 10) on screen is (10, 5) on the view at scale 2, plus a tenth of the view's height.
    EXPECT_TRUE(piece->getPosition().fuzzyEquals(tk::Vec2(90, 110.6f), 1e-3f));
    runner_->touchMoveAt(roomPoint(0.25f, 0.25f) + tk::Vec2(400, -400));
    // Unbounded, the piece would be at x = 80 + 200 = 280 and y = 88 - 200 + 17.6 = -94.4. The
    // borders stop it at 140.8, which is 0.88 of the width 160, and at 52.8, which is 0.3 of the
    // height 176.
    EXPECT_TRUE(piece->getPosition().fuzzyEquals(tk::Vec2(140.8f, 52.8f), 1e-3f));
    runner_->touchUpAt(roomPoint(0.25f, 0.25f));
    EXPECT_EQ(piece->getPosition(), tk::Vec2(80, 88));  // dropped outside its goal: back home
    runner_->touchMoveAt(roomPoint(0.1f, 0.9f));        // no finger down: nothing moves
    EXPECT_EQ(piece->getPosition(), tk::Vec2(80, 88));
}

TEST_F(RoomViewGateTest, WithTwoFingersOnlyTheLastTakenTapRunsItsChain) {
    openRoom(205);
    // Both fingers are down before either lifts. The second press replaces the first as the
    // current tap, so lifting finger 0 runs nothing and lifting finger 1 runs the chain that sets
    // flag 31.
    runner_->touchDownAt(roomPoint(0.25f, 0.25f), 0);
    runner_->touchDownAt(roomPoint(0.25f, 0.75f), 1);
    runner_->touchUpAt(roomPoint(0.25f, 0.25f), 0);
    EXPECT_EQ(flagsSet({31, 35}), 0);
    runner_->touchUpAt(roomPoint(0.25f, 0.75f), 1);
    EXPECT_TRUE(flag(31));
    EXPECT_FALSE(flag(35));
}

}  // namespace
