/*
 * Checks how DataManager's item list changes on add, remove, combine and split, and that changes
 * are saved and announced. A table of cases runs one change each on a fresh start, then compares
 * the list in memory, the number of "reloadItems" events and the list read back from disk. The
 * remaining tests look at the order of announcements, the selection and lookups. Adding items
 * announces too, so event recorders are created after the starting list is in place.
 */
#include <functional>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "data/DataManager.h"

namespace {

using Items = std::vector<int>;

class ItemStoreTest : public GameDataTest {
protected:
    // Goes through addNewItem(), so the starting items are saved as well as listed.
    void startWith(const Items& items) {
        for (int id : items) DataManager::sharedManager()->addNewItem(id);
    }

    // Reads the list back from disk after a restart. Nothing fetched from the manager before this
    // call should be used after it.
    Items savedItems() {
        restart();
        DataManager::sharedManager()->loadItemData();
        return DataManager::sharedManager()->getItems();
    }
};

// One change to the list: the starting items, the operation, the items it must leave and the
// number of "reloadItems" events it must send.
struct ItemCase {
    const char* name;
    Items start;
    std::function<void(DataManager*)> change;
    Items expected;
    int reloads;
};

// Item 13 keeps itself when combined ("notRemoveByCombine"); item 3 says false, item 5 says nothing.
TEST_F(ItemStoreTest, ChangesOfTheItemList) {
    const ItemCase cases[] = {
        {"combine replaces in place",
         {1, 3, 5},
         [](DataManager* d) { d->changeItemWithIDs(3, 7); },
         {1, 7, 5},
         1},
        {"combine keeps a notRemoveByCombine item",
         {1, 13, 5},
         [](DataManager* d) { d->changeItemWithIDs(13, 7); },
         {1, 13, 5, 7},
         1},
        {"combine replaces the first occurrence",
         {3, 1, 3},
         [](DataManager* d) { d->changeItemWithIDs(3, 7); },
         {7, 1, 3},
         1},
        {"combine of an absent item still saves and announces",
         {1, 3},
         [](DataManager* d) { d->changeItemWithIDs(5, 7); },
         {1, 3},
         1},
        {"split removes and appends",
         {1, 3, 5},
         [](DataManager* d) {
             // Four events: one for removing 3, one each for adding 8 and 9, and a closing one.
             d->separateItemWithIDs(3, {8, 9});
         },
         {1, 5, 8, 9},
         4},
        {"split of an absent item only appends",
         {1, 5},
         [](DataManager* d) {
             // With nothing to remove, that event drops out and three remain: two adds and the
             // closing one. A split into nothing has two, the removal and the closing one.
             d->separateItemWithIDs(3, {8, 9});
         },
         {1, 5, 8, 9},
         3},
        {"split into nothing", {1, 3}, [](DataManager* d) { d->separateItemWithIDs(3, {}); }, {1}, 2},
        {"remove takes the first occurrence",
         {1, 3, 5, 3},
         [](DataManager* d) { d->removeItemWithID(3); },
         {1, 5, 3},
         1},
        {"remove of an absent item", {1, 5}, [](DataManager* d) { d->removeItemWithID(3); }, {1, 5}, 0},
        {"add keeps duplicates", {1}, [](DataManager* d) { d->addNewItem(1); }, {1, 1}, 1},
    };
    for (const ItemCase& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        // The save file outlives a restart, so it is deleted to keep one case's items out of the
        // next.
        std::filesystem::remove(savePath("itemData.plist"));
        startWith(c.start);
        DataManager* data = DataManager::sharedManager();

        EventRecorder events;
        Items seenAtLastEvent;
        // Overwritten at each event, so it ends as the list that listeners saw at the last one.
        events.onEvent(
            [&](const std::string&) { seenAtLastEvent = DataManager::sharedManager()->getItems(); });
        c.change(data);

        EXPECT_EQ(data->getItems(), c.expected);
        EXPECT_EQ(events.count("reloadItems"), c.reloads);
        // Equal totals mean that no event of another name was sent.
        EXPECT_EQ(events.names().size(), static_cast<size_t>(c.reloads));
        // Without an event the recorded list stays empty and has nothing to say.
        if (c.reloads > 0) {
            EXPECT_EQ(seenAtLastEvent, c.expected) << "announced before the list changed";
        }
        EXPECT_EQ(savedItems(), c.expected);
    }
}

TEST_F(ItemStoreTest, SplitAnnouncesEachStepAfterItHappened) {
    startWith({1, 3, 5});
    EventRecorder events;
    std::vector<Items> seen;
    events.onEvent([&](const std::string&) { seen.push_back(DataManager::sharedManager()->getItems()); });
    DataManager::sharedManager()->separateItemWithIDs(3, {8, 9});
    // The last list repeats because the closing event follows the final add without a further
    // change.
    const std::vector<Items> expected{{1, 5}, {1, 5, 8}, {1, 5, 8, 9}, {1, 5, 8, 9}};
    EXPECT_EQ(seen, expected);
}

TEST_F(ItemStoreTest, RemovingAnAbsentItemNeitherSavesNorAnnounces) {
    startWith({1, 5});
    // Deleting the file that startWith() wrote makes any new save visible.
    std::filesystem::remove(savePath("itemData.plist"));
    tk::LogCapture log;
    EventRecorder events;
    DataManager::sharedManager()->removeItemWithID(3);
    EXPECT_TRUE(log.contains("removeItem 3"));
    EXPECT_FALSE(saveExists("itemData.plist"));
    EXPECT_TRUE(events.names().empty());
}

TEST_F(ItemStoreTest, RemovingTheSelectedItemClearsTheSelection) {
    DataManager* data = DataManager::sharedManager();
    startWith({1, 3, 5});
    data->setSelectedItemID(3);
    data->removeItemWithID(5);
    // Removing another item leaves the selection alone; 0 stands for no selection.
    EXPECT_EQ(data->getSelectedItemID(), 3);
    data->removeItemWithID(3);
    EXPECT_EQ(data->getSelectedItemID(), 0);

    data->setSelectedItemID(1);
    // A split removes the original item, so it has to clear the selection too.
    data->separateItemWithIDs(1, {8});
    EXPECT_EQ(data->getSelectedItemID(), 0);
}

TEST_F(ItemStoreTest, FindAndGetItems) {
    DataManager* data = DataManager::sharedManager();
    EXPECT_TRUE(data->getItems().empty());
    EXPECT_FALSE(data->findItemWithItemID(3));
    startWith({1, 3});
    EXPECT_TRUE(data->findItemWithItemID(3));
    Items copy = data->getItems();
    // Changing the returned list must not reach the manager's own.
    copy.push_back(9);
    EXPECT_EQ(data->getItems(), (Items{1, 3}));
}

}  // namespace
