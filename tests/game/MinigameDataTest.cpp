/*
 * Checks the minigame's definition, its start flag, the count of found mysteries and the reset,
 * all through DataManager. Setting the start flag switches the mode on, each find raises a saved
 * count, and a reset drops the count and the flags above the start flag. Restarting and loading
 * again shows what really reached the disk.
 */
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "data/DataManager.h"

namespace {

// The fixture's "minigame.plist" has "startFlagID" 100, three mysteries to find, and mysteries 1 and 2.
using MinigameDataTest = GameDataTest;

TEST_F(MinigameDataTest, DefinitionAndMysteryRecords) {
    DataManager* data = DataManager::sharedManager();
    const tk::PlistMap game = data->getMiniGameData();
    EXPECT_EQ(tk::PlistValue(game)["startFlagID"].asInt(), 100);
    EXPECT_EQ(tk::PlistValue(game)["mysteryCount"].asInt(), 3);
    EXPECT_EQ(tk::PlistValue(data->getMysteryMap(1))["enFlagID"].asInt(), 101);
    // An unknown mystery gives an empty map, and further down an empty name, instead of failing.
    EXPECT_TRUE(data->getMysteryMap(9).empty());

    // The name depends on the current back as well as on the mystery: at 4 only mystery 1 has one,
    // and mystery 2 gets its name at 5.
    data->setNowBack(4, ReplaceType::None);
    EXPECT_EQ(data->getMysteryCorrectSupName(1), "odd_clock");
    EXPECT_EQ(data->getMysteryCorrectSupName(2), "");
    EXPECT_EQ(data->getMysteryCorrectSupName(9), "");
    data->setNowBack(5, ReplaceType::None);
    EXPECT_EQ(data->getMysteryCorrectSupName(2), "odd_plant");
}

TEST_F(MinigameDataTest, TheStartFlagSwitchesTheModeOn) {
    DataManager* data = DataManager::sharedManager();
    EXPECT_FALSE(data->isPlayingMinigame());
    // One below the start flag, so flags other than 100 must not switch the mode on.
    data->setEnableFlag(99);
    EXPECT_FALSE(data->isPlayingMinigame());
    data->setEnableFlag(100);
    EXPECT_TRUE(data->isPlayingMinigame());
}

TEST_F(MinigameDataTest, EachFindIsCountedSavedAndAnnounced) {
    DataManager* data = DataManager::sharedManager();
    EXPECT_EQ(data->getFoundMysteryCount(), 0);
    EventRecorder events;
    std::vector<int> countsSeen;
    events.onEvent([&](const std::string&) {
        // Records the count as listeners see it, which must already include the new find.
        countsSeen.push_back(DataManager::sharedManager()->getFoundMysteryCount());
    });

    data->foundMystery();
    EXPECT_EQ(data->getFoundMysteryCount(), 1);
    EXPECT_EQ(events.count("foundMystery"), 1);
    EXPECT_EQ(events.names().size(), 1u);
    // Reads the file right after the first find, so the save can't be left to a later moment.
    EXPECT_NE(readSave("minigameData.plist").find("<key>count</key>"), std::string::npos);
    EXPECT_NE(readSave("minigameData.plist").find("<integer>1</integer>"), std::string::npos);

    data->foundMystery();
    EXPECT_EQ(countsSeen, (std::vector<int>{1, 2}));
    restart();
    DataManager::sharedManager()->loadMinigameData();
    EXPECT_EQ(DataManager::sharedManager()->getFoundMysteryCount(), 2);
}

TEST_F(MinigameDataTest, ResetRemovesOnlyTheFlagsAboveTheStartFlag) {
    DataManager* data = DataManager::sharedManager();
    // "99" sorts after "100" as text and "1000" before "101": only the numbers decide.
    for (int id : {5, 99, 100, 101, 150, 1000}) data->setEnableFlag(id);
    data->foundMystery();
    // The file has to exist first, or its absence after the reset would prove nothing.
    ASSERT_TRUE(saveExists("minigameData.plist"));

    tk::LogCapture log;
    data->resetMinigameData();

    std::vector<std::string> removed;
    for (const std::string& line : log.lines()) {
        // rfind() with position 0 tests for a prefix, which keeps only the lines about removed
        // flags.
        if (line.rfind("flagけします ", 0) == 0) removed.push_back(line);
    }
    // Flags are removed in text order, which puts 1000 before 101.
    EXPECT_EQ(removed,
              (std::vector<std::string>{"flagけします 1000", "flagけします 101", "flagけします 150"}));
    for (int id : {5, 99, 100}) EXPECT_TRUE(data->getEnableFlagWithFlagID(id)) << id;
    for (int id : {101, 150, 1000}) EXPECT_FALSE(data->getEnableFlagWithFlagID(id)) << id;
    // Flag 100 itself survives the reset, so the game stays in minigame mode and can be played
    // again from zero.
    EXPECT_TRUE(data->isPlayingMinigame());
    EXPECT_EQ(data->getFoundMysteryCount(), 0);
    EXPECT_FALSE(saveExists("minigameData.plist"));

    // Loading from disk shows that the removals were saved too, and not just made in memory.
    restart();
    DataManager::sharedManager()->loadAllData();
    data = DataManager::sharedManager();
    for (int id : {5, 99, 100}) EXPECT_TRUE(data->getEnableFlagWithFlagID(id)) << id;
    for (int id : {101, 150, 1000}) EXPECT_FALSE(data->getEnableFlagWithFlagID(id)) << id;
    EXPECT_EQ(data->getFoundMysteryCount(), 0);
}

}  // namespace
