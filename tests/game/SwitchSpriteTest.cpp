/*
 * Steps the switches of the current back's group and checks their index, picture, overlays, sounds
 * and stored state. goToBack has to come before makeSwitch, which reads the group, its answer and
 * its sound for the current back. step makes one move and tells whether the call-back came. A
 * switch takes its starting state when it is created, so the tests set flags first and build a
 * second switch to see what an earlier one has stored.
 */
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "puzzles/SwitchSprite.h"
#include "scene/SpriteFrameCache.h"

namespace {

class SwitchSpriteTest : public WidgetTest {
protected:
    // Switch n of the current back's group, named as the room view names it, on the room node.
    SwitchSprite* makeSwitch(size_t n) {
        DataManager* data = DataManager::sharedManager();
        const tk::PlistMap group = data->getSwitchSpritesMap();
        // The index keeps the names within a group apart, and the store keys with them: entry 0 on
        // back 101 is kept under "switch_dial_0".
        const std::string name = tk::PlistValue(group)["name"].asString() + "_" + std::to_string(n);
        SwitchSprite* sprite =
            SwitchSprite::create(entryOf(group, n), data->getSwitchSpriteAnswer(), name, static_cast<int>(n));
        // Creation gives null when the picture of the starting state is missing; the null is
        // handed on for the test to check.
        if (sprite) {
            sprite->setPlaySE(tk::PlistValue(group)["playSE"].asString());
            room_->addChild(sprite);
        }
        return sprite;
    }

    // Steps the switch and reports whether the call-back came (once) within the given time.
    bool step(SwitchSprite* sprite, double seconds = 0) {
        // With seconds at 0 only a call-back made inside switching() is counted. The counter is a
        // local, so a fading switch must get enough time here or, as in the fading test, a counter
        // that lives longer.
        int calls = 0;
        sprite->switching([&calls](tk::Node* sender) {
            EXPECT_EQ(sender, nullptr);
            ++calls;
        });
        if (seconds > 0) advance(seconds);
        EXPECT_LE(calls, 1);
        return calls == 1;
    }

    // Frames are compared by identity, not by name: the sprite must hold the very object the cache
    // gives for that name.
    static bool shows(const SwitchSprite* sprite, const std::string& frame) {
        return sprite->getSpriteFrame() == tk::SpriteFrameCache::getInstance().getSpriteFrameByName(frame);
    }

    // Reports the four known dial overlays in child order. Other children are passed over, so an
    // empty list means that none of these four is showing.
    static std::vector<std::string> overlayNames(const SwitchSprite* sprite) {
        std::vector<std::string> names;
        for (tk::Node* child : sprite->getChildren()) {
            auto* overlay = dynamic_cast<tk::Sprite*>(child);
            for (const char* name :
                 {"dial_over_0.png", "dial_over_1.png", "dial_over_flag.png", "dial_over_2.png"}) {
                if (overlay && overlay->getSpriteFrame() ==
                                   tk::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
                    names.push_back(name);
                }
            }
        }
        return names;
    }
};

TEST_F(SwitchSpriteTest, StepsThroughItsStatesWrapsAndRemembersThemThroughTheStore) {
    goToBack(101);
    SwitchSprite* dial = makeSwitch(0);
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(temporaryFlag("switch_dial_0"), 0) << "an enabled switch with memory stores its start";
    // Three states give 1, 2, 0 and 1 from a start at 0; the last value differs from the start, so
    // the restored switch below can be told from a new one.
    for (int expected : {1, 2, 0, 1}) {
        EXPECT_TRUE(step(dial));
        EXPECT_EQ(dial->getIndex(), expected);
        EXPECT_TRUE(shows(dial, "dial_0_" + std::to_string(expected) + ".png"));
        EXPECT_EQ(temporaryFlag("switch_dial_0"), expected);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"click.mp3"});
    }
    dial->removeFromParent();

    SwitchSprite* again = makeSwitch(0);
    EXPECT_EQ(again->getIndex(), 1);
    // The restored state becomes the default index as well as the current one.
    EXPECT_EQ(again->getDefaultIndex(), 1);
    EXPECT_TRUE(shows(again, "dial_0_1.png"));
}

TEST_F(SwitchSpriteTest, AFadingStepCallsBackOnlyWhenTheNewPictureIsIn) {
    goToBack(101);
    SwitchSprite* dial = makeSwitch(1);
    int calls = 0;
    dial->switching([&calls](tk::Node*) { ++calls; });
    // Both sounds come at once, and the index is already 1 while the old picture still shows, so
    // getIndex() runs ahead of the picture during a fade.
    EXPECT_EQ(takeEffects(), (std::vector<std::string>{"click.mp3", "fade.mp3"}));
    EXPECT_EQ(dial->getIndex(), 1);
    EXPECT_TRUE(shows(dial, "dial_1_0.png")) << "the old picture stays under the fade";
    ASSERT_EQ(dial->getChildrenCount(), 1u) << "the next picture fades in above";
    // The fade ends between 0.4 s and 0.6 s, and the call-back comes with it.
    advance(0.4);
    EXPECT_EQ(calls, 0);
    advance(0.2);
    EXPECT_EQ(calls, 1);
    // At the end the switch itself takes over the new picture and the child that faded in is
    // removed.
    EXPECT_TRUE(shows(dial, "dial_1_1.png"));
    EXPECT_EQ(dial->getOpacity(), 255);
    EXPECT_EQ(dial->getChildrenCount(), 0u);
}

