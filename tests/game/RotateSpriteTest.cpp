/*
 * Turns sprites built from the rotate records of back 120 and checks their angle at chosen
 * moments. Each test first calls goToBack(), then makeRotate(), which takes its record from
 * DataManager; rotate() starts the turn, and advance() moves time on until the callback reports
 * the end.
 */
#include "WidgetTest.h"
#include "data/DataManager.h"
#include "puzzles/RotateSprite.h"

namespace {

class RotateSpriteTest : public WidgetTest {
protected:
    RotateSprite* makeRotate(size_t entry, int number) {
        const tk::PlistMap group = DataManager::sharedManager()->getRotateSupplementsMap();
        // A failed creation is returned as null and not added to the room.
        RotateSprite* sprite = RotateSprite::create(entryOf(group, entry), number);
        if (sprite) room_->addChild(sprite);
        return sprite;
    }
};

TEST_F(RotateSpriteTest, DefaultsTurnAFullCircleInOneSecondAboutTheLowerLeftCorner) {
    goToBack(120);
    RotateSprite* handle = makeRotate(0, 0);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->getAnchorPoint(), tk::Vec2(0.f, 0.f));
    EXPECT_EQ(handle->getPosition(), tk::Vec2(0.f, 0.f));
    EXPECT_FLOAT_EQ(handle->getAngle(), 360.f);
    EXPECT_FLOAT_EQ(handle->getDuration(), 1.f);

    bool called = false;
    handle->rotate([&called](tk::Node* sender) {
        EXPECT_EQ(sender, nullptr);
        called = true;
    });
    advance(0.5);
    EXPECT_FALSE(called);
    EXPECT_GT(handle->getRotation(), 0.f);
    EXPECT_LT(handle->getRotation(), 180.f) << "an eased turn starts slowly";
    // The total is now 1.05 s, just past the duration of 1 s.
    advance(0.55);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(handle->getRotation(), 360.f);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(RotateSpriteTest, AutoReverseTurnsBackBeforeCallingBack) {
    goToBack(120);
    RotateSprite* wheel = makeRotate(1, 1);
    EXPECT_EQ(wheel->getAnchorPoint(), tk::Vec2(0.5f, 0.5f));
    EXPECT_EQ(wheel->getPosition(), tk::Vec2(100.f, 100.f)) << "the picture's corner stays at the origin";
    bool called = false;
    wheel->rotate([&called](tk::Node*) { called = true; });
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"turn.mp3"});
    // The checks fall at 0.75, 1.25 and 1.55 s, so the callback must come between the last two,
    // after the turn back.
    advance(0.75);
    EXPECT_FLOAT_EQ(wheel->getRotation(), 90.f) << "waiting before the turn back";
    EXPECT_FALSE(called);
    advance(0.5);
    EXPECT_FALSE(called);
    advance(0.3);
    EXPECT_TRUE(called);
    EXPECT_FLOAT_EQ(wheel->getRotation(), 0.f);
}

TEST_F(RotateSpriteTest, AFlagShowsItAlreadyTurned) {
    goToBack(120);
    // Each call builds a new sprite, and the flag is set between them, so the second one starts at
    // 45 degrees without a turn.
    EXPECT_FLOAT_EQ(makeRotate(3, 0)->getRotation(), 0.f);
    DataManager::sharedManager()->setEnableFlag(34);
    EXPECT_FLOAT_EQ(makeRotate(3, 0)->getRotation(), 45.f);
}

}  // namespace
