// Crash consistency: plays a walkthrough in a child process, kills it with SIGKILL at random points
// (frames and steps of file writes, chosen by a seed), starts the game again on the same save folder
// and checks that every save file is whole and that the game loads the progress of the last
// completed command or of the one that was under way, never anything else.
//
//   crash_harness ROOM SCRIPT [--kills N] [--seed S] [--jobs J] [--driver PATH] [--work DIR] [--keep]
//
// A first run without a kill records the progress after each command and the number of frames and
// write steps; every killed run must agree with it up to its kill. A failing kill is printed with
// the driver command that stops at the same point.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "WalkthroughRecord.h"

namespace fs = std::filesystem;

namespace {

// The choices from the command line. An empty driver or work folder is filled in by main() before
// Harness gets them.
struct Settings {
    std::string room;
    std::string script;
    int kills = 1000;
    uint64_t seed = 1;
    int jobs = 1;
    std::string driver;
    std::string work;
    bool keep = false;
};

// Where one run is stopped. Points count from 1, as KillSwitch raises its counter before it
// compares. kind() is also the word passed to the driver after --stop-at.
struct KillPoint {
    bool writeStep = false;
    uint64_t point = 0;
    const char* kind() const { return writeStep ? "write" : "frame"; }
};

struct TrialResult {
    bool ok = false;
    bool loadedInProgress = false;  // the command under way had saved before the kill
    std::string message;
};

// A file that cannot be opened gives an empty string, so a failure report can still be printed
// without the driver's own words.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The arguments shared by the reference run and the killed runs. They must stay the same for both,
// or the two records could not be compared.
std::vector<std::string> driverPlay(const Settings& settings, const std::string& save,
                                    const std::string& record) {
    return {settings.driver, "play", settings.room, save, settings.script, "--record", record};
}

// Holds the reference, the plan and the tallies. The reference and the plan are complete before
// the workers start and are only read from then on; the tallies change under mutex_.
class Harness {
public:
    explicit Harness(Settings settings) : settings_(std::move(settings)) {}

    // Returns the exit status of the program: 0 when no trial failed, 1 when at least one did, 2
    // when there is no usable reference run.
    int run() {
        const auto started = std::chrono::steady_clock::now();
        if (!recordReference()) return 2;
        // The first progress entry is the state before any command, hence one less than the number
        // of entries.
        std::printf("reference run: %zu commands, %llu frames, %llu write steps\n",
                    reference_.progress.size() - 1, static_cast<unsigned long long>(reference_.frames),
                    static_cast<unsigned long long>(reference_.writeSteps));
        planKills();

        std::atomic<size_t> next{0};
        std::vector<std::thread> workers;
        // A job count of zero or below still gets one worker.
        for (int j = 0; j < std::max(1, settings_.jobs); ++j) {
            workers.emplace_back([this, &next]() {
                // The atomic increment hands each index to exactly one worker, so a slow trial
                // holds up only its own thread. The loop ends when the index passes the plan.
                for (size_t t = next++; t < plan_.size(); t = next++) report(t, trial(t));
            });
        }
        // After the joins no worker is left, so the tallies below can be read without the lock.
        for (std::thread& worker : workers) worker.join();

        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const size_t writes = static_cast<size_t>(
            std::count_if(plan_.begin(), plan_.end(), [](const KillPoint& k) { return k.writeStep; }));
        std::printf(
            "crash consistency: %zu kills (%zu in file writes, %zu at frames), seed %llu, %.1f s: %zu "
            "restarts "
            "loaded the progress of the last completed command, %zu that of the command under way, %zu "
            "failed\n",
            plan_.size(), writes, plan_.size() - writes, static_cast<unsigned long long>(settings_.seed),
            seconds, passedBefore_, passedInProgress_, failed_);
        // A failed trial leaves its folder behind for study, so the work folder goes only when
        // there was no failure and --keep was not given.
        if (failed_ == 0 && !settings_.keep) {
            std::error_code ignored;
            fs::remove_all(settings_.work, ignored);
        } else {
            std::printf("runs kept in %s\n", settings_.work.c_str());
        }
        return failed_ == 0 ? 0 : 1;
    }

private:
    bool recordReference() {
        const std::string dir = settings_.work + "/reference";
        fs::create_directories(dir + "/save");
        ChildProcess child;
        if (!child.start(driverPlay(settings_, dir + "/save", dir + "/record.txt"), dir + "/out.txt",
                         dir + "/err.txt")) {
            std::fprintf(stderr, "cannot start %s\n", settings_.driver.c_str());
            return false;
        }
        const ChildProcess::Outcome outcome = child.wait();
        std::string problem;
        // The order matters: the record is read only after a clean exit. If the driver itself
        // failed, problem stays empty and the text of err.txt tells why.
        if (outcome.kind != ChildProcess::Outcome::Kind::Exited || outcome.code != 0 ||
            !WalkthroughRecord::read(dir + "/record.txt", reference_, problem) || !reference_.done) {
            std::fprintf(stderr, "the walkthrough does not play through without a kill (%s):\n%s\n",
                         problem.c_str(), readFile(dir + "/err.txt").c_str());
            return false;
        }
        return true;
    }

