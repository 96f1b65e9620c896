/*
 * Moves sliders of the current back through their stops and checks index, position, sound and
 * stored state. goToBack has to come first, because the slider group is looked up for the current
 * back. makeSlider then builds one entry with the group's sound and duration, and slideToEnd runs
 * a single move to its end. To see what was stored, a test builds a second slider from the same
 * entry and looks at where it starts.
 */
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "puzzles/SliderSprite.h"

namespace {

class SliderSpriteTest : public WidgetTest {
protected:
    SliderSprite* makeSlider(size_t n) {
        const tk::PlistValue group(DataManager::sharedManager()->getSliderSupplementsMap());
        SliderSprite* slider = SliderSprite::create(entryOf(group.asMap(), n), static_cast<int>(n));
        if (!slider) return nullptr;
        room_->addChild(slider);
        slider->setSE(group["playSE"].asString());
        if (group["duration"].asFloat() > 0) slider->setDuration(group["duration"].asFloat());
        return slider;
    }

    // One move, run to its end; true when it called back.
    bool slideToEnd(SliderSprite* slider) {
        bool called = false;
        slider->slide([&called](tk::Node* sender) {
            EXPECT_EQ(sender, nullptr);
            called = true;
        });
        // The extra 0.05 s takes the clock past the last step, for example 0.35 s for a move of
        // 0.3 s. The move has to end before the return, because the call-back writes to a local of
        // this method.
        advance(slider->getDuration() + 0.05);
        return called;
    }
};

TEST_F(SliderSpriteTest, StepsThroughItsStopsWrapsAndKeepsItsPlace) {
    goToBack(110);
    SliderSprite* bead = makeSlider(0);
    ASSERT_NE(bead, nullptr);
    EXPECT_FLOAT_EQ(bead->getDuration(), 0.3f) << "a group duration of 0 keeps the slider's own";
    const std::vector<tk::Vec2> stops{{200.f, 300.f}, {500.f, 300.f}, {800.f, 300.f}};
    EXPECT_EQ(bead->getPositions(), stops);
    EXPECT_EQ(bead->getPosition(), stops[0]);
    // With three stops, four moves from index 0 give 1, 2, 0 and 1. Ending away from 0 lets the
    // rebuilt slider below show that it restored its stop and did not just start afresh.
    for (int expected : {1, 2, 0, 1}) {
        ASSERT_TRUE(slideToEnd(bead));
        EXPECT_EQ(bead->getPosIndex(), expected);
        EXPECT_TRUE(bead->getPosition().fuzzyEquals(stops[static_cast<size_t>(expected)], 0.01f));
        EXPECT_EQ(temporaryFlag("slide_110_0"), expected);
        EXPECT_EQ(takeEffects(), std::vector<std::string>{"slide.mp3"});
    }
    bead->removeFromParent();
    SliderSprite* again = makeSlider(0);
    EXPECT_EQ(again->getPosIndex(), 1);
    EXPECT_EQ(again->getPosition(), stops[1]);
}

TEST_F(SliderSpriteTest, TheMoveIsStoredWhenItEnds) {
    goToBack(110);
    SliderSprite* bead = makeSlider(1);
    bool called = false;
    bead->slide([&called](tk::Node*) { called = true; });
    // At 0.2 s of a 0.3 s move nothing is stored and the flag still reads -1, its unset value; at
    // 0.35 s the move is over and the flag holds 1.
    advance(0.2);
    EXPECT_FALSE(called);
    EXPECT_EQ(temporaryFlag("slide_110_1"), -1);
    advance(0.15);
    EXPECT_TRUE(called);
    EXPECT_EQ(temporaryFlag("slide_110_1"), 1);
}

TEST_F(SliderSpriteTest, EachBackKeepsItsOwnState) {
    goToBack(111);
    SliderSprite* first = makeSlider(0);
    EXPECT_FLOAT_EQ(first->getDuration(), 0.5f);
    ASSERT_TRUE(slideToEnd(first));
    // Entry 0 of back 112 starts at 0 although entry 0 of back 111 has moved, since the back
    // number is part of the key, as in "slide_110_0".
    goToBack(112);
    EXPECT_EQ(makeSlider(0)->getPosIndex(), 0);
    goToBack(111);
    EXPECT_EQ(makeSlider(0)->getPosIndex(), 1);
}

TEST_F(SliderSpriteTest, OverlaysFollowTheirFlagsAndNeverTheKeyZero) {
    goToBack(110);
    EXPECT_EQ(makeSlider(0)->getChildrenCount(), 0u);
    // Overlays are looked at when a slider is created, so the flag is set between two creations
    // and the second slider is the one with a child.
    DataManager::sharedManager()->setEnableFlag(33);
    tk::LogCapture log;
    EXPECT_EQ(makeSlider(0)->getChildrenCount(), 1u);
    EXPECT_TRUE(log.contains("name bead_mark.png"));
}

TEST_F(SliderSpriteTest, WithoutStopsOrWithAStoredStopPastItsListNothingBreaks) {
    goToBack(110);
    tk::LogCapture log;
    SliderSprite* still = makeSlider(2);
    ASSERT_NE(still, nullptr);
    EXPECT_TRUE(log.contains("has no positions"));
    bool called = false;
    // Without stops the call-back comes inside slide() itself, before any frame, so a caller
    // waiting for the move is not left hanging.
    still->slide([&called](tk::Node*) { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(still->getPosIndex(), 0);

    // A stored 5 lies past the end of the list, so the slider falls back to index 0 and stands at
    // (300, 180).
    DataManager::sharedManager()->setTemporaryFlag("slide_110_1", 5);
    SliderSprite* past = makeSlider(1);
    EXPECT_EQ(past->getPosIndex(), 0);
    EXPECT_EQ(past->getPosition(), tk::Vec2(300.f, 180.f));
}

}  // namespace
