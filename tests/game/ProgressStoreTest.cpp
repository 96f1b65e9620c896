/*
 * Checks what DataManager remembers while the game runs, what it writes to disk and what a reset
 * or restart leaves. Items, enable flags, other flags and the mystery count are saved, while
 * temporary flags, the passcode, the selection and the current back live in memory only. A restart
 * drops the memory, and saved progress returns only after an explicit load. Changes of the back
 * are followed through recorded events, whose handlers also look at the state at the moment of the
 * event.
 */
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "data/DataManager.h"

namespace {

using tk::PlistValue;

class ProgressStoreTest : public GameDataTest {
protected:
    // Gives the log lines after the first one that equals the given text exactly, or none if it
    // does not occur. This lets a test check the order of a dump, which a search for single lines
    // could not.
    static std::vector<std::string> linesAfter(const tk::LogCapture& log, const std::string& first) {
        const auto& lines = log.lines();
        for (size_t i = 0; i < lines.size(); ++i) {
            if (lines[i] == first) return {lines.begin() + static_cast<long>(i) + 1, lines.end()};
        }
        return {};
    }
};

TEST_F(ProgressStoreTest, FlagsAreSetAndIDsOfZeroOrLessAreNever) {
    DataManager* data = DataManager::sharedManager();
    EXPECT_FALSE(data->getEnableFlagWithFlagID(7));
    data->setEnableFlag(7);
    EXPECT_TRUE(data->getEnableFlagWithFlagID(7));
    EXPECT_FALSE(data->getEnableFlagWithFlagID(8));

    // Zero and negative IDs are ignored without an error and keep reading as not set.
    data->setEnableFlag(0);
    data->setEnableFlag(-3);
    EXPECT_FALSE(data->getEnableFlagWithFlagID(0));
    EXPECT_FALSE(data->getEnableFlagWithFlagID(-3));
}

TEST_F(ProgressStoreTest, FlagDumpIsInNumericOrder) {
    DataManager* data = DataManager::sharedManager();
    data->setEnableFlag(10);
    // Set out of order on purpose, and before the capture starts, so the log holds just the dump
    // made by the third flag. Sorted as text, 10 and 100 would come before 2.
    data->setEnableFlag(2);
    tk::LogCapture log;
    data->setEnableFlag(100);
    const std::vector<std::string> expected{"2:1", "10:1", "100:1"};
    std::vector<std::string> dump = linesAfter(log, "フラグ出力");
    // Has to come before the resize, which would pad a dump that is too short with empty strings.
    // The resize itself cuts off lines logged after the dump.
    ASSERT_GE(dump.size(), expected.size());
    dump.resize(expected.size());
    EXPECT_EQ(dump, expected);
    EXPECT_TRUE(
        log.contains("フラグのデータを" + savePath("flagData.plist").string() + "に書き出しました。"));
}

TEST_F(ProgressStoreTest, TemporaryFlagsHoldTextAndAreNeverSaved) {
    DataManager* data = DataManager::sharedManager();
    // A key that was not set reads as null, which differs from a stored 0.
    EXPECT_TRUE(data->getTemporaryFlag("switch_lamp").isNull());
    tk::LogCapture log;
    data->setTemporaryFlag("switch_lamp", 3);
    data->setTemporaryFlag("slide_4_1", -2);
    EXPECT_TRUE(log.contains("一時的なフラグ key:switch_lamp value:3"));
    // Numbers are kept as text, so the comparison needs a string value; asInt() converts it back.
    EXPECT_EQ(data->getTemporaryFlag("switch_lamp"), PlistValue("3"));
    EXPECT_EQ(data->getTemporaryFlag("slide_4_1"), PlistValue("-2"));
    EXPECT_EQ(data->getTemporaryFlag("switch_lamp").asInt(), 3);
    // No save file may appear, whatever temporary flags are set.
    EXPECT_TRUE(std::filesystem::is_empty(writableDir_));

    restart();
    DataManager::sharedManager()->loadAllData();
    EXPECT_TRUE(DataManager::sharedManager()->getTemporaryFlag("switch_lamp").isNull());
}

TEST_F(ProgressStoreTest, OtherFlagsAreSavedAsText) {
    DataManager* data = DataManager::sharedManager();
    EXPECT_TRUE(data->getOtherFlag("k").isNull());
    tk::LogCapture log;
    data->setOtherFlag("k", 12);
    EXPECT_TRUE(log.contains("その他フラグ key:k value:12"));
    EXPECT_EQ(data->getOtherFlag("k"), PlistValue("12"));
    // The value is written as a string element, not as an integer.
    EXPECT_NE(readSave("otherFlagData.plist").find("<string>12</string>"), std::string::npos);

    restart();
    DataManager::sharedManager()->loadOtherFlagData();
    EXPECT_EQ(DataManager::sharedManager()->getOtherFlag("k"), PlistValue("12"));
}

TEST_F(ProgressStoreTest, PasscodeAndItemSelection) {
    DataManager* data = DataManager::sharedManager();
    EXPECT_EQ(data->getPasscode(), "");
    // Input is joined as text, so the leading zero survives: 04 and 2 give 042, not 6 or 42.
    data->appendPasscode("04");
    data->appendPasscode("2");
    EXPECT_EQ(data->getPasscode(), "042");
    data->resetPasscode();
    EXPECT_EQ(data->getPasscode(), "");

    EXPECT_EQ(data->getSelectedItemID(), 0);
    EXPECT_EQ(data->getShowingItemID(), 0);
    data->setSelectedItemID(4);
    data->setShowingItemID(5);
    EXPECT_EQ(data->getSelectedItemID(), 4);
    EXPECT_EQ(data->getShowingItemID(), 5);
}

TEST_F(ProgressStoreTest, SetNowBackAlwaysAnnouncesTheTransition) {
    DataManager* data = DataManager::sharedManager();
    EXPECT_EQ(data->getNowBack(), 1);
    EventRecorder events;
    std::vector<int> backsSeen;
    // Reads the back inside the handler, which proves that the new back is already stored when the
    // event goes out.
    events.onEvent(
        [&](const std::string&) { backsSeen.push_back(DataManager::sharedManager()->getNowBack()); });

    data->setNowBack(4, ReplaceType::None);
    // The back is 4 already, yet the call is announced like the others: five calls, five events.
    data->setNowBack(4, ReplaceType::Fade);
    data->setNowBack(5, ReplaceType::SlideFromLeft);
    data->setNowBack(4, ReplaceType::SlideFromRight);
    data->setNowBack(12, ReplaceType::SlowFade);

    EXPECT_EQ(events.count("willChangeBack"), 5);
    EXPECT_EQ(events.replaceTypes(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(backsSeen, (std::vector<int>{4, 4, 5, 4, 12}));
    EXPECT_EQ(data->getNowBack(), 12);
}

class ResetAllDataTest : public GameDataTest, public ::testing::WithParamInterface<bool> {
protected:
    // Fills both the saved and the unsaved parts, so that an empty store after the reset means
    // something.
    void fillStore() {
        DataManager* data = DataManager::sharedManager();
        data->addNewItem(3);
        data->setEnableFlag(2);
        data->setEnableFlag(100);
        data->setOtherFlag("clock", 7);
        data->foundMystery();
        data->setTemporaryFlag("switch_lamp", 1);
        data->appendPasscode("12");
        data->setNowBack(4, ReplaceType::Fade);
        data->setSelectedItemID(3);
        data->setShowingItemID(3);
    }
};

TEST_P(ResetAllDataTest, EmptiesTheStore) {
    const bool removeFiles = GetParam();
    fillStore();
    DataManager* data = DataManager::sharedManager();
    // Created after fillStore, so the change to back 4 made there is not counted.
    EventRecorder events;
    std::vector<std::string> passcodesSeen;
    events.onEvent(
        [&](const std::string&) { passcodesSeen.push_back(DataManager::sharedManager()->getPasscode()); });

    data->resetAllData(removeFiles);

    EXPECT_EQ(events.count("willChangeBack"), 1);
    // Type 0 is ReplaceType::None: the reset goes back to the first back without an effect.
    EXPECT_EQ(events.replaceTypes(), std::vector<int>{0});
    // The handler sees an empty passcode, so the reset clears it before it announces the change.
    EXPECT_EQ(passcodesSeen, std::vector<std::string>{""});
    EXPECT_EQ(data->getNowBack(), 1);
    EXPECT_EQ(data->getPasscode(), "");
    EXPECT_EQ(data->getSelectedItemID(), 0);
    EXPECT_EQ(data->getShowingItemID(), 0);
    EXPECT_TRUE(data->getItems().empty());
    EXPECT_FALSE(data->getEnableFlagWithFlagID(2));
    EXPECT_TRUE(data->getOtherFlag("clock").isNull());
    EXPECT_TRUE(data->getTemporaryFlag("switch_lamp").isNull());
    EXPECT_EQ(data->getFoundMysteryCount(), 0);

    for (const char* name :
         {"itemData.plist", "flagData.plist", "otherFlagData.plist", "minigameData.plist"}) {
        // Without removal the files must still be there although the memory is empty.
        EXPECT_EQ(saveExists(name), !removeFiles) << name;
    }
    EXPECT_EQ(data->isExistItemData(), !removeFiles);
    EXPECT_EQ(data->isExistFlagData(), !removeFiles);

    // Shows that the reset did not write its empty state over kept files: loading them brings the
    // old progress back.
    data->loadAllData();
    // Count and value: one item 3 if the files were kept, no item if they were removed.
    EXPECT_EQ(data->getItems(), std::vector<int>(removeFiles ? 0 : 1, 3));
    EXPECT_EQ(data->getEnableFlagWithFlagID(2), !removeFiles);
    EXPECT_EQ(data->getOtherFlag("clock"), removeFiles ? PlistValue() : PlistValue("7"));
    EXPECT_EQ(data->getFoundMysteryCount(), removeFiles ? 0 : 1);
    EXPECT_TRUE(data->getTemporaryFlag("switch_lamp").isNull());
}

INSTANTIATE_TEST_SUITE_P(RemoveFiles, ResetAllDataTest, ::testing::Bool());

TEST_F(ProgressStoreTest, ProgressSurvivesARestart) {
    DataManager* data = DataManager::sharedManager();
    EXPECT_FALSE(data->isExistItemData());
    EXPECT_FALSE(data->isExistFlagData());
    data->addNewItem(5);
    data->addNewItem(1);
    // Item 5 is added twice; duplicates and the order of adding must both survive.
    data->addNewItem(5);
    data->setEnableFlag(3);
    data->setEnableFlag(11);
    data->setOtherFlag("clock", -4);
    // A stored zero has to come back as text 0 and not as null.
    data->setOtherFlag("dial", 0);
    data->foundMystery();
    data->foundMystery();
    data->setNowBack(4, ReplaceType::None);

    restart();
    data = DataManager::sharedManager();
    EXPECT_TRUE(data->isExistItemData());
    EXPECT_TRUE(data->isExistFlagData());
    // The current back is not saved, so the game starts at 1 although it was left at 4.
    EXPECT_EQ(data->getNowBack(), 1);
    data->loadAllData();
    EXPECT_EQ(data->getItems(), (std::vector<int>{5, 1, 5}));
    EXPECT_TRUE(data->getEnableFlagWithFlagID(3));
    EXPECT_TRUE(data->getEnableFlagWithFlagID(11));
    EXPECT_FALSE(data->getEnableFlagWithFlagID(1));
    EXPECT_EQ(data->getOtherFlag("clock"), PlistValue("-4"));
    EXPECT_EQ(data->getOtherFlag("dial"), PlistValue("0"));
    EXPECT_EQ(data->getFoundMysteryCount(), 2);
}

TEST_F(ProgressStoreTest, LoadingWithoutSavesLeavesTheStoreEmpty) {
    tk::LogCapture log;
    DataManager* data = DataManager::sharedManager();
    data->loadAllData();
    EXPECT_TRUE(data->getItems().empty());
    EXPECT_EQ(data->getFoundMysteryCount(), 0);
    EXPECT_TRUE(log.contains("フラグデータをローディングしました。"));
    EXPECT_TRUE(log.contains("その他のフラグデータをローディングしました。"));
    // Loading alone must not create save files.
    EXPECT_TRUE(std::filesystem::is_empty(writableDir_));
}

}  // namespace
