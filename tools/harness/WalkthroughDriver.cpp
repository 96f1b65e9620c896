// Plays a walkthrough (a play script) headless on a save folder and records, after every command,
// the progress saved on disk; or checks a save folder as the game finds it when it starts.
//
//   walkthrough_driver play ROOM SAVE SCRIPT --record FILE [--stop-at frame|write N]
//                      [--fs-calls FILE] [--skip-sync SITE]
//   walkthrough_driver check ROOM SAVE
//   walkthrough_driver check-many ROOM LIST OUT
//
// --fs-calls writes the file-system calls of every save (FsCallLog.h) for the power-cut checker;
// --skip-sync leaves one fsync of the atomic writes out, to show that the checker notices.
// check-many checks each folder named in LIST (one a line) as check does, one after the other in
// this process, and writes "INDEX loaded PROGRESS" or "INDEX problem TEXT" to OUT for each.
//
// The record has one line per completed command, "action INDEX LINE PROGRESS", after a first
// "action 0 0 PROGRESS" for the folder as the run found it, and a last "done FRAMES WRITE-STEPS".
// With --stop-at the process stops itself (SIGSTOP) at that frame or write step, for the crash
// harness to kill it there. Exit status: 0 done, 1 usage, 2 the walkthrough failed, 3 the saved
// progress differs from the progress in memory, 4 a save folder that is not whole.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "CommandPlayer.h"
#include "FrameCounter.h"
#include "FsCallLog.h"
#include "KillSwitch.h"
#include "platform/CommitQueue.h"
#include "PlayScript.h"
#include "ProgressSnapshot.h"
#include "RoomSession.h"
#include "SaveCheck.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "platform/AtomicWriteFaults.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: walkthrough_driver play ROOM SAVE SCRIPT --record FILE [--stop-at frame|write N]\n"
                 "                          [--fs-calls FILE] [--skip-sync SITE]\n"
                 "       walkthrough_driver check ROOM SAVE\n"
                 "       walkthrough_driver check-many ROOM LIST OUT\n");
    return 1;
}

// Appends whole lines with one write each, so a kill never leaves half a line.
class RecordFile {
public:
    explicit RecordFile(const std::string& path)
        : fd_(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0644)) {}
    ~RecordFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    bool ok() const { return fd_ >= 0; }
    void line(const std::string& text) {
        const std::string whole = text + "\n";
        (void)!::write(fd_, whole.data(), whole.size());
    }

private:
    int fd_;
};

int play(int argc, char** argv) {
    if (argc < 5) return usage();
    RoomSession::Options options;
    options.roomFolder = argv[2];
    options.saveFolder = argv[3];
    const std::string scriptPath = argv[4];
    std::string recordPath;
    std::string callsPath;
    KillSwitch::Kind kind = KillSwitch::Kind::None;
    uint64_t point = 0;
    for (int i = 5; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--record") && i + 1 < argc) {
            recordPath = argv[++i];
        } else if (!std::strcmp(argv[i], "--fs-calls") && i + 1 < argc) {
            callsPath = argv[++i];
        } else if (!std::strcmp(argv[i], "--skip-sync") && i + 1 < argc) {
            tk::SyncSite site;
            if (!tk::syncSiteFromName(argv[++i], site)) return usage();
            tk::setSkippedSync(site);
        } else if (!std::strcmp(argv[i], "--stop-at") && i + 2 < argc) {
            kind = !std::strcmp(argv[i + 1], "frame") ? KillSwitch::Kind::Frame : KillSwitch::Kind::WriteStep;
            point = std::strtoull(argv[i + 2], nullptr, 10);
            i += 2;
        } else {
            return usage();
        }
    }
    if (recordPath.empty()) return usage();

    std::ifstream scriptFile(scriptPath);
    std::stringstream source;
    source << scriptFile.rdbuf();
    const playscript::Script script = playscript::parse(source.str());
    if (!scriptFile || script.error) {
        std::fprintf(stderr, "%s:%d: %s\n", scriptPath.c_str(), script.error ? script.error->line : 0,
                     script.error ? script.error->message.c_str() : "cannot be read");
        return 1;
    }
    RecordFile record(recordPath);
    if (!record.ok()) {
        std::fprintf(stderr, "cannot write %s\n", recordPath.c_str());
        return 1;
    }

    std::unique_ptr<FsCallLog::Writer> calls;
    if (!callsPath.empty()) {
        calls = std::make_unique<FsCallLog::Writer>(callsPath, options.saveFolder);
        if (!calls->ok()) {
            std::fprintf(stderr, "cannot write %s\n", callsPath.c_str());
            return 1;
        }
    }
    KillSwitch killSwitch(kind, point);
    FrameCounter counter([&killSwitch]() { killSwitch.frameDrawn(); });
    options.renderer = &counter;
    RoomSession session(options);
    if (!session.start()) {
        std::fprintf(stderr, "the game did not start\n");
        return 2;
    }
    CommandPlayer player(session);
    std::string problem;
    // Saves land off the game's thread, as in the program; a command is complete once they are written.
    tk::CommitQueue::getInstance().setBackground(true);
    record.line("action 0 0 " + ProgressSnapshot::fromSaveFolder(options.saveFolder, problem).toLine());
    for (size_t i = 0; i < script.commands.size(); ++i) {
        const playscript::Command& command = script.commands[i];
        const std::string error = player.run(command);
        if (!error.empty()) {
            DataManager* data = DataManager::sharedManager();
            std::fprintf(stderr, "%s:%d: %s: %s\n  (back %d, item %d selected, %s)\n", scriptPath.c_str(),
                         command.line, command.source.c_str(), error.c_str(), data->getNowBack(),
                         data->getSelectedItemID(), ProgressSnapshot::fromMemory().toLine().c_str());
            return 2;
        }
        tk::CommitQueue::getInstance().flush();
        const ProgressSnapshot saved = ProgressSnapshot::fromSaveFolder(options.saveFolder, problem);
        if (!problem.empty()) {
            std::fprintf(stderr, "%s:%d: after %s: %s\n", scriptPath.c_str(), command.line,
                         command.source.c_str(), problem.c_str());
            return 4;
        }
        if (!SaveCheck::memoryMayDifferFromSaves(session)) {
            const ProgressSnapshot memory = ProgressSnapshot::fromMemory();
            if (!(memory == saved)) {
                std::fprintf(stderr,
                             "%s:%d: after %s the saved progress is\n  %s\nbut the game holds\n  %s\n",
                             scriptPath.c_str(), command.line, command.source.c_str(), saved.toLine().c_str(),
                             memory.toLine().c_str());
                return 3;
            }
        }
        record.line("action " + std::to_string(i + 1) + " " + std::to_string(command.line) + " " +
                    saved.toLine());
    }
    tk::CommitQueue::getInstance().setBackground(false);
    record.line("done " + std::to_string(killSwitch.frames()) + " " +
                std::to_string(killSwitch.writeSteps()));
    return 0;
}

