/*
 * Builds the places of an ordering puzzle from the current back's record and checks how pieces are
 * shown, lifted, moved, put in from the inventory and restored. A test first goes to a back, since
 * makeSlots reads that back's group, and then works on the OrderSprite nodes directly. The
 * arrangement lives in DataManager's temporary flags as well as in the nodes, so removing the
 * nodes and building them again brings it back. Enable flags can also decide what a group shows
 * when it is created.
 */
#include <string>
#include <vector>

#include "WidgetTest.h"
#include "data/DataManager.h"
#include "puzzles/OrderSprite.h"
#include "scene/SpriteFrameCache.h"

namespace {

class OrderSpriteTest : public WidgetTest {
protected:
    // The current back's places, as the room view sets them up, centred on the room node.
    std::vector<OrderSprite*> makeSlots() {
        DataManager* data = DataManager::sharedManager();
        const tk::PlistValue group(data->getOrderSupplementsMap());
        std::vector<OrderSprite*> slots;
        for (size_t n = 0; n < group["sprites"].asArray().size(); ++n) {
            OrderSprite* slot =
                OrderSprite::create(entryOf(group.asMap(), n), group["answer"], group["name"].asString(),
                                    static_cast<int>(n), room_->getContentSize());
            // One failed create gives up the whole group, so the caller gets an empty vector.
            // Places added before the failure stay children of the room.
            if (!slot) return {};
            slot->setPosition(kCentre);
            // down() and change() return a lifted place to this position, so it has to match the
            // one set above.
            slot->setDefaultPos(kCentre);
            slot->setPlaySE(group["playSE"].asString());
            slot->setSelectedZOrder(group["selectedZorder"].asInt());
            room_->addChild(slot);
            slots.push_back(slot);
        }
        return slots;
    }

    static std::vector<int> pieces(const std::vector<OrderSprite*>& slots) {
        std::vector<int> result;
        for (const OrderSprite* slot : slots) result.push_back(slot->getIndex());
        return result;
    }

    // Compares frames by pointer with the shared cache. Place slot_0 holding piece 2 must show
    // slot_0_2.png.
    static bool shows(const OrderSprite* slot, int piece) {
        return slot->getSpriteFrame() == tk::SpriteFrameCache::getInstance().getSpriteFrameByName(
                                             slot->getName() + "_" + std::to_string(piece) + ".png");
    }

    static constexpr tk::Vec2 kCentre{500.f, 300.f};
};

TEST_F(OrderSpriteTest, PlacesStartWithTheirPiecesAndStoreThem) {
    goToBack(105);
    const std::vector<OrderSprite*> slots = makeSlots();
    ASSERT_EQ(slots.size(), 3u);
    // Listed in place order; 0 means the place is empty.
    EXPECT_EQ(pieces(slots), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(slots[0]->getName(), "slot_0");
    EXPECT_TRUE(shows(slots[0], 2));
    EXPECT_EQ(slots[2]->getSpriteFrame(), nullptr) << "an empty place shows nothing";
    EXPECT_EQ(temporaryFlag("order_slot_0"), 2);
    EXPECT_EQ(temporaryFlag("order_slot_1"), 1);
    // The third place stores its piece under its own key, slot_empty, not under order_slot_2.
    EXPECT_EQ(temporaryFlag("slot_empty"), 0);
    EXPECT_EQ(slots[0]->getDistance(), tk::Vec2(0.f, 60.f)) << "a tenth of the room's height by default";
    EXPECT_EQ(slots[1]->getDistance(), tk::Vec2(100.f, 120.f));
}

TEST_F(OrderSpriteTest, LiftingAndPuttingBack) {
    goToBack(105);
    const std::vector<OrderSprite*> slots = makeSlots();
    slots[1]->up();
    EXPECT_TRUE(slots[1]->getIsSelected());
    EXPECT_EQ(slots[1]->getPosition(), kCentre + tk::Vec2(100.f, 120.f));
    EXPECT_EQ(slots[1]->getLocalZOrder(), 5);
    // takeEffects also clears what it returns, so the check after down() sees one sound and not
    // two.
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"slide.mp3"});
    slots[1]->down();
    EXPECT_FALSE(slots[1]->getIsSelected());
    EXPECT_EQ(slots[1]->getPosition(), kCentre);
    EXPECT_EQ(slots[1]->getLocalZOrder(), 0);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"slide.mp3"});

    slots[2]->up();
    EXPECT_FALSE(slots[2]->getIsSelected()) << "an empty place has nothing to lift";
    EXPECT_TRUE(takeEffects().empty());
}

