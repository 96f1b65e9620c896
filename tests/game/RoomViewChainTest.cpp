// The effect chain of a tap: its steps hand over in order through call-backs, a step that does
// not call back ends it, and the mystery step of the minigame.
#include <gtest/gtest.h>

#include "RoomHost.h"
#include "RoomViewTest.h"
#include "app/Director.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "room/AnimateLayer.h"
#include "room/MainSprite.h"
#include "room/StoryLayer.h"
#include "scene/Label.h"
#include "scene/Scene.h"
#include "scene/TransitionFade.h"

namespace {

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;
using Names = std::vector<std::string>;

class RoomViewChainTest : public RoomViewTest {
protected:
    // The record's area covers the whole view, so a tap anywhere reaches it; a key passed in
    // replaces the default of the same name. The records are installed before the view opens on
    // back 212.
    void openWithRecord(const PlistMap& keys) {
        PlistMap record{{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}};
        for (const auto& [key, value] : keys) record[key] = value;
        useTouchRecords(212, {PlistValue(record)});
        openRoom(212);
    }

    // Taps the story layer once its message is fully shown.
    void dismissMessage() {
        // The first wait lets the message fade in, since an earlier tap would not dismiss it; the
        // second covers the fade-out.
        advance(0.6);
        tapRoom(0.5f, 0.5f);
        advance(0.35);
    }

