/*
 * Runs the staged room scenes that manageCustomAction starts by key and checks their pictures,
 * sounds, disable layers and call-backs against the clock. A test opens a room, starts a scene and
 * advances to moments just before and just after an expected step, so the times are part of what
 * is checked. takeEffects hands over the sounds played since it was last called, which lets a test
 * look at one stretch of a scene at a time.
 */
#include <string>
#include <vector>

#include "RoomTest.h"
#include "data/DataManager.h"
#include "platform/Device.h"
#include "room/StoryLayer.h"
#include "scene/Label.h"
#include "scene/Scene.h"

namespace {

class StagedSceneTest : public RoomTest {
protected:
    // Returns the first story among the scene's direct children, or null when none is open; the
    // null also serves to show that a story has removed itself.
    StoryLayer* story() const {
        for (tk::Node* child : scene_->getChildren()) {
            if (auto* layer = dynamic_cast<StoryLayer*>(child)) return layer;
        }
        return nullptr;
    }
};

TEST_F(StagedSceneTest, EachSceneRunsItsPicturesAndSoundsForItsTimeBehindADisableLayer) {
    // The seconds are the whole length of the scene, the sounds must match in number and order,
    // and the pictures are those still visible after the end.
    struct Case {
        const char* key;
        int back;
        double seconds;
        std::vector<std::string> sounds;
        std::vector<std::string> pictures;
    };
    const Case cases[] = {
        {"aircon",
         32,
         12.3,
         {"p.mp3", "weeen.mp3", "pinpon.mp3", "pig.mp3", "keyboard.mp3", "pinpon.mp3"},
         {"sup_32_on.png", "anim_32_0.png", "anim_32_sweat.png", "anim_32_left.png", "anim_32_right.png",
          "anim_32_cover.png", "anim_32_1.png", "back_26.png", "sup_26_screen.png"}},
        {"pc",
         26,
         8.6,
         {"pinpon.mp3", "drumroll.mp3", "pinpon.mp3"},
         {"sup_26_screen_1.png", "sup_26_roulette.png", "sup_26_needle.png"}},
        {"pig_run",
         47,
         6.2,
         {"pig.mp3", "pig.mp3", "pinpon.mp3"},
         {"back_47.png", "anim_47_run_0.png", "sup_47_screen_1.png"}},
        {"cloud", 4, 1.5, {"manager_sigh.mp3"}, {}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(openRoom(c.back));
        // Drops what opening the room may have played, so that the later comparison holds the
        // scene's own sounds only.
        takeEffects();
        Chain chain;
        view_->manageCustomAction(c.key, chain.next());
        EXPECT_EQ(disableLayers(), 1u) << c.key;
        // The end is boxed in by 0.1 s on each side: for "pc" there is no call-back at 8.5 s and
        // exactly one at 8.7 s.
        advance(c.seconds - 0.1);
        EXPECT_EQ(chain.calls(), 0) << c.key;
        EXPECT_EQ(disableLayers(), 1u) << c.key;
        advance(0.2);
        EXPECT_EQ(chain.calls(), 1) << c.key;
        EXPECT_EQ(disableLayers(), 0u) << c.key << ": the layer comes down in the last step";
        EXPECT_EQ(takeEffects(), c.sounds) << c.key;
        for (const std::string& picture : c.pictures) {
            EXPECT_TRUE(showsFrame(view_, picture)) << c.key << " keeps " << picture;
        }
    }
}

TEST_F(StagedSceneTest, TheAirconFigureWavesAndComesToRest) {
    ASSERT_TRUE(openRoom(32));
    view_->manageCustomAction("aircon", nullptr);
    // The wave is sampled at 5.55 + 0.15 = 5.7 s, shortly after the pig sound. The last check
    // comes at 12.7 s, past the scene's 12.3 s, when the parts must be upright again.
    advance(5.55);
    EXPECT_EQ(takeEffects().back(), "pig.mp3");
    advance(0.15);
    bool waving = false;
    // The moving parts are grandchildren of the view, hence the two loops; one turned part is
    // enough.
    for (const tk::Node* child : view_->getChildren()) {
        for (const tk::Node* part : child->getChildren()) {
            if (part->getRotation() != 0.f) waving = true;
        }
    }
    EXPECT_TRUE(waving);
    advance(7.0);
    for (const tk::Node* child : view_->getChildren()) {
        for (const tk::Node* part : child->getChildren()) EXPECT_NEAR(part->getRotation(), 0.f, 0.01f);
    }
}

TEST_F(StagedSceneTest, TheRouletteSpinsAfterTheDrumroll) {
    ASSERT_TRUE(openRoom(26));
    view_->manageCustomAction("pc", nullptr);
    // The drumroll starts between 3.35 s and 3.45 s. The first takeEffects empties the record, so
    // the second list holds the drumroll alone.
    advance(3.35);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"pinpon.mp3"});
    advance(0.1);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"drumroll.mp3"});
    // This is 7.45 s into a scene of 8.6 s, so the wheel has reached its final angle before the
    // scene ends.
    advance(4.0);
    const tk::Node* roulette = nullptr;
    for (const tk::Node* child : view_->getChildren()) {
        for (const tk::Node* part : child->getChildren()) {
            if (showsFrame(part, "sup_26_roulette.png")) roulette = part;
        }
    }
    ASSERT_NE(roulette, nullptr);
    EXPECT_EQ(roulette->getAnchorPoint(), tk::Vec2(0.5f, 0.4925f));
    // 2916 degrees are 8 full turns (2880) and 36 degrees more.
    EXPECT_FLOAT_EQ(roulette->getRotation(), 2916.f);
}