TEST_F(SwitchSpriteTest, ADefaultEmptySwitchShowsNothingInStateZeroButItsOverlays) {
    goToBack(101);
    // Flag 30 is on from the start, yet dial_over_flag.png shows in state 1 and not in state 0:
    // the state has a say as well as the flag.
    DataManager::sharedManager()->setEnableFlag(30);
    SwitchSprite* lamp = makeSwitch(2);
    ASSERT_NE(lamp, nullptr) << "state 0 of a default-empty switch needs no picture";
    EXPECT_EQ(lamp->getSpriteFrame(), nullptr);
    EXPECT_EQ(overlayNames(lamp), std::vector<std::string>{"dial_over_0.png"});

    ASSERT_TRUE(step(lamp));
    EXPECT_TRUE(shows(lamp, "dial_2_1.png"));
    EXPECT_EQ(overlayNames(lamp), (std::vector<std::string>{"dial_over_1.png", "dial_over_flag.png"}));

    DataManager::sharedManager()->setEnableFlag(31);
    ASSERT_TRUE(step(lamp));
    EXPECT_TRUE(overlayNames(lamp).empty()) << "the overlay's remove flag is set";

    ASSERT_TRUE(step(lamp));
    EXPECT_EQ(lamp->getIndex(), 0);
    // Back in state 0 the switch hides by its own opacity, while its overlay is still attached.
    EXPECT_EQ(lamp->getOpacity(), 0);
    EXPECT_EQ(overlayNames(lamp), std::vector<std::string>{"dial_over_0.png"});
}

TEST_F(SwitchSpriteTest, RefusedStepsStillCallBack) {
    goToBack(103);
    SwitchSprite* once = makeSwitch(0);
    SwitchSprite* locked = makeSwitch(1);
    tk::LogCapture log;
    SwitchSprite* stateless = makeSwitch(2);
    ASSERT_TRUE(once && locked && stateless);

    EXPECT_TRUE(step(once));
    EXPECT_EQ(once->getIndex(), 1);
    EXPECT_EQ(takeEffects().size(), 0u) << "the group has no sound";
    // The sound is set only now, so that the silence of the two refused steps comes from the
    // refusal and not from a missing sound.
    once->setPlaySE("click.mp3");
    for (int tap = 0; tap < 2; ++tap) {
        EXPECT_TRUE(step(once)) << "a switch that has changed once still calls back";
        EXPECT_EQ(once->getIndex(), 1);
    }
    EXPECT_TRUE(takeEffects().empty());

    EXPECT_FALSE(locked->getEnabled());
    EXPECT_EQ(locked->getOpacity(), 0);
    locked->setPlaySE("click.mp3");
    // A locked switch is invisible, keeps its state and makes no sound, but it still calls back so
    // that whatever waits for it can go on.
    EXPECT_TRUE(step(locked));
    EXPECT_EQ(locked->getIndex(), 0);
    EXPECT_TRUE(takeEffects().empty());

    EXPECT_TRUE(step(stateless)) << "a count of 0 must not divide by zero";
    EXPECT_EQ(stateless->getIndex(), 0);
    EXPECT_TRUE(log.contains("has no states"));
}

TEST_F(SwitchSpriteTest, SwitchesSharingAStoreKeyShareTheirState) {
    goToBack(103);
    SwitchSprite* first = makeSwitch(3);
    ASSERT_TRUE(step(first));
    // Entries 3 and 4 use one key: the step of entry 3 is stored there, its own "switch_lever_3"
    // stays unset at -1, and entry 4 starts at 1.
    EXPECT_EQ(temporaryFlag("shared_lever"), 1);
    EXPECT_EQ(temporaryFlag("switch_lever_3"), -1);
    EXPECT_EQ(makeSwitch(4)->getIndex(), 1);
}

TEST_F(SwitchSpriteTest, ASolvedGroupShowsItsSolutionAndAnOwnSecureStateWins) {
    struct Case {
        std::vector<int> flags;
        int first;
        int second;
    };
    // Flag 24 gives the solution 2 and 1. Flag 25 concerns the second switch alone and puts it at
    // 2; with both flags set it stays at 2 and does not take the solution's 1.
    for (const Case& c : {Case{{}, 0, 0}, Case{{24}, 2, 1}, Case{{25}, 0, 2}, Case{{24, 25}, 2, 2}}) {
        restart();
        goToBack(104);
        for (int flag : c.flags) DataManager::sharedManager()->setEnableFlag(flag);
        EXPECT_EQ(makeSwitch(0)->getIndex(), c.first) << "flags " << c.flags.size();
        EXPECT_EQ(makeSwitch(1)->getIndex(), c.second) << "flags " << c.flags.size();
        // Clears this row's two switches from the room before the next restart.
        room_->removeAllChildren();
    }
}

TEST_F(SwitchSpriteTest, AMissingPictureFailsCreation) {
    goToBack(101);
    // The dial has states 0 to 2, so there is no picture for a stored 7. Unlike a slider with a
    // stop past its list, the switch does not fall back to 0.
    DataManager::sharedManager()->setTemporaryFlag("switch_dial_0", 7);
    EXPECT_EQ(makeSwitch(0), nullptr);
}

}  // namespace
