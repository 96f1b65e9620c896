/*
 * Checks that changes made inside one SaveTransaction reach the disk together or not at all.
 * Progress is a snapshot of the store, taken from memory or after a restart and a load, and the
 * tests compare such snapshots from before and after an action. Observers on the atomic write
 * count its steps or kill a forked child at one of them. The last test runs the same action with
 * the commit queue in the background, where writing goes on after the action has returned.
 */
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/SaveTransaction.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/CommitQueue.h"
#include "platform/FileUtils.h"

namespace {

using tk::AtomicWriteStep;

// The saved progress as the next start loads it.
struct Progress {
    std::vector<int> items;
    std::vector<int> flags;
    std::string otherFlag;
    int found = 0;
    // Compares all four members, and the items in order, so a mix of old and new files equals
    // neither snapshot.
    bool operator==(const Progress&) const = default;
};

class SaveTransactionTest : public GameDataTest {
protected:
    void TearDown() override {
        // The queue and both hooks outlive a test. Observers here hold references to locals of the
        // test body, so one left in place would write to variables that are gone.
        tk::CommitQueue::getInstance().setBackground(false);
        tk::setAtomicWriteObserver(nullptr);
        tk::setAtomicWriteFailure(std::nullopt);
        GameDataTest::TearDown();
    }

    static Progress inMemory() {
        DataManager* data = DataManager::sharedManager();
        Progress progress{
            data->getItems(), {}, data->getOtherFlag("dial").asString(), data->getFoundMysteryCount()};
        // Only flags 1 to 12 are looked at, in rising order. A test that sets a higher flag must
        // raise this limit or the snapshot will miss it.
        for (int flag = 1; flag <= 12; ++flag) {
            if (data->getEnableFlagWithFlagID(flag)) progress.flags.push_back(flag);
        }
        return progress;
    }
    // Replaces what is in memory with what is on disk, so take any inMemory() snapshot you still
    // need before calling this.
    Progress loadedAfterRestart() {
        restart();
        tk::FileUtils::getInstance()->setWritablePath(writableDir_.string());
        DataManager::sharedManager()->loadAllData();
        return inMemory();
    }