TEST_F(StagedSceneTest, TheCloudDependsOnTheBackAndFlag15) {
    struct Case {
        int back;
        bool flag15;
        const char* cloud;
    };
    // On back 27 flag 15 decides between cloud_0 and cloud_1, while back 4 shows cloud_2 even with
    // the flag set.
    for (const Case& c :
         {Case{27, false, "cloud_0.png"}, Case{27, true, "cloud_1.png"}, Case{4, true, "cloud_2.png"}}) {
        restart();
        // The flag is set after the restart and before the action, so that it is in place when the
        // cloud is chosen.
        if (c.flag15) DataManager::sharedManager()->setEnableFlag(15);
        ASSERT_TRUE(openRoom(c.back));
        view_->manageCustomAction("cloud", nullptr);
        advance(0.5);
        EXPECT_TRUE(showsFrame(view_, c.cloud)) << c.back << " " << c.flag15;
        // The check falls at 2.0 s, after the 1.5 s the cloud scene takes on back 4.
        advance(1.5);
        EXPECT_FALSE(showsFrame(view_, c.cloud)) << "the cloud removes itself";
    }
}

TEST_F(StagedSceneTest, TheCardKeyMessageIsATwoMessageStoryInThePlayersLanguage) {
    tk::Device::setLanguageCode("ja");
    ASSERT_TRUE(openRoom(4));
    Chain chain;
    view_->manageCustomAction("message", chain.next());
    ASSERT_NE(story(), nullptr);
    EXPECT_EQ(disableLayers(), 0u) << "the story blocks the screen itself";
    // The label is not there as soon as the story opens; it needs a frame to appear.
    advance(0.1);
    ASSERT_NE(story()->getMessageLabel(), nullptr);
    EXPECT_EQ(story()->getMessageLabel()->getString(), "あ！カードキー！\nこんなとこにあった！");
    // The story has two messages, so the first tap must leave the chain waiting and only the
    // second lets it go on.
    tapThroughStory(1);
    EXPECT_EQ(chain.calls(), 0);
    tapThroughStory(1);
    EXPECT_EQ(chain.calls(), 1);
    EXPECT_EQ(story(), nullptr);
}

}  // namespace
