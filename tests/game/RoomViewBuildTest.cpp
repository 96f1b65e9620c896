// Building the room view: the picture, the overlays in flag order, the widgets, the particles and
// the in-place rebuild.
#include <gtest/gtest.h>

#include "RoomViewTest.h"
#include "data/DataManager.h"
#include "puzzles/DragableSprite.h"
#include "puzzles/RotateSprite.h"
#include "puzzles/SliderSprite.h"
#include "puzzles/SwitchSprite.h"
#include "room/MainSprite.h"
#include "scene/ParticleSystem.h"

namespace {

using Names = std::vector<std::string>;

class RoomViewBuildTest : public RoomViewTest {};

// Looks at the view's direct children and returns them in child order, which the tests use as the
// index.
std::vector<tk::ParticleSystem*> particlesOf(const MainSprite* view) {
    std::vector<tk::ParticleSystem*> found;
    for (tk::Node* child : view->getChildren()) {
        if (auto* particle = dynamic_cast<tk::ParticleSystem*>(child)) found.push_back(particle);
    }
    return found;
}

// The content keeps its own size and is scaled to the band: 160 x 176 at scale 2 fills 320 x 352.
// The rectangle's origin becomes the view's position.
TEST_F(RoomViewBuildTest, TheBackFillsTheRoomBandAndAMissingBackMakesNoView) {
    MainSprite* room = openRoom(204);
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->getPosition(), tk::Vec2(160, 240));
    EXPECT_EQ(room->getContentSize(), tk::Size(160, 176));
    EXPECT_FLOAT_EQ(room->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(room->getScaleY(), 2.f);
    EXPECT_TRUE(room->isCascadeOpacityEnabled());
    EXPECT_TRUE(room->getEnable());

    // The view is built for the current back in the data, so moving the data to a back without
    // content is enough to make create return null.
    DataManager::sharedManager()->setNowBack(299, ReplaceType::None);
    EXPECT_EQ(MainSprite::create(tk::Rect(160, 240, 320, 352)), nullptr);
}

TEST_F(RoomViewBuildTest, OverlaysAreDrawnByFlagOrderWithCoversOnTopAndRebuildKeepsThePopUp) {
    DataManager* data = DataManager::sharedManager();
    // Set out of numeric order, so that the expected drawing order cannot come from the order of
    // setting.
    for (int id : {12, 3, 7}) data->setEnableFlag(id);
    data->setTemporaryFlag("dial", 2);
    openRoom(201);
    // The keys iterate as "0", "12", "3", "7"; the picture keeps 3 below 7 below 12. "rv_removed"
    // is removed by flag 7, "rv_always" stays although key 0 of the removals lists it.
    EXPECT_EQ(drawingOrder(), (Names{"rv_always@0", "rv_f3@0", "rv_f7@0", "rv_f12@0", "rv_lamp_off@0",
                                     "rv_dial_2.png@0", "rv_door_shut@0", "rv_cover@1"}));

    // Added by hand and not by the build, to show that a rebuild clears its own nodes and leaves
    // this one in place.
    tk::Node* popUp = tk::Node::create();
    view()->addChild(popUp, 2, "popup");
    data->setEnableFlag(20);
    data->setTemporaryFlag("dial", 1);
    data->setOtherFlag("door", 1);
    // The reload works inside the same view object; the picture follows the new values, with dial
    // 2 becoming 1 and the shut door becoming the open one.
    MainSprite* before = view();
    view()->reloadSprite(false, ReplaceType::None);
    EXPECT_EQ(view(), before);
    EXPECT_EQ(view()->getChildByName("popup"), popUp);
    EXPECT_EQ(drawingOrder(), (Names{"rv_always@0", "rv_f3@0", "rv_f7@0", "rv_f12@0", "rv_lamp_off@0",
                                     "rv_dial_1.png@0", "rv_door_open@0", "rv_cover@1", "popup@2"}));

    // The need-flag overlay shows once its value is back; flag 3 keeps the disabled one away.
    data->setTemporaryFlag("dial", 2);
    // Flag 20 is still set from before; only the dial's return to 2 is new, and that brings the
    // overlay in.
    view()->reloadSprite(false, ReplaceType::None);
    EXPECT_NE(view()->getChildByName("rv_need"), nullptr);
    EXPECT_EQ(view()->getChildByName("rv_disabled"), nullptr);
}

// Checks the lists of widgets that the view keeps beside its child nodes. The sizes are asserted
// before indexing, so a missing widget fails the test and does not crash it.
TEST_F(RoomViewBuildTest, WidgetsArePlacedByTheirGroupsAndKeepTheirIndexes) {
    openRoom(202);
    MainSprite* room = view();
    ASSERT_EQ(room->getSwitches().size(), 2u);
    EXPECT_EQ(room->getSwitches()[1]->getFileName(), "rv_sw_1");
    EXPECT_EQ(room->getSwitches()[1]->getPlaySE(), "click.mp3");
    EXPECT_EQ(room->getSwitches()[1]->getPosition(), tk::Vec2(80, 88));
    ASSERT_EQ(room->getRotates().size(), 3u);  // the one that needs flag 41 is left out
    EXPECT_EQ(room->getRotates()[1]->getNumber(), 1);
    ASSERT_EQ(room->getSliders().size(), 1u);
    EXPECT_FLOAT_EQ(room->getSliders()[0]->getDuration(), 1.5f);
    EXPECT_EQ(room->getSliders()[0]->getSE(), "slide.mp3");

    DataManager* data = DataManager::sharedManager();
    // The three flags change which groups apply. The number of rotating pictures stays at three
    // because one enters as another leaves, so the numbers are checked too: they match the
    // positions in the new list.
    for (int id : {40, 41, 42}) data->setEnableFlag(id);
    room->reloadSprite(false, ReplaceType::None);
    // A widget has to go from the list and from the children alike; a leftover in either would
    // still be found by one of these two checks.
    EXPECT_TRUE(room->getSwitches().empty());
    EXPECT_EQ(room->getChildByName("rv_sw_0"), nullptr);
    ASSERT_EQ(room->getRotates().size(), 3u);  // b now in, d out
    EXPECT_EQ(room->getRotates()[1]->getNumber(), 1);
    EXPECT_EQ(room->getRotates()[2]->getNumber(), 2);

    room->reloadSprite(false, ReplaceType::None);
    EXPECT_EQ(room->getRotates().size(), 3u);  // emptied and built again, not doubled
}

// The slider of back 202 takes 1.5 s from its group; here nothing is given and 0.3 s remains.
TEST_F(RoomViewBuildTest, ASliderGroupWithoutDurationKeepsTheSliderOwn) {
    openRoom(203);
    ASSERT_EQ(view()->getSliders().size(), 1u);
    EXPECT_FLOAT_EQ(view()->getSliders()[0]->getDuration(), 0.3f);
    ASSERT_EQ(view()->getDrags().size(), 1u);
}

// The content is 160 wide, so a start size of 16 is a tenth of the width, an end size of 8 a
// twentieth and a speed of 80 a half. The position follows both sides: (40, 88) is a quarter of
// 160 and half of 176.
TEST_F(RoomViewBuildTest, ParticlesTakeTheirSizesFromTheViewWidthAndObeyTheirFlags) {
    openRoom(202);
    std::vector<tk::ParticleSystem*> particles = particlesOf(view());
    ASSERT_EQ(particles.size(), 2u);
    tk::ParticleSystem* first = particles[0];
    EXPECT_EQ(first->getPosition(), tk::Vec2(40, 88));
    EXPECT_EQ(first->getTotalParticles(), 7);
    EXPECT_FLOAT_EQ(first->getStartSize(), 16.f);
    EXPECT_FLOAT_EQ(first->getEndSize(), 8.f);
    EXPECT_FLOAT_EQ(first->getLife(), 2.f);
    EXPECT_FLOAT_EQ(first->getSpeed(), 80.f);
    // A share of 0.2 gives 32 from the width; from the height of 176 it would give 35.2.
    EXPECT_EQ(first->getPosVar(), tk::Vec2(16, 32));  // both scaled by the width
    EXPECT_EQ(first->getStartColor(), tk::Color4F(1.f, 0.5f, 0.25f, 0.75f));
    EXPECT_TRUE(first->isAutoRemoveOnFinish());

    DataManager::sharedManager()->setEnableFlag(43);
    DataManager::sharedManager()->setEnableFlag(44);
    view()->reloadSprite(false, ReplaceType::None);
    // Collected again, because the reload rebuilds the particles and the earlier pointers may no
    // longer be valid.
    particles = particlesOf(view());
    ASSERT_EQ(particles.size(), 2u);
    EXPECT_EQ(particles[1]->getPosition(), tk::Vec2(120, 88));
    // A red without an alpha keeps the file's colour.
    EXPECT_EQ(particles[1]->getStartColor(), tk::Color4F(0.2f, 0.4f, 1.f, 1.f));
}

// The first argument of the reload decides about sound: false rebuilds in silence, true plays the
// entry sound. takeEffects also empties the record, so each check sees just the sounds since the
// one before.
TEST_F(RoomViewBuildTest, EntrySoundsPlayOnBuildsWithSoundOnly) {
    openRoom(203);
    EXPECT_EQ(takeEffects(), (Names{"enter.mp3"}));
    view()->reloadSprite(false, ReplaceType::None);
    EXPECT_TRUE(takeEffects().empty());

    // A back with a flag-bound sound never plays its plain one.
    DataManager::sharedManager()->setNowBack(204, ReplaceType::None);
    EXPECT_TRUE(takeEffects().empty());
    DataManager::sharedManager()->setEnableFlag(45);
    view()->reloadSprite(true, ReplaceType::None);
    EXPECT_EQ(takeEffects(), (Names{"flagged.mp3"}));
}

// The code is typed after the view is open, so it is the silent reload that clears it.
TEST_F(RoomViewBuildTest, EveryBuildClearsTheTypedCode) {
    openRoom(204);
    DataManager::sharedManager()->appendPasscode("12");
    view()->reloadSprite(false, ReplaceType::None);
    EXPECT_EQ(DataManager::sharedManager()->getPasscode(), "");
}

}  // namespace