TEST_F(OrderSpriteTest, ChangingMovesAPieceInOrEmptiesThePlace) {
    goToBack(105);
    const std::vector<OrderSprite*> slots = makeSlots();
    slots[0]->up();
    // A move takes two calls, because change() touches only its own place: piece 2 goes into the
    // empty place, then the source is set to 0.
    slots[2]->change(2);
    slots[0]->change(0);
    EXPECT_EQ(pieces(slots), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(shows(slots[2], 2));
    EXPECT_EQ(slots[2]->getOpacity(), 255);
    EXPECT_EQ(slots[0]->getOpacity(), 0);
    EXPECT_FALSE(slots[0]->getIsSelected());
    EXPECT_EQ(slots[0]->getPosition(), kCentre);
    EXPECT_EQ(temporaryFlag("order_slot_0"), 0);
    EXPECT_EQ(temporaryFlag("slot_empty"), 2);
}

TEST_F(OrderSpriteTest, PuttingTheSelectedItemIn) {
    goToBack(105);
    DataManager* data = DataManager::sharedManager();
    const tk::PlistValue setItem = tk::PlistValue(data->getOrderSupplementsMap())["setItem"];
    const std::vector<OrderSprite*> slots = makeSlots();
    data->addNewItem(4);
    data->addNewItem(7);

    EXPECT_FALSE(slots[2]->useItem(setItem)) << "nothing selected";
    data->setSelectedItemID(4);
    EXPECT_FALSE(slots[2]->useItem(setItem)) << "an item that is no piece";
    data->setSelectedItemID(7);
    EXPECT_FALSE(slots[0]->useItem(setItem)) << "a place that holds a piece";
    EXPECT_FALSE(slots[2]->useItem(tk::PlistValue())) << "a group without pieces to put in";
    // None of the refusals above may play a sound or use up an item.
    EXPECT_TRUE(takeEffects().empty());
    EXPECT_EQ(data->getItems(), (std::vector<int>{4, 7}));

    EXPECT_TRUE(slots[2]->useItem(setItem));
    // Item ID and piece number differ: item 7 goes in as piece 3.
    EXPECT_EQ(slots[2]->getIndex(), 3);
    EXPECT_TRUE(shows(slots[2], 3));
    EXPECT_EQ(temporaryFlag("slot_empty"), 3);
    EXPECT_TRUE(data->getEnableFlagWithFlagID(26));
    EXPECT_EQ(data->getItems(), std::vector<int>{4});
    EXPECT_EQ(data->getSelectedItemID(), 0);
    EXPECT_EQ(takeEffects(), std::vector<std::string>{"slide.mp3"});
}

TEST_F(OrderSpriteTest, TheArrangementComesBackAfterLeaving) {
    goToBack(105);
    std::vector<OrderSprite*> slots = makeSlots();
    // Kept aside because the first change() overwrites the index that the second one needs.
    const int first = slots[0]->getIndex();
    slots[0]->change(slots[1]->getIndex());
    slots[1]->change(first);
    // Only the nodes go. The temporary flags stay, so the new places start as 1, 2, 0 instead of
    // the initial 2, 1, 0.
    room_->removeAllChildren();
    slots = makeSlots();
    EXPECT_EQ(pieces(slots), (std::vector<int>{1, 2, 0}));
    EXPECT_TRUE(shows(slots[0], 1));
}

TEST_F(OrderSpriteTest, ASolvedGroupShowsItsSolutionOverAFlagPiece) {
    goToBack(106);
    EXPECT_EQ(pieces(makeSlots()), (std::vector<int>{0, 0}));
    room_->removeAllChildren();

    // Drops the flags and the stored arrangement, which would otherwise carry over. It also
    // returns to back 1, so the back has to be entered again.
    DataManager::sharedManager()->resetAllData(false);
    goToBack(106);
    DataManager::sharedManager()->setEnableFlag(30);
    EXPECT_EQ(pieces(makeSlots()), (std::vector<int>{0, 2}));
    room_->removeAllChildren();

    DataManager::sharedManager()->resetAllData(false);
    goToBack(106);
    DataManager::sharedManager()->setEnableFlag(30);
    // With both flags set, flag 29 wins: the places show 2, 1 and not the 0, 2 that flag 30 alone
    // gives.
    DataManager::sharedManager()->setEnableFlag(29);
    EXPECT_EQ(pieces(makeSlots()), (std::vector<int>{2, 1}));
}

TEST_F(OrderSpriteTest, AMissingPiecePictureFailsCreation) {
    goToBack(105);
    // The stored piece is read at creation, so it must be set before makeSlots. Piece 9 has no
    // picture, and the first place already fails.
    DataManager::sharedManager()->setTemporaryFlag("order_slot_0", 9);
    EXPECT_TRUE(makeSlots().empty());
}

}  // namespace
