// The animation layer: steps that overlap, sounds per step and at the end, full-screen and white
// back records.
#include <gtest/gtest.h>

#include "RoomViewTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "room/AnimateLayer.h"
#include "scene/Scene.h"
#include "scene/Sprite.h"

namespace {

using Names = std::vector<std::string>;

class AnimateLayerTest : public RoomViewTest {
protected:
    // The scene holds the layer, which removes itself at the end, so a test that looks at it after
    // that must keep a RefPtr.
    AnimateLayer* play(int animationID) {
        const tk::PlistMap record = DataManager::sharedManager()->getAnimationData(animationID).asMap();
        AnimateLayer* layer =
            AnimateLayer::create(record, tk::Rect(160, 240, 320, 352), [this](tk::Node* sender) {
                ++callbacks_;
                sender_ = sender;
            });
        scene_->addChild(layer);
        return layer;
    }

    // The layer's pictures with their frame names' sizes, in drawing order.
    static std::vector<tk::Sprite*> pictures(const AnimateLayer* layer) {
        std::vector<tk::Sprite*> found;
        // The cast is unchecked and relies on the layer having nothing but sprites as children.
        for (tk::Node* child : layer->getChildren()) found.push_back(static_cast<tk::Sprite*>(child));
        return found;
    }

    int callbacks_ = 0;
    tk::Node* sender_ = nullptr;
};

// Each step fades in for the record's duration and is followed by the next 1.2 s later, so with
// 0.5 s the steps start at 0 and 1.7 s and the whole ends at 3.4 s.
TEST_F(AnimateLayerTest, StepsOverlapAndTheExtraSoundPlaysAtTheEnd) {
    tk::RefPtr<AnimateLayer> layer = play(1);
    EXPECT_FLOAT_EQ(layer->getDuration(), 0.5f);
    std::vector<tk::Sprite*> first = pictures(layer);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0]->getPosition(), tk::Vec2(160, 240));
    EXPECT_FLOAT_EQ(first[0]->getScale(), 2.f);  // 320 wide over a 160 picture
    advance(0.5);
    EXPECT_EQ(takeEffects(), (Names{"step0.mp3"}));
    EXPECT_EQ(first[0]->getOpacity(), 255);
    // The reference keeps the sprite readable after the layer has dropped it, which is checked
    // further down.
    const tk::RefPtr<tk::Sprite> stepZero(first[0]);

    advance(1.25);  // step 1 starts at 1.7 s while step 0 fades out
    // takeEffects() gives only the sounds played since it was last called, so step 0's is not
    // listed again.
    EXPECT_EQ(takeEffects(), (Names{"step1.mp3"}));
    EXPECT_EQ(layer->getStep(), 1);
    std::vector<tk::Sprite*> both = pictures(layer);
    // Step 0's picture is still fading out beside the two of step 1.
    ASSERT_EQ(both.size(), 3u);
    EXPECT_LT(stepZero->getOpacity(), 255);
    EXPECT_GT(both[1]->getOpacity(), 0);
    EXPECT_FLOAT_EQ(both[2]->getScale(), 4.f);  // 320 wide over an 80 picture
    advance(0.5);
    EXPECT_EQ(stepZero->getParent(), nullptr);

    // This reaches 3.35 s, just short of the end at 3.4 s; the next 0.1 s passes it.
    advance(1.1);  // the last step stays on until the end
    EXPECT_EQ(both[1]->getOpacity(), 255);
    EXPECT_EQ(callbacks_, 0);
    advance(0.1);
    EXPECT_EQ(takeEffects(), (Names{"end.mp3"}));
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(sender_, layer.get());
    EXPECT_EQ(layer->getParent(), nullptr);
    tk::LogCapture log;
    // The test's own reference was the last thing keeping the layer, so the release line can
    // appear only now.
    layer.reset();
    frame();
    EXPECT_TRUE(log.contains("animateLayer解放"));
}

TEST_F(AnimateLayerTest, AFullScreenRecordKeepsEveryStepOverItsWhiteBack) {
    tk::RefPtr<AnimateLayer> layer = play(2);
    EXPECT_FLOAT_EQ(layer->getDuration(), 0.3f);  // none given
    std::vector<tk::Sprite*> first = pictures(layer);
    // The back comes first in drawing order, followed by the picture of step 0.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0]->getColor(), tk::Color3B(240, 240, 240));
    EXPECT_EQ(first[0]->getContentSize(), tk::Size(320, 352));
    EXPECT_EQ(first[0]->getPosition(), tk::Vec2(160, 240));
    advance(0.3);
    EXPECT_EQ(first[0]->getOpacity(), 255);
    EXPECT_EQ(first[1]->getOpacity(), 255);
    // At 2.3 s step 1, which began at 0.3 + 1.2 = 1.5 s, is showing, yet step 0 must still be
    // there in full.
    advance(2.0);
    std::vector<tk::Sprite*> all = pictures(layer);
    ASSERT_EQ(all.size(), 3u);  // no second white back
    EXPECT_EQ(all[1]->getOpacity(), 255);
    // 3.2 s is past the end of two steps of 1.5 s.
    advance(0.9);
    EXPECT_EQ(callbacks_, 1);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(AnimateLayerTest, FewerSoundsThanStepsPlayNothingForTheStepsWithoutOne) {
    play(3);
    // 4.45 s and 4.55 s lie on either side of the end at 3 × 1.5 = 4.5 s.
    advance(4.45);
    EXPECT_EQ(callbacks_, 0);
    advance(0.1);  // three steps of 0.3 + 1.2 s
    EXPECT_EQ(callbacks_, 1);
    // The sounds are first collected here, so the list covers the whole run and shows that the one
    // sound was not repeated for later steps.
    EXPECT_EQ(takeEffects(), (Names{"only.mp3"}));
}

TEST_F(AnimateLayerTest, ARecordWithoutImagesCallsBackInItsFirstFrame) {
    tk::RefPtr<AnimateLayer> layer = play(5);
    // With no steps there is nothing to wait for, so one frame is enough for both the callback and
    // the removal.
    frame();
    EXPECT_EQ(callbacks_, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
}

}  // namespace