    // Draws all the points before any worker starts, so the number of jobs does not affect them.
    // The same seed gives the same plan as long as the reference counts and the standard library's
    // distributions stay the same.
    void planKills() {
        std::mt19937_64 random(settings_.seed);
        for (int i = 0; i < settings_.kills; ++i) {
            // Half of the kills go into file writes, where a torn save would come from.
            KillPoint kill;
            kill.writeStep =
                reference_.writeSteps > 0 && std::uniform_int_distribution<int>(0, 1)(random) == 1;
            const uint64_t total = kill.writeStep ? reference_.writeSteps : reference_.frames;
            // Both ends are included: with 40 write steps the point lies from 1 to 40, and each is
            // a point that the reference run reached.
            kill.point = std::uniform_int_distribution<uint64_t>(1, total)(random);
            plan_.push_back(kill);
        }
    }

    // Plays to the kill point, kills, compares the record with the reference, then lets a new
    // driver process load the save folder. Each return before the end leaves ok false with a
    // message. Trials run in parallel, so each has a folder of its own.
    TrialResult trial(size_t t) {
        const KillPoint& kill = plan_[t];
        const std::string dir = settings_.work + "/kill-" + std::to_string(t + 1);
        const std::string save = dir + "/save";
        fs::create_directories(save);
        TrialResult result;
        // SAVE and RECORD are left for the reader to replace, since a replay needs a fresh save
        // folder.
        const std::string replay = "replay: " + settings_.driver + " play " + settings_.room + " SAVE " +
                                   settings_.script + " --record RECORD --stop-at " + kill.kind() + " " +
                                   std::to_string(kill.point);

        std::vector<std::string> play = driverPlay(settings_, save, dir + "/record.txt");
        play.insert(play.end(), {"--stop-at", kill.kind(), std::to_string(kill.point)});
        ChildProcess child;
        if (!child.start(play, dir + "/play-out.txt", dir + "/play-err.txt")) {
            result.message = "cannot start the driver";
            return result;
        }
        ChildProcess::Outcome outcome = child.wait();
        // The point was taken from the reference counts, so a run that ends without stopping there
        // did not repeat the reference, or the driver failed.
        if (outcome.kind != ChildProcess::Outcome::Kind::Stopped) {
            result.message =
                "the run ended before its kill point (" + readFile(dir + "/play-err.txt") + "); " + replay;
            return result;
        }
        // The child is only stopped so far. SIGKILL ends it with no chance to flush buffers or
        // finish a write, so the checker finds just what had reached the file system by then.
        outcome = child.kill();

        WalkthroughRecord killed;
        std::string problem;
        if (!WalkthroughRecord::read(dir + "/record.txt", killed, problem)) {
            result.message = problem + "; " + replay;
            return result;
        }
        // The index of the last completed command. With 5 entries it is 4: four commands were
        // completed and the fifth was under way.
        const size_t last = killed.progress.size() - 1;
        for (size_t i = 0; i <= last; ++i) {
            // The recorded part must equal the start of the reference. Otherwise the comparison of
            // the loaded progress further down would be made against the wrong states.
            if (i >= reference_.progress.size() || !(killed.progress[i] == reference_.progress[i])) {
                result.message = "the killed run went another way than the reference at command " +
                                 std::to_string(i) + "; " + replay;
                return result;
            }
        }

        ChildProcess checker;
        checker.start({settings_.driver, "check", settings_.room, save}, dir + "/check-out.txt",
                      dir + "/check-err.txt");
        outcome = checker.wait();
        const std::string out = readFile(dir + "/check-out.txt");
        ProgressSnapshot loaded;
        // The checker must exit with 0 and print a line starting with "loaded ". Those are 7
        // characters, so the progress is the text from there to the end of the line.
        if (outcome.kind != ChildProcess::Outcome::Kind::Exited || outcome.code != 0 ||
            out.rfind("loaded ", 0) != 0 ||
            !ProgressSnapshot::fromLine(out.substr(7, out.find('\n') - 7), loaded)) {
            result.message =
                "after the kill the save folder is not whole: " + readFile(dir + "/check-err.txt") + "; " +
                replay;
            return result;
        }
        // An index past the end gives the final progress, so the failure message can ask for the
        // state after the last command even when none was left to play.
        const auto at = [this](size_t i) {
            return reference_.progress[std::min(i, reference_.progress.size() - 1)];
        };
        // The state before the command is tried first. A command that changes no progress has
        // equal states on both sides and counts as the completed one.
        if (loaded == at(last)) {
            result.ok = true;
        } else if (last + 1 < reference_.progress.size() && loaded == at(last + 1)) {
            result.ok = true;
            result.loadedInProgress = true;
        } else {
            result.message =
                "killed during the command of line " +
                std::to_string(last + 1 < reference_.lines.size() ? reference_.lines[last + 1] : 0) +
                ", the game loaded\n  " + loaded.toLine() + "\nwhich no command produced; before it:\n  " +
                at(last).toLine() + "\nafter it:\n  " + at(last + 1).toLine() + "\n" + replay;
            return result;
        }
        // A trial that passed removes its folder at once, so a long series does not fill the disk.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
        return result;
    }