    // Counts the music starts recorded so far for this path; other calls and other paths are
    // passed over.
    size_t musicPlays(const std::string& path) const {
        size_t count = 0;
        for (const auto& call : audio_->getCalls()) {
            if (call.kind == tk::RecordingAudio::Call::Kind::PlayMusic && call.path == path) ++count;
        }
        return count;
    }
};

// Follows one tap through the chain by sampling it between the steps. Flag 80 stands for the data
// step and the log line for the interstitial; both have to wait until the last message is gone.
TEST_F(RoomViewChainTest, AnAnimationAndAMessageRunInTurnBeforeTheDataStepAndTheInterstitial) {
    openRoom(208);
    tk::LogCapture log;
    tapRoom(0.5f, 0.5f);
    std::vector<AnimateLayer*> animations = overlays<AnimateLayer>();
    ASSERT_EQ(animations.size(), 1u);
    EXPECT_EQ(animations[0]->getLocalZOrder(), 999);
    frame();
    EXPECT_EQ(takeEffects(), (Names{"tap.mp3", "step0.mp3"}));

    // Were this tap to reach the room, the tap sound would be in the next list of effects.
    tapRoom(0.5f, 0.5f);  // the animation takes it: no second chain
    // Each wait carries the animation past one more step. The story layer appears only after the
    // second wait, when the animation has ended.
    advance(1.7);
    EXPECT_EQ(takeEffects(), (Names{"step1.mp3"}));
    EXPECT_TRUE(overlays<StoryLayer>().empty());
    advance(1.7);
    EXPECT_EQ(takeEffects(), (Names{"end.mp3"}));
    EXPECT_TRUE(overlays<AnimateLayer>().empty());
    std::vector<StoryLayer*> stories = overlays<StoryLayer>();
    ASSERT_EQ(stories.size(), 1u);
    EXPECT_FALSE(flag(80));

    // The label is looked at after a short wait, as the layer sets it up while running.
    advance(0.1);
    ASSERT_NE(stories[0]->getMessageLabel(), nullptr);
    EXPECT_EQ(stories[0]->getMessageLabel()->getString(), "one");
    dismissMessage();
    EXPECT_EQ(stories[0]->getMessageLabel()->getString(), "two");
    EXPECT_FALSE(flag(80));
    EXPECT_FALSE(log.contains("desktop host: test interstitial"));
    dismissMessage();

    EXPECT_TRUE(overlays<StoryLayer>().empty());
    EXPECT_TRUE(flag(80));
    EXPECT_TRUE(log.contains("desktop host: test interstitial"));
    EXPECT_EQ(disableLayersUp(), 0);
    EXPECT_TRUE(takeEffects().empty());
}

// Both cases use an action key that is not known. The first stands before the animation, so
// nothing starts; the second comes between animation and message, so the animation plays and the
// chain stops after it.
TEST_F(RoomViewChainTest, AStepThatDoesNotCallBackEndsTheChainThere) {
    const PlistMap message{{"messages", PlistArray{PlistMap{{"text", "never"}}}}};
    struct Case {
        const char* name;
        PlistMap keys;
        bool animates;
    };
    const std::vector<Case> cases = {
        {"first key", {{"customActionKey", "nothing"}, {"animationID", 1}, {"showMessage", message}}, false},
        {"third key", {{"animationID", 5}, {"customActionKey_2", "nothing"}, {"showMessage", message}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the fixture by hand, so that flags and layers of one case do not reach the next
        // inside the same test.
        TearDown();
        SetUp();
        PlistMap keys = c.keys;
        // These belong to the steps behind the broken one; that they stay undone shows the chain
        // has ended.
        keys["enFlagID"] = 81;
        keys["showInterStitial"] = true;
        openWithRecord(keys);
        tk::LogCapture log;
        tapRoom(0.5f, 0.5f);
        EXPECT_EQ(overlays<AnimateLayer>().size(), c.animates ? 1u : 0u);
        // Long enough for the animation of the second case to finish, so a message that was merely
        // late would have appeared.
        advance(5.0);
        EXPECT_TRUE(overlays<StoryLayer>().empty());
        EXPECT_FALSE(flag(81));
        EXPECT_FALSE(log.contains("desktop host: test interstitial"));
        EXPECT_EQ(disableLayersUp(), 0);

        tapRoom(0.5f, 0.5f);  // the room still answers
        EXPECT_TRUE(log.contains("is not known; the tap's effects end here"));
    }
}

// Steps with nothing to show hand on at once: flag 82 is set by the tap without any waiting.
TEST_F(RoomViewChainTest, SkippedAnimationsAndEmptyMessagesGoStraightOn) {
    openWithRecord(
        {{"animationID", 4}, {"showMessage", PlistMap{{"messages", PlistArray{}}}}, {"enFlagID", 82}});
    tapRoom(0.5f, 0.5f);
    EXPECT_TRUE(flag(82));
    EXPECT_TRUE(overlays<AnimateLayer>().empty());
    EXPECT_TRUE(overlays<StoryLayer>().empty());

    TearDown();
    SetUp();
    // With flag 60 set the same animation does play, so the data step now waits for it.
    DataManager::sharedManager()->setEnableFlag(60);
    openWithRecord({{"animationID", 4}, {"enFlagID", 82}});
    tapRoom(0.5f, 0.5f);
    EXPECT_FALSE(flag(82));
    advance(1.5);  // one step of 0.3 + 1.2 s
    EXPECT_TRUE(flag(82));
}

// Flag 100 switches the minigame on, and 101 and 102 mark the two mysteries as found. The entry
// without a name at order 3 is the corrected picture of the first.
TEST_F(RoomViewChainTest, MysteriesShowOnlyInTheMinigameWithTheirCorrectedPicturesOnceFound) {
    openRoom(206);
    EXPECT_TRUE(drawingOrder().empty());

    TearDown();
    SetUp();
    DataManager* data = DataManager::sharedManager();
    for (int id : {100, 101, 102}) data->setEnableFlag(id);
    openRoom(206);
    // Mystery 2 has no corrected picture.
    EXPECT_EQ(drawingOrder(), (Names{"rv_mys_clock@3", "@3", "rv_mys_plant@4"}));

    TearDown();
    SetUp();
    DataManager::sharedManager()->setEnableFlag(100);
    openRoom(207);
    EXPECT_EQ(drawingOrder(), (Names{"rv_mys_extra@2"}));  // its own ID, not the list
}

TEST_F(RoomViewChainTest, ANewMysteryBlinksAndIsCountedAnOldOneOnlyBlinks) {
    DataManager* data = DataManager::sharedManager();
    data->setEnableFlag(100);
    openRoom(206);
    // Has to exist before the tap, or the event would be missed.
    EventRecorder events;
    tapRoom(0.25f, 0.5f);
    EXPECT_EQ(takeEffects(), (Names{"pinpon.mp3"}));
    EXPECT_EQ(disableLayersUp(), 1);
    // This pointer serves only until the record's reload, which builds the pictures anew; the last
    // check therefore looks the node up by name again.
    tk::Node* clock = view()->getChildByName("rv_mys_clock");
    // Caught in the middle of the blink, when the picture is partly faded and the blocking layer
    // is still up.
    advance(0.3);
    EXPECT_LT(clock->getOpacity(), 255);
    tapRoom(0.75f, 0.5f);  // blocked while it blinks
    EXPECT_TRUE(takeEffects().empty());
    advance(1.2);
    EXPECT_TRUE(flag(101));
    EXPECT_EQ(data->getFoundMysteryCount(), 1);
    EXPECT_EQ(events.count("foundMystery"), 1);
    EXPECT_EQ(disableLayersUp(), 0);
    // The record's reload draws the corrected picture.
    EXPECT_EQ(drawingOrder(), (Names{"rv_mys_clock@3", "@3", "rv_mys_plant@4"}));

    // The mystery is already found: it blinks under a blocking layer as before, but without sound,
    // count or event, and ends fully opaque.
    tapRoom(0.25f, 0.5f);
    EXPECT_EQ(disableLayersUp(), 1);
    advance(1.1);
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_EQ(data->getFoundMysteryCount(), 1);
    EXPECT_EQ(events.count("foundMystery"), 1);
    EXPECT_EQ(disableLayersUp(), 0);
    EXPECT_EQ(view()->getChildByName("rv_mys_clock")->getOpacity(), 255);
}

// Starts with one mystery found, in the flags and in the count alike, so that the tap on the
// second completes the set. The ending resets the count, the save and the found flags, while flag
// 100 stays on.
TEST_F(RoomViewChainTest, TheLastMysteryEndsTheMinigameWithTheEndingMusicAndAFadeToTheClearScene) {
    DataManager* data = DataManager::sharedManager();
    for (int id : {100, 101}) data->setEnableFlag(id);
    data->foundMystery();
    openRoom(206);
    tapRoom(0.75f, 0.5f);
    advance(1.6);
    EXPECT_EQ(musicPlays("ending.mp3"), 1u);
    EXPECT_EQ(data->getFoundMysteryCount(), 0);
    EXPECT_FALSE(saveExists("minigameData.plist"));
    EXPECT_EQ(flagsSet({101, 102}), 0);
    EXPECT_TRUE(flag(100));

    // During the fade the running scene is the transition itself. The scene it leads to is read
    // now, because the transition is replaced once the fade is over.
    tk::Scene* running = tk::Director::getInstance()->getRunningScene();
    auto* fade = dynamic_cast<tk::TransitionFade*>(running);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->getFadeColor(), tk::Color3B::WHITE);
    EXPECT_FLOAT_EQ(fade->getDuration(), 5.f);
    tk::Scene* clear = fade->getInScene();
    // Cleared before the fade ends, since the pointer would otherwise outlive the host it names.
    host_ = nullptr;  // leaves with the game's scene
    advance(5.1);
    running = tk::Director::getInstance()->getRunningScene();
    // Checked separately, as two null pointers would also compare equal.
    EXPECT_NE(running, nullptr);
    EXPECT_EQ(running, clear);
}

}  // namespace
