/*
 * Exercises changing several files of one folder as a unit, by comparing whole-folder snapshots:
 * the folder must equal either the state before a commit or the state after it. A restart is
 * imitated by setting the writable path again, which is where a leftover journal gets finished,
 * dropped or set aside. Interruptions are made in three ways: a forked child killed at a chosen
 * step, a step made to fail, and journals and temporary files laid out by hand. The step observer
 * and the failure setting are global, so they must be cleared before the next test runs.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "FileTestFolder.h"
#include "base/Log.h"
#include "platform/AtomicFileSet.h"
#include "platform/AtomicFileWriter.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/FileUtils.h"

using tk::AtomicFileSet;
using tk::AtomicWriteStep;

namespace {

using Folder = std::map<std::string, std::string>;

// Every file of the folder by name, hidden ones included.
Folder contentOf(const std::string& folder) {
    Folder files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        // A sparse journal of gigabytes is told by its size, not read.
        const bool small = entry.is_regular_file() && entry.file_size() <= 1024 * 1024;
        // Only a regular file is opened, since reading a FIFO without a writer would block the
        // test. A file over 1 MiB becomes its size, so one of 2 GiB is listed as "2147483648
        // bytes"; a subfolder is listed as "(no file)" and is not entered.
        files[entry.path().filename().string()] = small ? FileTestFolder::read(entry.path().string())
                                                  : entry.is_regular_file()
                                                      ? std::to_string(entry.file_size()) + " bytes"
                                                      : "(no file)";
    }
    return files;
}

class AtomicFileSetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        tk::FileUtils::getInstance()->addOwnedFileNames({"items.plist", "flags.plist", "found.plist"});
        folder.write("items.plist", "old items");
        folder.write("flags.plist", "old flags");
        folder.write("found.plist", "old found");
        // Taken from the disk, hidden files included, so a later comparison also catches a journal
        // or temporary file left behind. newState has no found.plist for the same reason: a
        // removal that did not happen makes the maps differ.
        oldState = contentOf(folder.path());
        newState = {{"items.plist", "new items"}, {"flags.plist", std::string(100000, 'f')}};
    }
    void TearDown() override {
        // An observer may capture locals of the test that set it, so it must not outlive that
        // test.
        tk::setAtomicWriteObserver(nullptr);
        tk::setAtomicWriteFailure(std::nullopt);
    }

    // Two files replaced and one removed.
    bool commitNewState(std::string& reason) {
        AtomicFileSet set(folder.path());
        // These three changes have to lead from oldState to exactly newState; change them together
        // with SetUp. The 100000 bytes stay below the 1 MiB limit of contentOf, so they are
        // compared by content.
        set.write("items.plist", "new items");
        set.write("flags.plist", std::string(100000, 'f'));
        set.remove("found.plist");
        return set.commit(reason);
    }

    // What the game sees at its next start.
    Folder afterRestart() {
        // Recovery happens inside this call, so the snapshot is taken after it.
        tk::FileUtils::getInstance()->setWritablePath(folder.path());
        return contentOf(folder.path());
    }

    FileTestFolder folder;
    Folder oldState;
    Folder newState;
};

TEST_F(AtomicFileSetTest, ReplacesAndRemovesTogetherAndLeavesNothingBehind) {
    std::string reason;
    ASSERT_TRUE(commitNewState(reason)) << reason;
    EXPECT_EQ(contentOf(folder.path()), newState);

    AtomicFileSet one(folder.path());
    one.write("items.plist", "newer items");
    ASSERT_TRUE(one.commit(reason)) << reason;
    // A set without changes must commit successfully too, and the comparison below shows that it
    // leaves no trace.
    AtomicFileSet none(folder.path());
    ASSERT_TRUE(none.commit(reason)) << reason;
    newState["items.plist"] = "newer items";
    EXPECT_EQ(contentOf(folder.path()), newState);
}

TEST_F(AtomicFileSetTest, KilledAtAnyStepTheNextStartSeesTheOldOrTheNewFolder) {
    // The steps of one commit, counted in a dry run in a copy of the folder.
    int steps = 0;
    {
        FileTestFolder dry;
        tk::setAtomicWriteObserver([&steps](AtomicWriteStep) { ++steps; });
        // Has the same shape as commitNewState, two writes and one removal, because the count
        // bounds the loop below. Counting more steps than a child goes through would let the last
        // children exit by themselves; counting fewer would leave the final steps untested.
        AtomicFileSet set(dry.path());
        set.write("a", "1");
        set.write("b", "2");
        set.remove("c");
        std::string reason;
        ASSERT_TRUE(set.commit(reason)) << reason;
        tk::setAtomicWriteObserver(nullptr);
    }
    // With a count of zero the loop would not run at all, so a minimum is asked for first.
    ASSERT_GT(steps, 10);

    bool sawOld = false;
    bool sawNew = false;
    for (int killAt = 1; killAt <= steps; ++killAt) {
        SCOPED_TRACE("killed at step " + std::to_string(killAt));
        // Puts back the three old files, the removed one included, but deletes nothing else. Each
        // round therefore relies on the restart before it having cleared journal and temporary
        // files.
        for (const auto& [name, bytes] : oldState) folder.write(name, bytes);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            // Set in the child only, whose memory is a copy, so the parent's recovery runs without
            // it. SIGKILL cannot be caught: no destructor or cleanup code gets to run, and the
            // disk stays as the step left it.
            tk::setAtomicWriteObserver([&seen, killAt](AtomicWriteStep) {
                if (++seen == killAt) ::raise(SIGKILL);
            });
            std::string reason;
            (void)commitNewState(reason);
            ::_exit(0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // A child that got through the commit ends with _exit(0) and fails here, so a round
        // without a kill does not pass as one.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

        const Folder seen = afterRestart();
        sawOld = sawOld || seen == oldState;
        sawNew = sawNew || seen == newState;
        EXPECT_TRUE(seen == oldState || seen == newState) << seen.size() << " files";
    }
    // Each round accepts either state, so a commit that never changed anything would pass them
    // all. Seeing both states shows that the kills fell on both sides of the point where the
    // commit takes effect.
    EXPECT_TRUE(sawOld && sawNew);
}

TEST_F(AtomicFileSetTest, AFailedStepChangesNothingOrIsFinishedByTheNextStart) {
    const AtomicWriteStep steps[] = {AtomicWriteStep::CreateTemporary, AtomicWriteStep::WriteData,
                                     AtomicWriteStep::SyncData,        AtomicWriteStep::CloseTemporary,
                                     AtomicWriteStep::Rename,          AtomicWriteStep::SyncDirectory,
                                     AtomicWriteStep::Remove};
    for (const AtomicWriteStep step : steps) {
        SCOPED_TRACE(tk::atomicWriteStepName(step));
        for (const auto& [name, bytes] : oldState) folder.write(name, bytes);
        tk::setAtomicWriteFailure(step);
        std::string reason;
        EXPECT_FALSE(commitNewState(reason));
        EXPECT_FALSE(reason.empty());
        // Cleared before the restart, so that recovery is not hit by the same failure. The commit
        // must report false even where the restart then arrives at the new state.
        tk::setAtomicWriteFailure(std::nullopt);
        const Folder seen = afterRestart();
        EXPECT_TRUE(seen == oldState || seen == newState) << reason;
    }
}

TEST_F(AtomicFileSetTest, AJournalThatCannotBeUsedIsKeptAsideAndNothingOfItIsDone) {
    // The folder's path ends with a slash, so names are appended directly.
    const std::string journal = folder.path() + AtomicFileSet::kJournalName;
    // Each entry holds the target name, its temporary file and the new content; an empty temporary
    // name and content stand for a removal.
    const std::string goodJournal = AtomicFileSet::journalFor({{"items.plist", ".items.plist.tmp-AAAAAA", "new items"}});
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* logged;
    };
    const Case cases[] = {
        {"malformed",
         [&] { folder.write(AtomicFileSet::kJournalName, "write .items.plist.tmp-AAAAAA items.plist\n"); },
         "cannot be read"},
        {"over the cap, sparse",
         [&] {
             folder.write(AtomicFileSet::kJournalName, goodJournal);
             // Extends the file to 2ull << 30 bytes, 2 GiB, without writing them. The journal at
             // its start is a good one, so the size alone is the reason to refuse it.
             std::filesystem::resize_file(journal, 2ull << 30);
         },
         "over the cap"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0); }, "a FIFO"},
        {"a symbolic link to a good journal",
         [&] {
             // The link's target holds a good journal, so it is the link that is refused and not
             // the content.
             folder.write("elsewhere", goodJournal);
             std::filesystem::create_symlink(folder.path() + "elsewhere", journal);
         },
         "symbolic link"},
        // Each later commit would try it again and fail: it is set aside, and the next commit writes.
        {"one that cannot be carried out",
         [&] {
             // The journal asks for the removal of "blocked", which the next line turns into a
             // folder with a file in it, so removing it as a file fails.
             folder.write(AtomicFileSet::kJournalName, AtomicFileSet::journalFor({{"blocked", "", ""}}));
             folder.write("blocked/inside", "a folder where a file was");
         },
         "cannot be carried out"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        for (const auto& [name, bytes] : oldState) folder.write(name, bytes);
        // The temporary file the journals name is there and whole, so a journal followed by
        // mistake would show up as "new items" in items.plist.
        folder.write(".items.plist.tmp-AAAAAA", "new items");
        c.make();
        tk::LogCapture log;
        Folder seen = afterRestart();
        // erase returns how many entries it took out, so this both checks that the journal was
        // kept under the new name and removes it from the comparison. What remains must equal
        // oldState, which means the temporary file has to be gone as well.
        EXPECT_EQ(seen.erase(std::string(AtomicFileSet::kJournalName) + ".corrupt"), 1u);
        seen.erase("elsewhere");
        seen.erase("blocked");
        EXPECT_EQ(seen, oldState);
        EXPECT_TRUE(log.contains(c.logged)) << c.logged;

        std::string reason;
        // Succeeds only if the unusable journal no longer stands in the way of a commit.
        EXPECT_TRUE(commitNewState(reason)) << reason;
    }
}

// What a power cut may leave of a commit: a journal that reached the disk whole is finished only when
// every new content it names is on disk whole, in its temporary file or already renamed; otherwise
// the commit was never made, and the journal goes without a trace.
TEST_F(AtomicFileSetTest, AfterAPowerCutAJournalIsFinishedOnlyWhenEveryNewContentIsOnDiskWhole) {
    const std::string journal = AtomicFileSet::journalFor({{"items.plist", ".items.plist.tmp-AAAAAA", "new items"},
                                                           {"flags.plist", ".flags.plist.tmp-BBBBBB", "new flags"},
                                                           {"found.plist", "", ""}});
    // Compared exactly, so a finished journal must also have removed found.plist, the temporary
    // files and itself.
    const Folder made{{"items.plist", "new items"}, {"flags.plist", "new flags"}};
    struct Case {
        const char* what;
        std::string journal;
        Folder files;  // besides the old ones
        bool finished;
    };
    // For each file either the target or the temporary file has to hold the full content. "new it"
    // is 6 of the 9 bytes of "new items" while items.plist is still old, so nothing is done,
    // although the content for flags.plist is whole.
    const Case cases[] = {
        {"every new content in its temporary file",
         journal,
         {{".items.plist.tmp-AAAAAA", "new items"}, {".flags.plist.tmp-BBBBBB", "new flags"}},
         true},
        {"one renamed before the cut, its temporary file gone",
         journal,
         {{"items.plist", "new items"}, {".flags.plist.tmp-BBBBBB", "new flags"}},
         true},
        {"one in place, its temporary file left cut short",
         journal,
         {{"items.plist", "new items"}, {".items.plist.tmp-AAAAAA", "new"}, {".flags.plist.tmp-BBBBBB", "new flags"}},
         true},
        {"a temporary file cut short",
         journal,
         {{".items.plist.tmp-AAAAAA", "new it"}, {".flags.plist.tmp-BBBBBB", "new flags"}},
         false},
        {"a temporary file that never got its name",
         journal,
         {{".flags.plist.tmp-BBBBBB", "new flags"}},
         false},
        {"the journal cut in half", journal.substr(0, journal.size() / 2), {{".items.plist.tmp-AAAAAA", "new items"}},
         false},
        {"the journal cut inside its first line", journal.substr(0, 5), {}, false},
        {"the journal as zeros", std::string(journal.size(), '\0'), {}, false},
        {"the journal empty", "", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.path());
        std::filesystem::create_directories(folder.path());
        for (const auto& [name, bytes] : oldState) folder.write(name, bytes);
        // Written after the old files, so a case that names items.plist replaces its old content,
        // as a rename before the cut would have.
        for (const auto& [name, bytes] : c.files) folder.write(name, bytes);
        folder.write(AtomicFileSet::kJournalName, c.journal);
        tk::LogCapture log;
        // A dropped commit must give oldState exactly: no ".corrupt" copy is kept here, unlike for
        // a journal that cannot be used.
        EXPECT_EQ(afterRestart(), c.finished ? made : oldState);
        EXPECT_TRUE(c.finished || log.contains("never made"));
    }
}

// A commit first finishes or drops what a crash left; a journal of an earlier build, whose lines
// carry no checksums, is finished as that build did.
TEST_F(AtomicFileSetTest, ACommitFirstFinishesTheOneBeforeIt) {
    const std::string journals[] = {
        AtomicFileSet::journalFor({{"items.plist", ".items.plist.tmp-AAAAAA", "new items"}, {"found.plist", "", ""}}),
        "commit-journal 1\nwrite .items.plist.tmp-AAAAAA items.plist\nremove found.plist\nend\n"};
    for (const std::string& journal : journals) {
        SCOPED_TRACE(journal);
        for (const auto& [name, bytes] : oldState) folder.write(name, bytes);
        folder.write(".items.plist.tmp-AAAAAA", "new items");
        folder.write(AtomicFileSet::kJournalName, journal);
        // There is no restart here, and the new set does not touch items.plist, so its new content
        // can only come from commit working through the old journal first.
        AtomicFileSet set(folder.path());
        set.write("flags.plist", "new flags");
        std::string reason;
        ASSERT_TRUE(set.commit(reason)) << reason;
        EXPECT_EQ(contentOf(folder.path()),
                  (Folder{{"items.plist", "new items"}, {"flags.plist", "new flags"}}));
    }
}

TEST_F(AtomicFileSetTest, RefusesNamesOutsideTheFolder) {
    for (const std::string name : {"", "..", "sub/file", "two words", AtomicFileSet::kJournalName}) {
        SCOPED_TRACE(name);
        AtomicFileSet set(folder.path());
        set.write("items.plist", "new items");
        // The first write is valid, so an unchanged items.plist shows that one bad name refuses
        // the whole set. Journal lines separate their fields by spaces, which is why "two words"
        // is among the names.
        set.write(name, "x");
        std::string reason;
        EXPECT_FALSE(set.commit(reason));
        EXPECT_EQ(contentOf(folder.path()), oldState);
    }
}

}  // namespace