    // Called from the workers. The lock covers the tallies and the printing, so messages of
    // several lines do not mix.
    void report(size_t t, const TrialResult& result) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (!result.ok) {
            ++failed_;
            std::printf("kill %zu (at %s %llu): %s\n", t + 1, plan_[t].kind(),
                        static_cast<unsigned long long>(plan_[t].point), result.message.c_str());
        } else if (result.loadedInProgress) {
            ++passedInProgress_;
        } else {
            ++passedBefore_;
        }
        std::fflush(stdout);
    }

    Settings settings_;
    WalkthroughRecord reference_;
    std::vector<KillPoint> plan_;
    std::mutex mutex_;
    size_t passedBefore_ = 0;
    size_t passedInProgress_ = 0;
    size_t failed_ = 0;
};

int usage() {
    std::fprintf(
        stderr,
        "usage: crash_harness ROOM SCRIPT [--kills N] [--seed S] [--jobs J] [--driver PATH] [--work DIR] "
        "[--keep]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    Settings settings;
    // Absolute paths let the room and the script in a printed replay command work from another
    // folder.
    settings.room = fs::absolute(argv[1]).string();
    settings.script = fs::absolute(argv[2]).string();
    for (int i = 3; i < argc; ++i) {
        // An option that lacks its value matches none of the branches that need one and ends in
        // the usage text.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--kills") && hasValue) {
            settings.kills = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--seed") && hasValue) {
            settings.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--jobs") && hasValue) {
            settings.jobs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--driver") && hasValue) {
            settings.driver = argv[++i];
        } else if (!std::strcmp(argv[i], "--work") && hasValue) {
            settings.work = argv[++i];
        } else if (!std::strcmp(argv[i], "--keep")) {
            settings.keep = true;
        } else {
            return usage();
        }
    }
    if (settings.driver.empty()) {
        // The driver is built beside the harness.
        settings.driver = (fs::read_symlink("/proc/self/exe").parent_path() / "walkthrough_driver").string();
    }
    if (settings.work.empty()) {
        std::string pattern = (fs::temp_directory_path() / "tamarku-crash-XXXXXX").string();
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // buffer, and pattern then holds the new folder.
        if (!::mkdtemp(pattern.data())) return usage();
        settings.work = pattern;
    }
    settings.work = fs::absolute(settings.work).string();
    return Harness(std::move(settings)).run();
}
