/*
 * Follows sets of file changes from submit through the writer thread to the report of their
 * outcome. Sets that wait while the writer is busy are merged into one commit, yet each gets its
 * own report. Reports are run on the game's thread, by flush or by the next frame, which lets the
 * tests collect them without a lock. The queue is one shared instance, so the fixture switches its
 * background mode on and off around each test.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "FileTestFolder.h"
#include "base/MainThreadQueue.h"
#include "headless/HeadlessRunner.h"
#include "platform/AtomicFileSet.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/CommitQueue.h"

namespace {

using Changes = tk::CommitQueue::Changes;

// The writer runs in the background for each test and is back on the spot afterwards.
class CommitQueueTest : public ::testing::Test {
protected:
    void SetUp() override { queue().setBackground(true); }
    void TearDown() override {
        // The gate's observer points to a local of the test, so no commit may run between the end
        // of that test and this line.
        tk::setAtomicWriteObserver(nullptr);
        tk::setAtomicWriteFailure(std::nullopt);
        queue().setBackground(false);
    }
    static tk::CommitQueue& queue() { return tk::CommitQueue::getInstance(); }
    // Drops the trailing slash of path() for submit; file and exists need it to append a name.
    std::string folderName() const { return folder.path().substr(0, folder.path().size() - 1); }
    std::string file(const std::string& name) const { return FileTestFolder::read(folder.path() + name); }
    bool exists(const std::string& name) const { return std::filesystem::exists(folder.path() + name); }

    FileTestFolder folder;
};

// Holds the writer inside its first commit until released, so that what is handed over meanwhile
// is known to wait.
class WriterGate {
public:
    WriterGate() {
        // Called on the writer's thread at each step. The first call blocks, giving up the mutex
        // while it waits so that open can take it; once open_ is set, later steps pass straight
        // through.
        tk::setAtomicWriteObserver([this](tk::AtomicWriteStep) {
            std::unique_lock<std::mutex> lock(mutex_);
            entered_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return open_; });
        });
    }
    void waitUntilEntered() {
        std::unique_lock<std::mutex> lock(mutex_);
        // The flag is checked as well as the signal, so a writer that entered before this call is
        // not missed.
        changed_.wait(lock, [this] { return entered_; });
    }
    void open() {
        const std::lock_guard<std::mutex> lock(mutex_);
        open_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool entered_ = false;
    bool open_ = false;
};

TEST_F(CommitQueueTest, ABurstHandedOverWhileTheWriterIsBusyLandsInOrderAsOneCommit) {
    // The count runs on across tests, so only the difference is meaningful.
    const size_t commitsBefore = queue().getCommitCount();
    std::vector<std::string> reports;
    auto report = [&reports](const std::string& what) {
        return [&reports, what](bool ok, const std::string&) { reports.push_back(what + (ok ? " ok" : " failed")); };
    };
    WriterGate gate;
    queue().submit(folderName(), Changes{{"a", "1"}}, report("first"));
    // Without this wait the first set might still be queued and be merged with the others, giving
    // one commit where two are expected.
    gate.waitUntilEntered();
    queue().submit(folderName(), Changes{{"a", "2"}, {"b", "x"}}, report("second"));
    // Merged file by file, the later change winning: a goes from 2 to 4, b from x to removed, and
    // c is y.
    queue().submit(folderName(), Changes{{"b", std::nullopt}, {"c", "y"}}, report("third"));
    queue().submit(folderName(), Changes{{"a", "4"}}, report("fourth"));
    EXPECT_TRUE(queue().hasPending());
    EXPECT_TRUE(reports.empty()) << "nothing is reported before it is written";
    // Must come before flush, which would otherwise wait forever for a writer held at the gate.
    gate.open();
    queue().flush();

    EXPECT_FALSE(queue().hasPending());
    EXPECT_EQ(queue().getCommitCount() - commitsBefore, 2u) << "the first alone, the three that waited together";
    EXPECT_EQ(reports, (std::vector<std::string>{"first ok", "second ok", "third ok", "fourth ok"}));
    EXPECT_EQ(file("a"), "4") << "the last change of a file wins";
    EXPECT_FALSE(exists("b")) << "a removal after a write is not undone by the merge";
    EXPECT_EQ(file("c"), "y");
    EXPECT_FALSE(exists(tk::AtomicFileSet::kJournalName));
}

TEST_F(CommitQueueTest, OutcomesReachTheGamesThreadInTheNextFrameAndAFailureIsReported) {
    tk::HeadlessRunner runner(tk::Size(32, 32));
    tk::MainThreadQueue::getInstance().run();  // what earlier tests left
    std::vector<std::string> reasons;
    // Set before submit, since the writer may start at once.
    tk::setAtomicWriteFailure(tk::AtomicWriteStep::SyncData);
    queue().submit(folderName(), Changes{{"a", "1"}, {"b", "2"}},
                   [&reasons](bool ok, const std::string& reason) { reasons.push_back(ok ? "ok" : reason); });
    while (!tk::MainThreadQueue::getInstance().hasTasks()) std::this_thread::yield();
    EXPECT_TRUE(reasons.empty()) << "not on the writer's thread";
    // The report is waiting in the main thread's queue and runs only when a frame does.
    runner.step();
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_NE(reasons[0], "ok");
    EXPECT_FALSE(reasons[0].empty()) << "the failure says what failed";
    EXPECT_FALSE(exists("a"));

    tk::setAtomicWriteFailure(std::nullopt);
    queue().submit(folderName(), Changes{{"a", "1"}}, [&reasons](bool ok, const std::string&) {
        reasons.push_back(ok ? "ok" : "failed");
    });
    // Delivers the report without a frame, so the result can be checked at once.
    queue().flush();
    EXPECT_EQ(reasons.back(), "ok");
    EXPECT_EQ(file("a"), "1");
}

TEST_F(CommitQueueTest, NotInTheBackgroundASetIsWrittenBeforeSubmitReturns) {
    queue().setBackground(false);
    bool reported = false;
    // The report has run by the time submit returns, with neither a flush nor a frame in between.
    queue().submit(folderName(), Changes{{"a", "1"}}, [&reported](bool ok, const std::string&) { reported = ok; });
    EXPECT_TRUE(reported);
    EXPECT_EQ(file("a"), "1");
}

}  // namespace
