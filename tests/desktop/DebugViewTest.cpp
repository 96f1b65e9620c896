// The debug view over the play scene: one outline per touch area of the current back, with its index
// and whether the room view's gate takes a tap there now, and the progress in the corner; it follows
// taps and moves, and F3's toggle takes it off again.
#include "GameScreen.h"
#include "TinyRoomGame.h"
#include "room/AreaOutline.h"
#include "room/DebugView.h"
#include "room/MainSprite.h"
#include "scene/Label.h"
#include "scenes/GameScene.h"

namespace {

struct Shown {
    std::string index;
    bool accepted;
    bool operator==(const Shown& other) const { return index == other.index && accepted == other.accepted; }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << shown.index << (shown.accepted ? " taken" : " refused");
}

class DebugViewTest : public TinyRoomGame {
protected:
    DebugView* view() { return DebugView::find(GameScreen::gameScene()); }
    std::vector<Shown> outlines() {
        std::vector<Shown> shown;
        for (const AreaOutline* outline : view()->getOutlines())
            shown.push_back({outline->getIndexText(), outline->isAccepted()});
        return shown;
    }
    std::string corner() { return view()->getCornerLabel()->getString(); }
};

TEST_F(DebugViewTest, OutlinesEveryAreaWithTheGatesAnswerAndFollowsTheProgress) {
    auto outcome = run(kIntoTheRoom);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    ASSERT_EQ(view(), nullptr) << "off unless asked for";
    DebugView::toggle(GameScreen::gameScene());
    ASSERT_NE(view(), nullptr);

    // Back 4: the mystery (only in the minigame), the drawer, the poster.
    EXPECT_EQ(outlines(), (std::vector<Shown>{{"0", false}, {"1", true}, {"2", true}}));
    EXPECT_EQ(view()->getOutlines()[0]->getLabel()->getString(), "0 mysteryID");
    EXPECT_EQ(corner(), "back 4\nflags: none\nitems: none\ntemporary: none");

    // The drawer sets flag 1, which closes it.
    outcome = run(std::string(kTakeTheKey) + "item 0\nsettle\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(outlines(), (std::vector<Shown>{{"0", false}, {"1", false}, {"2", true}}));
    EXPECT_EQ(view()->getOutlines()[1]->getLabel()->getString(), "1 disableFlagID");
    EXPECT_EQ(corner(), "back 4\nflags: 1\nitems: [1]\ntemporary: none");

    // Back 5: the switches, the door that needs the switches' flag, the locked door.
    outcome = run("arrow right\nsettle\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(outlines(), (std::vector<Shown>{{"0", true}, {"1", true}, {"2", false}, {"3", true}}));
    EXPECT_EQ(view()->getOutlines()[2]->getLabel()->getString(), "2 needFlagIDs");
    const tk::Rect door = view()->getOutlines()[2]->getBox();
    const tk::Rect room = GameScreen::gameScene()->getMainSprite()->getBoundingBox();
    EXPECT_NEAR(door.origin.x, room.origin.x + room.size.width * 0.55f, 1.f);
    EXPECT_NEAR(door.size.height, room.size.height * 700.f / 1100.f, 1.f);

    DebugView::toggle(GameScreen::gameScene());
    EXPECT_EQ(view(), nullptr);
    EXPECT_FALSE(DebugView::isWanted());
}

}  // namespace