    // One action that touches every save file: a puzzle's flag, an item used up and one given, a
    // counter and a find.
    static void playOneAction() {
        // Needs a name: an unnamed temporary would end on this very line and each change below
        // would be saved alone. The commit comes when the function returns.
        const SaveTransaction oneSave;
        DataManager* data = DataManager::sharedManager();
        data->setEnableFlag(7);
        data->setEnableFlag(8);
        data->removeItemWithID(1);
        data->addNewItem(3);
        data->setOtherFlag("dial", 4);
        data->foundMystery();
    }
    // Has no transaction, so these four changes are saved one by one. It leaves items 1 and 2,
    // flag 5 and dial 2, and no minigame file.
    static void playTheActionBefore() {
        DataManager* data = DataManager::sharedManager();
        data->addNewItem(1);
        data->addNewItem(2);
        data->setEnableFlag(5);
        data->setOtherFlag("dial", 2);
    }
};

TEST_F(SaveTransactionTest, KilledAtAnyStepOfAnActionTheNextStartLoadsTheProgressOfBeforeOrAfterIt) {
    playTheActionBefore();
    const Progress before = inMemory();
    int steps = 0;
    // A dry run counts the steps of one action, so the kill loop covers all of them without a
    // fixed number.
    tk::setAtomicWriteObserver([&steps](AtomicWriteStep) { ++steps; });
    playOneAction();
    tk::setAtomicWriteObserver(nullptr);
    const Progress after = inMemory();
    // Item 1 is removed and 3 is appended, flags 7 and 8 join 5, the dial goes from 2 to 4 and the
    // first find is counted.
    ASSERT_EQ(after, (Progress{{2, 3}, {5, 7, 8}, "4", 1}));
    // Were the observer not called, the loop below would run zero times and the test would pass
    // without checking anything.
    ASSERT_GT(steps, 20) << "four files and a journal";

    for (int killAt = 1; killAt <= steps; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        for (const char* name :
             {"itemData.plist", "flagData.plist", "otherFlagData.plist", "minigameData.plist"}) {
            // Without this, files of the last round would still be on disk when the starting state
            // is built again.
            tk::FileUtils::getInstance()->removeFile(savePath(name).string());
        }
        restart();
        playTheActionBefore();
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            // Set after the starting state is saved, so that step 1 is the first step of the
            // action, as in the dry run.
            tk::setAtomicWriteObserver([&seen, killAt](AtomicWriteStep) {
                if (++seen == killAt) ::raise(SIGKILL);
            });
            playOneAction();
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that gets through the action exits with 0 and fails here, which means it took
        // fewer steps than were counted.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was not killed mid-save";
        const Progress loaded = loadedAfterRestart();
        // Items 2 and 3 together with flag 5 alone, for example, would be half an action and match
        // neither side.
        EXPECT_TRUE(loaded == before || loaded == after)
            << loaded.items.size() << " items, " << loaded.flags.size() << " flags";
    }
}

TEST_F(SaveTransactionTest, TheOutermostTransactionWritesOnceAndLogsEachFile) {
    tk::LogCapture log;
    int renames = 0;
    // The comparison adds 1 for a rename and 0 for any other step.
    tk::setAtomicWriteObserver(
        [&renames](AtomicWriteStep step) { renames += step == AtomicWriteStep::Rename; });
    {
        // The inner block matters: the transaction commits at its closing brace, so the checks
        // after it see the finished files.
        const SaveTransaction outer;
        DataManager::sharedManager()->separateItemWithIDs(
            1, tk::PlistArray{tk::PlistValue(4), tk::PlistValue(5)});
        DataManager::sharedManager()->setEnableFlag(2);
        EXPECT_FALSE(saveExists("itemData.plist")) << "nothing lands before the end";
        EXPECT_TRUE(DataManager::sharedManager()->isExistItemData()) << "but the game sees it coming";
        EXPECT_EQ(renames, 0);
    }
    // Two files changed and one journal make three renames; the two untouched files are not
    // written.
    EXPECT_EQ(renames, 3) << "the two files and the journal";
    EXPECT_EQ(loadedAfterRestart(), (Progress{{4, 5}, {2}, "", 0}));
    EXPECT_TRUE(
        log.contains("アイテムのデータを" + savePath("itemData.plist").string() + "に書き出しました。"));
    EXPECT_TRUE(
        log.contains("フラグのデータを" + savePath("flagData.plist").string() + "に書き出しました。"));
}

TEST_F(SaveTransactionTest, ANewGameRemovesEveryFileTogether) {
    playTheActionBefore();
    // The starting state has no find in it, so this is what creates the minigame file.
    DataManager::sharedManager()->foundMystery();
    ASSERT_TRUE(saveExists("minigameData.plist"));
    {
        const SaveTransaction outer;
        DataManager::sharedManager()->resetAllData(true);
        // The store already answers as if the file were gone, while the file itself stays until
        // the transaction ends.
        EXPECT_FALSE(DataManager::sharedManager()->isExistFlagData());
        EXPECT_TRUE(saveExists("flagData.plist"));
    }
    for (const char* name :
         {"itemData.plist", "flagData.plist", "otherFlagData.plist", "minigameData.plist"}) {
        EXPECT_FALSE(saveExists(name)) << name;
    }
}

TEST_F(SaveTransactionTest, AFailedCommitSaysOpsForEachFileAndTheNextSaveCatchesUp) {
    playTheActionBefore();
    tk::LogCapture log;
    // The commit runs inside playOneAction, so the failure can be cleared as soon as that returns.
    tk::setAtomicWriteFailure(AtomicWriteStep::SyncData);
    playOneAction();
    tk::setAtomicWriteFailure(std::nullopt);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Ops!"), 4);
    EXPECT_EQ(inMemory(), (Progress{{2, 3}, {5, 7, 8}, "4", 1})) << "memory keeps the new progress";

    // One change per file, since a file catches up only when it is saved again. Flags 7 and 8 land
    // along with 9, and the second find makes the count 2.
    DataManager::sharedManager()->setEnableFlag(9);
    DataManager::sharedManager()->addNewItem(6);
    DataManager::sharedManager()->setOtherFlag("dial", 5);
    DataManager::sharedManager()->foundMystery();
    EXPECT_EQ(loadedAfterRestart(), (Progress{{2, 3, 6}, {5, 7, 8, 9}, "5", 2}));
}

// As the program saves: off the game's thread. The game goes on at once, the saves land in the order
// of the actions, what reads the files waits for them, and a failure is still reported.
TEST_F(SaveTransactionTest, InTheBackgroundActionsLandInOrderAndWhatReadsTheFilesWaitsForThem) {
    tk::CommitQueue::getInstance().setBackground(true);
    playTheActionBefore();
    playOneAction();
    DataManager::sharedManager()->setEnableFlag(9);
    // Flag 9 is saved after the action; in the wrong order the action's older flag file would
    // overwrite it and 9 would be missing.
    EXPECT_EQ(loadedAfterRestart(), (Progress{{2, 3}, {5, 7, 8, 9}, "4", 1}));

    tk::LogCapture log;
    tk::setAtomicWriteFailure(AtomicWriteStep::SyncData);
    playOneAction();
    // The action returns before its files are written. Clearing the failure without this wait
    // could let the save succeed.
    SaveTransaction::waitUntilWritten();
    tk::setAtomicWriteFailure(std::nullopt);
    EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), "Ops!"), 4);
}

}  // namespace
