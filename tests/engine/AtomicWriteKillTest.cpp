#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FileTestFolder.h"
#include "platform/AtomicFileWriter.h"
#include "platform/AtomicWriteFaults.h"
#include "platform/FileUtils.h"

using tk::AtomicWriteStep;
using tk::FileUtils;
using tk::PlistMap;
using tk::PlistReadResult;

namespace {

// A save big enough that writing it takes a while, tagged so the reader can tell the versions apart.
PlistMap bigSave(int version) {
    PlistMap map;
    for (int i = 0; i < 5000; ++i) {
        map["entry" + std::to_string(i)] = "version " + std::to_string(version) + " 鍵を手に入れた。";
    }
    map["version"] = version;
    return map;
}

size_t temporaryFilesIn(const std::string& folder) {
    size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        count += tk::AtomicFileWriter::isTemporaryName(entry.path().filename().string()) ? 1 : 0;
    }
    return count;
}

// Runs `work` in a child process, which writes a byte into the pipe whenever it wants to be killed;
// the parent kills it with SIGKILL after the `killAfter`-th byte.
void runAndKill(int killAfter, const std::function<void(int notifyFd)>& work) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(fds[0]);
        work(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    char byte;
    int received = 0;
    while (received < killAfter && ::read(fds[0], &byte, 1) == 1) ++received;
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ::close(fds[0]);
    EXPECT_EQ(received, killAfter) << "the child ended before it was killed";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
}

class AtomicWriteKillTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        FileUtils::getInstance()->addOwnedFileNames({"flagData.plist"});
        FileUtils::getInstance()->setWritablePath(folder.path());
        path = folder.path() + "flagData.plist";
        ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(bigSave(1), path));
    }

    // The file parses, and is one complete version or the other.
    int versionOnDisk() {
        const PlistReadResult result = FileUtils::getInstance()->readValueMap(path);
        EXPECT_TRUE(result.ok()) << result.reason;
        const int version = result.value["version"].asInt();
        EXPECT_EQ(result.value, tk::PlistValue(bigSave(version)));
        return version;
    }

    FileTestFolder folder;
    std::string path;
};

}  // namespace

TEST_F(AtomicWriteKillTest, KilledAtEachStepLeavesTheOldOrTheNewFile) {
    struct Case {
        AtomicWriteStep step;
        int expectedVersion;
        bool leavesTemporary;
    };
    const Case cases[] = {
        {AtomicWriteStep::CreateTemporary, 1, true}, {AtomicWriteStep::WriteData, 1, true},
        {AtomicWriteStep::SyncData, 1, true},        {AtomicWriteStep::CloseTemporary, 1, true},
        {AtomicWriteStep::Rename, 2, false},         {AtomicWriteStep::SyncDirectory, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(tk::atomicWriteStepName(c.step));
        ASSERT_TRUE(FileUtils::getInstance()->writeValueMapToFile(bigSave(1), path));
        const std::string target = path;
        runAndKill(1, [&c, &target](int notifyFd) {
            tk::setAtomicWriteObserver([&c, notifyFd](AtomicWriteStep step) {
                if (step != c.step) return;
                (void)!::write(notifyFd, "k", 1);
                for (;;) ::pause();  // stopped right here, mid-write, until the kill arrives
            });
            (void)!FileUtils::getInstance()->writeValueMapToFile(bigSave(2), target);
        });
        EXPECT_EQ(versionOnDisk(), c.expectedVersion);
        EXPECT_EQ(temporaryFilesIn(folder.path()), c.leavesTemporary ? 1u : 0u);
        // The next start clears what the killed write left behind.
        FileUtils::getInstance()->setWritablePath(folder.path());
        EXPECT_EQ(temporaryFilesIn(folder.path()), 0u);
    }
}

TEST_F(AtomicWriteKillTest, KilledWhileWritingInALoopLeavesAWholeFile) {
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        const std::string target = path;
        // Killed at whatever point the child happens to be after a few completed saves.
        runAndKill(1 + round, [&target](int notifyFd) {
            for (int i = 0;; ++i) {
                if (FileUtils::getInstance()->writeValueMapToFile(bigSave(1 + i % 2), target)) {
                    (void)!::write(notifyFd, "s", 1);
                }
            }
        });
        const int version = versionOnDisk();
        EXPECT_TRUE(version == 1 || version == 2) << version;
        FileUtils::getInstance()->setWritablePath(folder.path());
        EXPECT_EQ(temporaryFilesIn(folder.path()), 0u);
    }
}
