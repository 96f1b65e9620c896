/*
 * Drives DataManager against real files in a scratch directory and checks what a reload gives
 * back. A test brings the directory and the store to a known state, changes or damages something,
 * then calls restart() and a load, so that memory holds just what came from disk. Trouble comes in
 * three ways: hand-written content, a failure set for one step of the atomic write, and a forked
 * child killed at a chosen step. The setters save by themselves, which is why no test asks for a
 * save.
 */
#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/FileUtils.h"

namespace {

namespace fs = std::filesystem;
using tk::AtomicWriteStep;

// The plist reader test prints one line per name, so its expected text depends on this order.
const char* const kSaveFiles[] = {"itemData.plist", "flagData.plist", "otherFlagData.plist",
                                  "minigameData.plist"};

class SaveFilesTest : public GameDataTest {
protected:
    void TearDown() override {
        // Cleared here too, because a fatal assertion can leave a test while the failure is still
        // set, and the next test's saves would then fail.
        tk::setAtomicWriteFailure(std::nullopt);
        GameDataTest::TearDown();
    }

    // Touches all four files. Item 5 goes in twice to show that duplicates and insertion order are
    // kept: the list is 5, 1, 5.
    static void fillStore() {
        DataManager* data = DataManager::sharedManager();
        data->addNewItem(5);
        data->addNewItem(1);
        data->addNewItem(5);
        data->setEnableFlag(3);
        data->setEnableFlag(11);
        data->setOtherFlag("clock", -4);
        data->foundMystery();
        data->foundMystery();
    }

