// One game per save folder, as the program runs: a second start on a folder in use is refused and
// touches nothing, and the lock of a killed game goes with it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/SaveFolderLock.h"

// posix_spawn takes the environment as an argument, and POSIX leaves it to the program to declare
// this variable. Passing it on gives the started game the test's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// A started program and the file that collects its error output. The pid stays -1 when the start
// failed.
struct ProgramRun {
    pid_t pid = -1;
    std::string errorFile;
};

// Starts the program and returns without waiting for it. Standard output is thrown away and
// standard error goes to errorFile, which a failing check can print.
ProgramRun startProgram(const std::vector<std::string>& arguments, const std::string& errorFile) {
    std::vector<char*> argv;
    std::string program = TAMARKU_PROGRAM;
    argv.push_back(program.data());
    // posix_spawn wants writable char pointers, so they point into copies of the arguments. The
    // vector is complete before the first pointer is taken and lives until the call is over;
    // growing it later would leave the pointers dangling.
    std::vector<std::string> copies = arguments;
    for (std::string& argument : copies) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // O_TRUNC matters because both refused starts write to the same file: without it the first
    // one's message could satisfy the check on the second.
    posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ProgramRun run;
    run.errorFile = errorFile;
    // posix_spawn returns its error instead of setting errno, and the pid cannot be relied on
    // after a failure, so it is set back to -1.
    if (posix_spawn(&run.pid, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) run.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return run;
}

// Blocks until the program has ended and reaps it. A normal end gives the exit code; death by a
// signal gives 128 plus the signal's number, as shells do, so SIGKILL (9) gives 137.
int waitFor(const ProgramRun& run) {
    int status = 0;
    ::waitpid(run.pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps each file's path within the folder to its bytes. Two of these maps are equal only if no
// file was added, removed or changed, whatever order the directory is walked in. Empty folders and
// file times do not count.
std::map<std::string, std::string> contentOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = readAll(entry.path());
    return files;
}

class SaveFolderLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. A folder left by an
        // earlier process with the same id is cleared first.
        folder_ = fs::temp_directory_path() / ("tamarku-lock-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "save");
        {
            // Hours of game time: the headless clock runs thousands of frames a second, and the test
            // kills it long before.
            std::ofstream script(folder_ / "long.play");
            for (int i = 0; i < 200; ++i) script << "wait 3600\n";
        }
        std::ofstream(folder_ / "short.play") << "wait 4\nsettle\n";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::vector<std::string> headless(const std::string& script) const {
        return {"--headless",
                "--resources",
                std::string(TAMARKU_TEST_DATA) + "/game/scenes",
                "--save",
                (folder_ / "save").string(),
                "--script",
                (folder_ / script).string()};
    }

    fs::path folder_;
};

TEST_F(SaveFolderLockTest, ASecondGameIsRefusedAndTouchesNothingAndAKilledGameLeavesNoLock) {
    const ProgramRun first = startProgram(headless("long.play"), (folder_ / "first.err").string());
    // This must stop the test on failure: the kill below with pid -1 would signal every process
    // the user may signal.
    ASSERT_GT(first.pid, 0);
    // The lock is polled every 20 ms, since a second game started too early could take it first.
    // After 60 s the loop gives up, and the check below shows the first game's errors.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!tk::SaveFolderLock::isHeld((folder_ / "save").string()) &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(tk::SaveFolderLock::isHeld((folder_ / "save").string())) << readAll(first.errorFile);

    // What a first game has in flight: a second one must leave it all as it is.
    std::ofstream(folder_ / "save" / ".itemData.plist.tmp-AbCd12") << "half a save";
    std::ofstream(folder_ / "save" / ".commit-journal") << "commit-journal 1\nremove flagData.plist\nend\n";
    std::ofstream(folder_ / "save" / "flagData.plist") << "the first game's flags";
    const auto before = contentOf(folder_ / "save");

    const std::pair<const char*, std::vector<std::string>> seconds[] = {
        {"headless", headless("short.play")},
        // The window program says it in a dialog too; without a screen the dialog cannot show.
        {"window",
         {"--resources", std::string(TAMARKU_TEST_DATA) + "/game/scenes", "--save",
          (folder_ / "save").string()}},
    };
    for (const auto& [what, arguments] : seconds) {
        SCOPED_TRACE(what);
        const ProgramRun second = startProgram(arguments, (folder_ / "second.err").string());
        // The wait also makes sure the error file is complete before it is read.
        EXPECT_EQ(waitFor(second), 2);
        EXPECT_NE(readAll(second.errorFile).find("the game is already running on the save folder"),
                  std::string::npos)
            << readAll(second.errorFile);
        EXPECT_EQ(contentOf(folder_ / "save"), before);
    }

    ::kill(first.pid, SIGKILL);
    // The killed game has to be gone before the next one starts on the same folder.
    EXPECT_EQ(waitFor(first), 128 + SIGKILL);
    // The planted journal and flags are taken away, so the next game meets only the half-written
    // temporary file, which it is expected to delete.
    fs::remove(folder_ / "save" / ".commit-journal");
    fs::remove(folder_ / "save" / "flagData.plist");
    const ProgramRun next = startProgram(headless("short.play"), (folder_ / "next.err").string());
    EXPECT_EQ(waitFor(next), 0) << readAll(next.errorFile);
    EXPECT_FALSE(fs::exists(folder_ / "save" / ".itemData.plist.tmp-AbCd12")) << "its own leftover goes";
}

}  // namespace
