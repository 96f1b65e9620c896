// The data step that ends a tap's chain: flags, items, rebuilds and warps, and what is saved.
#include <gtest/gtest.h>

#include <functional>

#include "RoomHost.h"
#include "RoomViewTest.h"
#include "data/DataManager.h"
#include "puzzles/PopUpSprite.h"
#include "room/MainSprite.h"
#include "scene/SpriteFrameCache.h"

namespace {

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;
using Names = std::vector<std::string>;
using Items = std::vector<int>;

// Each test here taps a single record that fills the view, so the place of the tap does not matter
// and the record's keys alone decide the outcome. Checks then read flags, items, the current back,
// sounds and the save files.
class RoomViewDataStepTest : public RoomViewTest {
protected:
    // Opens the back with one record over the whole view.
    void openWithRecord(const PlistMap& keys, int backID = 212) {
        PlistMap record{{"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}};
        // Given keys overwrite the defaults, so a test could also replace the rectangle.
        for (const auto& [key, value] : keys) record[key] = value;
        // The records are written before the room opens, so the file is in place whenever the view
        // comes to read it.
        useTouchRecords(backID, {PlistValue(record)});
        openRoom(backID);
        // Drops the sounds of opening the room. A later takeEffects() then reports just what the
        // tap played.
        takeEffects();
    }
    void tapRecord(const PlistMap& keys, int backID = 212) {
        openWithRecord(keys, backID);
        tapRoom(0.5f, 0.5f);
    }

    // Adds the items in the given order and then selects one. A selected ID of 0 stands for no
    // selection.
    static void holdItems(const Items& items, int selected) {
        for (int id : items) DataManager::sharedManager()->addNewItem(id);
        DataManager::sharedManager()->setSelectedItemID(selected);
    }

    static Items items() { return DataManager::sharedManager()->getItems(); }
    static int nowBack() { return DataManager::sharedManager()->getNowBack(); }
};

TEST_F(RoomViewDataStepTest, ARecordWithOnlyAFlagSetsAndSavesThatFlagAndNothingElse) {
    // Opening and tapping are kept apart so that the recorder starts after the move to the back
    // and sees just the events of the tap.
    openWithRecord({{"enFlagID", 5}});
    EventRecorder events;
    tapRoom(0.5f, 0.5f);
    EXPECT_TRUE(flag(5));
    // The flag ID is the key in the saved plist. The tap itself must have written the file, since
    // nothing else in the test saves.
    EXPECT_NE(readSave("flagData.plist").find("<key>5</key>"), std::string::npos);
    EXPECT_TRUE(events.names().empty());
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(nowBack(), 212);
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(RoomViewDataStepTest, TemporaryAndOtherFlagsAreSetAndOnlyTheOtherOnesSaved) {
    // The first value is the text "3" and is read back as the number 3, so the value's type in the
    // record need not be an integer.
    tapRecord({{"setTemporaryFlag", PlistMap{{"key", "lamp"}, {"value", "3"}}},
               {"setOtherFlag", PlistMap{{"key", "door"}, {"value", 1}}}});
    DataManager* data = DataManager::sharedManager();
    EXPECT_EQ(data->getTemporaryFlag("lamp").asInt(), 3);
    EXPECT_EQ(data->getOtherFlag("door").asInt(), 1);
    EXPECT_NE(readSave("otherFlagData.plist").find("<key>door</key>"), std::string::npos);
    // The name of the temporary flag must not appear in the file that holds the other flags,
    // although one tap set both.
    EXPECT_EQ(readSave("otherFlagData.plist").find("lamp"), std::string::npos);
}

// Every case starts with items 7 and 8 held and 7 selected. The flags are set before the tap; the
// last two fields give the items and the selection expected after it.
struct ItemCase {
    const char* name;
    PlistMap keys;
    std::vector<int> flags;
    Items left;
    int selectedAfter;
};

TEST_F(RoomViewDataStepTest, TheSelectedItemIsUsedUpUnlessRetainedAndListedItemsAreRemoved) {
    const PlistArray need{7};
    // Items 7 and 8 stay as long as flag 5 is not set. Once it is set, using item 7 removes both,
    // so the fourth case ends with no items and selection 0.
    const PlistMap retain{{"flagIDs", PlistArray{5}}, {"itemIDs", PlistArray{7, 8}}};
    const std::vector<ItemCase> cases = {
        {"needed item used up", {{"needItemIDs", need}}, {}, {8}, 0},
        {"kept after use", {{"needItemIDs", need}, {"retainItemAfterUse", true}}, {}, {7, 8}, 7},
        {"kept until the flags", {{"needItemIDs", need}, {"retainItemWithFlag", retain}}, {}, {7, 8}, 7},
        {"removed with the flags", {{"needItemIDs", need}, {"retainItemWithFlag", retain}}, {5}, {}, 0},
        {"listed removals, one not held", {{"removeItemIDs", PlistArray{8, 9}}}, {}, {7}, 7},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Restarts the world for each case, as items and flags would otherwise carry over. The
        // pair runs in this order because the test framework has already called SetUp() once and
        // will call TearDown() once more at the end.
        TearDown();
        SetUp();
        holdItems({7, 8}, 7);
        for (int id : c.flags) DataManager::sharedManager()->setEnableFlag(id);
        tapRecord(c.keys);
        EXPECT_EQ(items(), c.left);
        EXPECT_EQ(DataManager::sharedManager()->getSelectedItemID(), c.selectedAfter);
    }
}

TEST_F(RoomViewDataStepTest, AnItemEarnedWithOtherFlagsReplacesTheRecordsOwnItem) {
    // With flag 5 set, the inner map wins: flag 6, item 9 and its own sound, and item 7 is not
    // given. Without flag 5 the inner map is passed over as a whole.
    const PlistMap keys{
        {"getItemID", 7},
        {"enFlagIDWithOtherFlag",
         PlistMap{{"enFlagID", 6}, {"flagIDs", PlistArray{5}}, {"getItemID", 9}, {"playSE", "chime.mp3"}}}};
    DataManager::sharedManager()->setEnableFlag(5);
    tapRecord(keys);
    EXPECT_EQ(items(), (Items{9}));
    EXPECT_TRUE(flag(6));
    EXPECT_EQ(DataManager::sharedManager()->getShowingItemID(), 9);
    // The order matters: the inner map's sound comes first, then the sound that also accompanies
    // item 7 below.
    EXPECT_EQ(takeEffects(), (Names{"chime.mp3", "p.mp3"}));

    TearDown();
    SetUp();
    tapRecord(keys);  // flag 5 not set: the record's own item
    EXPECT_EQ(items(), (Items{7}));
    EXPECT_FALSE(flag(6));
    EXPECT_EQ(takeEffects(), (Names{"p.mp3"}));
}

TEST_F(RoomViewDataStepTest, AnEarnedItemWithoutAFlagWritesNoFlagZero) {
    // The inner map has neither needed flags nor a flag to set. The item is still given, and the
    // absent flag ID must not be taken as flag 0.
    tapRecord({{"enFlagIDWithOtherFlag", PlistMap{{"getItemID", 9}}}});
    EXPECT_EQ(items(), (Items{9}));
    // A save file that does not exist passes too; the existence test comes first so that the file
    // is read only when it is there.
    EXPECT_FALSE(saveExists("flagData.plist") &&
                 readSave("flagData.plist").find("<key>0</key>") != std::string::npos);
}

TEST_F(RoomViewDataStepTest, AnItemAlreadyHeldOnlySoundsAgain) {
    holdItems({7}, 0);
    // The 3 is a marker. Receiving a new item changes the showing ID to that item, so a 3 that
    // survives the tap shows that no close-up was asked for.
    DataManager::sharedManager()->setShowingItemID(3);
    openWithRecord({{"getItemID", 7}});
    EventRecorder events;
    tapRoom(0.5f, 0.5f);
    EXPECT_EQ(takeEffects(), (Names{"p.mp3"}));
    EXPECT_EQ(events.count("reloadItems"), 0);
    EXPECT_EQ(DataManager::sharedManager()->getShowingItemID(), 3);
    EXPECT_EQ(items(), (Items{7}));
}

// An empty list of types means that no change of back is announced; a type of 0 means the view is
// rebuilt in place.
struct WarpCase {
    const char* name;
    PlistMap keys;
    std::vector<int> flags;
    int back;
    std::vector<int> types;  // of "willChangeBack"
    Names sounds;
};

TEST_F(RoomViewDataStepTest, WarpsTakeTheirTargetAndTypeAndAnyItemKeyMakesThemInPlace) {
    // With flag 5 set, this sends the tap to 210 instead of 211 and adds a sound. Otherwise the
    // plain warpID holds and the sound stays out.
    const PlistMap withFlags{{"flags", PlistArray{5}}, {"warp", 210}, {"playSE", "door.mp3"}};
    // In the third case the presence of getItemID counts, not its value: item 0 still turns
    // replaceType 2 into type 0. In the last case a target of 0 leaves the room on 212.
    const std::vector<WarpCase> cases = {
        {"default fade", {{"warpID", 211}}, {}, 211, {1}, {}},
        {"given type", {{"warpID", 211}, {"replaceType", 3}}, {}, 211, {3}, {}},
        {"item key 0 moves in place",
         {{"warpID", 211}, {"getItemID", 0}, {"replaceType", 2}},
         {},
         211,
         {0},
         {}},
        {"flags change the target",
         {{"warpID", 211}, {"warpWithFlags", withFlags}},
         {5},
         210,
         {1},
         {"door.mp3"}},
        {"flags not all set", {{"warpID", 211}, {"warpWithFlags", withFlags}}, {}, 211, {1}, {}},
        {"no target", {{"warpID", 0}}, {}, 212, {}, {}},
    };
    for (const WarpCase& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (int id : c.flags) DataManager::sharedManager()->setEnableFlag(id);
        openWithRecord(c.keys);
        // Kept for comparison by address: a replacement brings in another view object, while a
        // rebuild in place keeps this one.
        MainSprite* before = view();
        EventRecorder events;
        tapRoom(0.5f, 0.5f);
        EXPECT_EQ(nowBack(), c.back);
        EXPECT_EQ(events.replaceTypes(), c.types);
        EXPECT_EQ(takeEffects(), c.sounds);
        advance(0.3);  // the longest replacement is 0.2 s
        // Both no warp and type 0 count as not replaced, so the old view must still be shown and
        // the host's count must stay at 0.
        const bool replaced = !c.types.empty() && c.types[0] != 0;
        EXPECT_EQ(view() != before, replaced);
        EXPECT_EQ(host_->getReplaceCount(), replaced ? 1 : 0);
        EXPECT_EQ(view()->getSpriteFrame(), tk::SpriteFrameCache::getInstance().getSpriteFrameByName(
                                                "back_" + std::to_string(c.back) + ".png"));
        // Layers that block touches during the change must be gone once it has finished.
        EXPECT_EQ(disableLayersUp(), 0);
    }
}

TEST_F(RoomViewDataStepTest, AGivenItemOpensItsCloseUpAndTheWarpRebuildsInPlaceBelowIt) {
    openWithRecord({{"getItemID", 7}, {"warpID", 211}});
    EventRecorder events;
    tapRoom(0.5f, 0.5f);
    EXPECT_EQ(items(), (Items{7}));
    EXPECT_EQ(DataManager::sharedManager()->getShowingItemID(), 7);
    // The item list is refreshed before the back changes, so the item is already held when the
    // view is rebuilt.
    EXPECT_EQ(events.names(), (Names{"reloadItems", "willChangeBack"}));
    EXPECT_EQ(events.replaceTypes(), (std::vector<int>{0}));
    EXPECT_EQ(host_->getReplaceCount(), 0);
    EXPECT_EQ(nowBack(), 211);
    EXPECT_EQ(view()->getSpriteFrame(),
              tk::SpriteFrameCache::getInstance().getSpriteFrameByName("back_211.png"));
    const std::vector<tk::Node*>& children = view()->getChildren();
    ASSERT_FALSE(children.empty());
    // The close-up must be the last child, above whatever the rebuilt back draws. Its position
    // (80, 88) is the centre of a 160 x 176 back.
    EXPECT_EQ(children.back()->getName(), "popup");
    EXPECT_EQ(children.back()->getLocalZOrder(), 2);
    EXPECT_EQ(children.back()->getPosition(), tk::Vec2(80, 88));
    EXPECT_NE(dynamic_cast<PopUpSprite*>(children.back()), nullptr);
}

TEST_F(RoomViewDataStepTest, AnInPlaceRebuildUnderAnOpenCloseUpKeepsIt) {
    holdItems({7}, 0);
    // Set before showPopUp(), so that the close-up has an item to show.
    DataManager::sharedManager()->setShowingItemID(7);
    openRoom(201);
    view()->showPopUp();
    tk::Node* popUp = view()->getChildByName("popup");
    ASSERT_NE(popUp, nullptr);
    DataManager::sharedManager()->setNowBack(212, ReplaceType::None);
    // The same pointer and a count of one show that the rebuild neither recreated the close-up nor
    // added a second one.
    EXPECT_EQ(view()->getChildByName("popup"), popUp);
    EXPECT_EQ(view()->getChildrenCount(), 1u);
}

TEST_F(RoomViewDataStepTest, ANeededReloadRebuildsTheViewWithoutTheEntrySound) {
    // The sounds of opening were dropped before the tap, so a sound here could come only from the
    // tap or its rebuild.
    tapRecord({{"needReload", true}, {"setTemporaryFlag", PlistMap{{"key", "dial"}, {"value", 1}}}}, 203);
    EXPECT_TRUE(takeEffects().empty());

    // Back 201 draws its dial overlay from the temporary flag the same tap sets.
    TearDown();
    SetUp();
    // The flag must be stored before the rebuild starts; in the other order the overlay for value
    // 1 would be missing here.
    tapRecord({{"needReload", true}, {"setTemporaryFlag", PlistMap{{"key", "dial"}, {"value", 1}}}}, 201);
    EXPECT_NE(view()->getChildByName("rv_dial_1.png"), nullptr);
}

}  // namespace