// Starts the game on the folder as a player reopening it; the loaded progress, or what is wrong.
bool checkFolder(const std::string& room, const std::string& folder, std::string& outcome) {
    RoomSession::Options options;
    options.roomFolder = room;
    options.saveFolder = folder;
    RoomSession session(options);
    // The start of the game cleans the folder up (an interrupted commit, temporary files).
    if (!session.start()) {
        outcome = "the game did not start";
        return false;
    }
    std::string problem;
    const ProgressSnapshot onDisk = ProgressSnapshot::fromSaveFolder(options.saveFolder, problem);
    if (problem.empty()) problem = SaveCheck::leftovers(options.saveFolder);
    DataManager::sharedManager()->loadAllData();
    const ProgressSnapshot loaded = ProgressSnapshot::fromMemory();
    if (problem.empty()) problem = SaveCheck::leftovers(options.saveFolder);
    if (problem.empty() && !(loaded == onDisk)) {
        problem = "the game loaded " + loaded.toLine() + " from files that hold " + onDisk.toLine();
    }
    outcome = problem.empty() ? loaded.toLine() : problem;
    return problem.empty();
}

int check(int argc, char** argv) {
    if (argc != 4) return usage();
    std::string outcome;
    if (!checkFolder(argv[2], argv[3], outcome)) {
        std::fprintf(stderr, "%s\n", outcome.c_str());
        return outcome == "the game did not start" ? 2 : 4;
    }
    std::printf("loaded %s\n", outcome.c_str());
    return 0;
}

int checkMany(int argc, char** argv) {
    if (argc != 5) return usage();
    std::ifstream list(argv[3]);
    RecordFile out(argv[4]);
    if (!list || !out.ok()) return usage();
    size_t index = 0;
    for (std::string folder; std::getline(list, folder); ++index) {
        std::string outcome;
        const bool loaded = checkFolder(argv[2], folder, outcome);
        out.line(std::to_string(index) + (loaded ? " loaded " : " problem ") + outcome);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The game's log goes to stderr only when asked for: a walkthrough writes thousands of lines.
    if (!std::getenv("TAMARKU_HARNESS_LOG")) tk::setLogSink([](const std::string&) {});
    if (argc < 2) return usage();
    if (!std::strcmp(argv[1], "play")) return play(argc, argv);
    if (!std::strcmp(argv[1], "check")) return check(argc, argv);
    if (!std::strcmp(argv[1], "check-many")) return checkMany(argc, argv);
    return usage();
}
