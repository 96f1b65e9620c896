/*
 * Checks where a draggable piece may go, and when dropping it counts, against the data of the back
 * it belongs to. The tests move to a back first and then build the piece from the supplements map
 * DataManager hands out, so the map has to be fetched after the move.
 */
#include "WidgetTest.h"
#include "data/DataManager.h"
#include "puzzles/DragableSprite.h"

namespace {

class DragableSpriteTest : public WidgetTest {};

TEST_F(DragableSpriteTest, GeometryComesFromThePicturesSizeWithHeightBasedBorders) {
    goToBack(130);
    DragableSprite* box = DragableSprite::create(DataManager::sharedManager()->getDragableSupplementsMap());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getPosition(), tk::Vec2(50.f, 50.f));
    EXPECT_EQ(box->getDefaultPos(), tk::Vec2(50.f, 50.f));
    EXPECT_EQ(box->getGoalRect(), tk::Rect(100.f, 40.f, 20.f, 20.f));
    EXPECT_FLOAT_EQ(box->getBorderLeft(), 0.f);
    EXPECT_FLOAT_EQ(box->getBorderRight(), 150.f) << "1.5 of the height, not of the width";
    EXPECT_FLOAT_EQ(box->getBorderTop(), 100.f);
    EXPECT_FLOAT_EQ(box->getBorderBottom(), 0.f);
    EXPECT_EQ(box->getPlaySEName(), "drop.mp3");
    EXPECT_EQ(box->getGoalSupplement(), "box_goal.png");
    EXPECT_TRUE(box->isDropCounted());
}

TEST_F(DragableSpriteTest, DefaultsKeepThePieceInsideTheSquareOfItsHeight) {
    goToBack(131);
    DragableSprite* box = DragableSprite::create(DataManager::sharedManager()->getDragableSupplementsMap());
    struct Case {
        tk::Vec2 wanted;
        tk::Vec2 clamped;
    };
    // The two axes are limited separately: {500, 50} loses only its excess in x, while {190, 120}
    // is over both limits and ends at {100, 100}.
    for (const Case& c : {Case{{50, 50}, {50, 50}}, Case{{500, 50}, {100, 50}}, Case{{-5, 50}, {0, 50}},
                          Case{{50, 300}, {50, 100}}, Case{{-1, -1}, {0, 0}}, Case{{190, 120}, {100, 100}}}) {
        EXPECT_EQ(box->clampToBorders(c.wanted), c.clamped) << c.wanted.x << "," << c.wanted.y;
    }
    EXPECT_EQ(box->getGoalSupplement(), "");
}

// The same piece is asked before and after flag 7 is set, so the answer must not be fixed when the
// piece is created.
TEST_F(DragableSpriteTest, ANeedFlagMakesDropsCountOnlyOnceItIsSet) {
    goToBack(131);
    DragableSprite* box = DragableSprite::create(DataManager::sharedManager()->getDragableSupplementsMap());
    EXPECT_FALSE(box->isDropCounted());
    DataManager::sharedManager()->setEnableFlag(7);
    EXPECT_TRUE(box->isDropCounted());
}

}  // namespace