    // Sorted because directory_iterator gives no fixed order; expected lists must be alphabetical.
    // Any leftover, such as a ".corrupt" copy, shows up here.
    std::vector<std::string> filesInWritableDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(writableDir_))
            names.push_back(entry.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SaveFilesTest, FormatsAsAStandardPlistReaderSeesThem) {
    if (std::system("python3 -c 'import plistlib' >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
    fillStore();
    // The shell gets the script in single quotes, so the Python code may use double quotes only.
    std::string command =
        "python3 -c 'import plistlib, sys, json\n"
        "for p in sys.argv[1:]:\n"
        "    v = plistlib.load(open(p, \"rb\"))\n"
        "    print(type(v).__name__, json.dumps(v, sort_keys=True))'";
    for (const char* name : kSaveFiles) command += " '" + savePath(name).string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    // A line longer than the buffer arrives in pieces, which the appending joins again.
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // The pipe is read to its end first; pclose then waits for Python, whose exit status is
    // non-zero if plistlib rejects a file.
    ASSERT_EQ(pclose(pipe), 0) << output;
    // Keys are strings and sort as such, so "11" comes before "3". The number -4 given to
    // setOtherFlag is stored as the string "-4", while the mystery count stays an integer.
    EXPECT_EQ(output,
              "list [5, 1, 5]\n"
              "dict {\"11\": true, \"3\": true}\n"
              "dict {\"clock\": \"-4\"}\n"
              "dict {\"count\": 2}\n");
}

TEST_F(SaveFilesTest, EachSaveIsLoggedWithItsFullPath) {
    tk::LogCapture log;
    fillStore();
    EXPECT_TRUE(
        log.contains("アイテムのデータを" + savePath("itemData.plist").string() + "に書き出しました。"));
    EXPECT_TRUE(
        log.contains("フラグのデータを" + savePath("flagData.plist").string() + "に書き出しました。"));
    EXPECT_TRUE(log.contains("その他のフラグのデータを" + savePath("otherFlagData.plist").string() +
                             "に書き出しました。"));
    EXPECT_TRUE(
        log.contains("minigameのデータを" + savePath("minigameData.plist").string() + "に書き出しました。"));
    EXPECT_FALSE(log.contains("Ops!"));
}

// Both pointers are borrowed, so the text must outlive the struct. The content ends at the first
// zero byte, so a sample can't contain one.
struct Damage {
    const char* what;
    const char* bytes;
};

// What a save file can look like after a crash of another program, a full disk or a bad copy.
std::vector<Damage> damages(const std::string& fileName) {
    // The item file has an array at its top and the other three a dict; this picks the matching
    // cut-off text and the opposite kind for "wrong top level".
    const bool array = fileName == "itemData.plist";
    // Static because the returned entries point into these strings; locals would be gone by the
    // time the caller reads them.
    static const std::string truncatedArray = plistText("<array><integer>1</integer><integ");
    static const std::string truncatedDict = plistText("<dict><key>1</key><tr");
    static const std::string arrayBody = plistText("<array><integer>1</integer></array>");
    static const std::string dictBody = plistText("<dict><key>count</key><integer>1</integer></dict>");
    return {
        {"empty", ""},
        {"not a plist", "hello"},
        {"truncated", array ? truncatedArray.c_str() : truncatedDict.c_str()},
        {"wrong top level", array ? dictBody.c_str() : arrayBody.c_str()},
        {"binary junk", "\x01\x02\xff\xfe"},
    };
}

TEST_F(SaveFilesTest, UnreadableSavesAreKeptAsideAndReadAsEmpty) {
    for (const char* name : kSaveFiles) {
        for (const Damage& damage : damages(name)) {
            SCOPED_TRACE(std::string(name) + ": " + damage.what);
            // A round needs both resets: restart() drops what the last one left in memory, the
            // loop drops its files, the ".corrupt" one included.
            restart();
            for (const auto& entry : fs::directory_iterator(writableDir_)) fs::remove(entry.path());
            writeSave(name, damage.bytes);

            tk::LogCapture log;
            DataManager* data = DataManager::sharedManager();
            data->loadAllData();

            // The truncated samples break off after item 1 or inside flag 1, so a reader that kept
            // the part before the break would show up here.
            EXPECT_TRUE(data->getItems().empty());
            EXPECT_FALSE(data->getEnableFlagWithFlagID(1));
            EXPECT_EQ(data->getFoundMysteryCount(), 0);
            // The damaged file is moved, not copied: its name is free again and its bytes are
            // unchanged under the new one.
            EXPECT_FALSE(saveExists(name));
            EXPECT_EQ(readSave(std::string(name) + ".corrupt"), damage.bytes);
            EXPECT_TRUE(log.contains(savePath(std::string(name) + ".corrupt").string()));

            // The game goes on and saves over the empty state.
            data->addNewItem(2);
            data->setEnableFlag(2);
            data->setOtherFlag("k", 2);
            data->foundMystery();
            restart();
            DataManager::sharedManager()->loadAllData();
            EXPECT_EQ(DataManager::sharedManager()->getItems(), std::vector<int>{2});
            EXPECT_EQ(DataManager::sharedManager()->getFoundMysteryCount(), 1);
        }
    }
}

// A file that parses but holds entries of the wrong type. The body goes through plistText before
// it is written.
struct BadEntries {
    const char* fileName;
    std::string body;
};

TEST_F(SaveFilesTest, EntriesOfTheWrongTypeAreSkippedAndTheFileIsCopiedAside) {
    const BadEntries cases[] = {
        {"itemData.plist",
         "<array><integer>1</integer><string>2</string><integer>3</integer><real>4.5</real><true/>"
         "<integer>99999999999</integer><dict/><integer>-7</integer></array>"},
        {"flagData.plist",
         "<dict><key>1</key><true/><key>2</key><string>yes</string><key>3</key><integer>1</integer>"
         "<key>4</key><true/></dict>"},
        {"otherFlagData.plist",
         "<dict><key>a</key><string>5</string><key>b</key><integer>6</integer></dict>"},
        {"minigameData.plist", "<dict><key>count</key><string>2</string></dict>"},
    };
    for (const BadEntries& c : cases) {
        SCOPED_TRACE(c.fileName);
        restart();
        for (const auto& entry : fs::directory_iterator(writableDir_)) fs::remove(entry.path());
        const std::string bytes = plistText(c.body);
        writeSave(c.fileName, bytes);

        tk::LogCapture log;
        DataManager* data = DataManager::sharedManager();
        data->loadAllData();
        EXPECT_TRUE(log.contains(c.fileName)) << "the skipped entries are named";
        // Unlike an unreadable file, this one stays in place and only a copy goes to ".corrupt",
        // since its good entries are still in use.
        EXPECT_EQ(readSave(c.fileName), bytes) << "the file itself is left for the next save";
        EXPECT_EQ(readSave(std::string(c.fileName) + ".corrupt"), bytes);
    }

    // Starts over with just this one file. The next call resets the store again, so read the
    // result of one call before making another.
    auto loaded = [this](const char* fileName, const std::string& body) {
        restart();
        for (const auto& entry : fs::directory_iterator(writableDir_)) fs::remove(entry.path());
        writeSave(fileName, plistText(body));
        DataManager::sharedManager()->loadAllData();
        return DataManager::sharedManager();
    };
    // Of the eight entries 1, 3 and -7 remain. The string, the real, the boolean and the dict have
    // the wrong type, and 99999999999 is beyond a 32-bit int, whose largest value is 2147483647.
    EXPECT_EQ(loaded(cases[0].fileName, cases[0].body)->getItems(), (std::vector<int>{1, 3, -7}));
    DataManager* data = loaded(cases[1].fileName, cases[1].body);
    EXPECT_TRUE(data->getEnableFlagWithFlagID(1));
    EXPECT_FALSE(data->getEnableFlagWithFlagID(2));
    // Integer 1 does not count as true; a flag needs a real boolean.
    EXPECT_FALSE(data->getEnableFlagWithFlagID(3));
    EXPECT_TRUE(data->getEnableFlagWithFlagID(4));
    data = loaded(cases[2].fileName, cases[2].body);
    EXPECT_EQ(data->getOtherFlag("a"), tk::PlistValue("5"));
    // These values are saved as strings, so the integer 6 is dropped and the key reads as unset.
    EXPECT_TRUE(data->getOtherFlag("b").isNull());
    EXPECT_EQ(loaded(cases[3].fileName, cases[3].body)->getFoundMysteryCount(), 0);
}

TEST_F(SaveFilesTest, AGoodFileIsNeitherMovedNorCopied) {
    fillStore();
    restart();
    DataManager::sharedManager()->loadAllData();
    // The exact listing rules out both a ".corrupt" copy and a forgotten temporary file.
    EXPECT_EQ(filesInWritableDir(), (std::vector<std::string>{"flagData.plist", "itemData.plist",
                                                              "minigameData.plist", "otherFlagData.plist"}));
}

// Rename is the dividing line: up to CloseTemporary the old file is still in place, and at
// SyncDirectory the new one already is. Both loops below run over this list, so a step missing
// here goes untested.
const AtomicWriteStep kSteps[] = {AtomicWriteStep::CreateTemporary, AtomicWriteStep::WriteData,
                                  AtomicWriteStep::SyncData,        AtomicWriteStep::CloseTemporary,
                                  AtomicWriteStep::Rename,          AtomicWriteStep::SyncDirectory};

TEST_F(SaveFilesTest, AFailedSaveKeepsTheOldFileAndTheNextSaveCatchesUp) {
    for (AtomicWriteStep step : kSteps) {
        SCOPED_TRACE(tk::atomicWriteStepName(step));
        restart();
        for (const auto& entry : fs::directory_iterator(writableDir_)) fs::remove(entry.path());
        DataManager* data = DataManager::sharedManager();
        data->addNewItem(1);
        data->setEnableFlag(1);
        // Taken after two good saves, as the bytes that a failed save must leave alone.
        const std::string oldItems = readSave("itemData.plist");
        const std::string oldFlags = readSave("flagData.plist");

        // Stays set until it is cleared, so the item save and the flag save both fail at this
        // step.
        tk::setAtomicWriteFailure(step);
        tk::LogCapture log;
        data->addNewItem(2);
        data->setEnableFlag(2);
        EXPECT_TRUE(log.contains("Ops!"));
        EXPECT_FALSE(log.contains("アイテムのデータを"));
        // At SyncDirectory the rename is done, so the save is reported as failed although the file
        // may already hold the new content.
        if (step != AtomicWriteStep::SyncDirectory) {
            EXPECT_EQ(readSave("itemData.plist"), oldItems);
            EXPECT_EQ(readSave("flagData.plist"), oldFlags);
        }
        EXPECT_EQ(data->getItems(), (std::vector<int>{1, 2}));
        EXPECT_TRUE(data->getEnableFlagWithFlagID(2));

        tk::setAtomicWriteFailure(std::nullopt);
        // A save writes the whole list, not just the change: adding 3 also brings the lost 2 to
        // disk, giving 1, 2, 3. Flag 2 returns with flag 3 in the same way.
        data->addNewItem(3);
        data->setEnableFlag(3);
        restart();
        DataManager::sharedManager()->loadAllData();
        EXPECT_EQ(DataManager::sharedManager()->getItems(), (std::vector<int>{1, 2, 3}));
        EXPECT_TRUE(DataManager::sharedManager()->getEnableFlagWithFlagID(2));
    }
}

// The process dies (SIGKILL, no clean-up) at each step of a save of the item list.
TEST_F(SaveFilesTest, AKillDuringASaveLeavesTheOldOrTheNewFile) {
    for (AtomicWriteStep step : kSteps) {
        SCOPED_TRACE(tk::atomicWriteStepName(step));
        restart();
        for (const auto& entry : fs::directory_iterator(writableDir_)) fs::remove(entry.path());
        std::string body = "<array>";
        for (int id = 1; id <= 300; ++id) body += "<integer>" + std::to_string(id) + "</integer>";
        const std::string oldItems = plistText(body + "</array>");
        writeSave("itemData.plist", oldItems);
        DataManager::sharedManager()->loadItemData();
        ASSERT_EQ(DataManager::sharedManager()->getItems().size(), 300u);

        // The child works on its own copy of the loaded store; the parent's copy keeps 300 items,
        // and the two share only the disk.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            tk::setLogSink([](const std::string&) {});
            // The observer hears of a step once it is done, so a kill at Rename leaves the new
            // file in place. SIGKILL can't be caught, so no destructor gets to tidy up.
            tk::setAtomicWriteObserver([step](AtomicWriteStep done) {
                if (done == step) raise(SIGKILL);
            });
            DataManager::sharedManager()->addNewItem(301);
            // Reached only if the step was never reported. _exit keeps the child from running the
            // rest of the tests, and the parent then sees an exit instead of a signal.
            _exit(3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child was not killed mid-save";

        // The next start of the game.
        restart();
        tk::FileUtils::getInstance()->setWritablePath(writableDir_.string());
        DataManager* data = DataManager::sharedManager();
        data->loadItemData();
        // Killed at CloseTemporary or earlier, the file has its 300 items; from Rename on it has
        // 301. Nothing in between is accepted.
        const bool renamed = step == AtomicWriteStep::Rename || step == AtomicWriteStep::SyncDirectory;
        EXPECT_EQ(data->getItems().size(), renamed ? 301u : 300u);
        if (!renamed) {
            EXPECT_EQ(readSave("itemData.plist"), oldItems);
        }
        // The killed save's temporary file must be gone by now, and the good file must not have
        // been set aside.
        EXPECT_EQ(filesInWritableDir(), std::vector<std::string>{"itemData.plist"});
    }
}

// Something that is no file where a save file goes read as "no save" without a word, and every
// later save of it failed.
TEST_F(SaveFilesTest, ASaveFileThatIsNoFileIsSaidAndSetAsideAndTheNextSaveLands) {
    // The folder has something in it, so it can't be removed as an empty one. Opening a FIFO to
    // read normally blocks until a writer comes, so a loader that opened it blindly would hang.
    const std::pair<const char*, std::function<void(const std::string&)>> kinds[] = {
        {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); }},
        {"a FIFO", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
    };
    for (const auto& [kind, make] : kinds) {
        SCOPED_TRACE(kind);
        restart();
        // remove_all, because the folder round leaves a filled folder behind and fs::remove throws
        // on one.
        for (const auto& entry : fs::directory_iterator(writableDir_)) fs::remove_all(entry.path());
        make(savePath("itemData.plist").string());
        tk::LogCapture log;
        DataManager::sharedManager()->loadAllData();
        EXPECT_TRUE(log.contains(std::string(kind) + ", not a file")) << kind;
        EXPECT_TRUE(log.contains("kept as " + savePath("itemData.plist").string() + ".corrupt"));

        DataManager::sharedManager()->addNewItem(4);
        restart();
        DataManager::sharedManager()->loadAllData();
        EXPECT_EQ(DataManager::sharedManager()->getItems(), std::vector<int>{4});
    }
}

}  // namespace
