// The monkey soak: a seeded bot plays the room headless, from the logo on, and after every event
// checks that the game is sound:
// - no soft lock: whatever blocks the screen (a transition, a layer that blocks taps while something
//   plays out) is gone within 60 s of game time;
// - in the play scene the saved progress equals the progress in memory;
// - every few thousand events, a trip through every back leaves no more engine objects, textures and
//   sprite frames alive than there were before it.
// Crashes and leaks are for the sanitizers of the build to find.
//
//   monkey_soak ROOM [--seed S] [--events N] [--cycle-every N] [--log FILE]
//               [--walkthrough SCRIPT [--replant-every N]]
//   monkey_soak ROOM --replay FILE
//
// With a walkthrough the bot starts from a point of it chosen by the seed (a new game played that
// far), and again from another point every N events, so that it meets the later states of the room
// too. Every event is written to the log as one line; a failing run can be played again from it.
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CommandPlayer.h"
#include "MemoryCycle.h"
#include "MonkeyBot.h"
#include "MonkeyEvent.h"
#include "PlayScript.h"
#include "ProgressSnapshot.h"
#include "RoomSession.h"
#include "SaveCheck.h"
#include "ScreenProbe.h"
#include "app/Director.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "headless/HeadlessRunner.h"
#include "scenes/GameScene.h"

namespace fs = std::filesystem;

namespace {

// The options as main() reads them. A replay may still take cycleEvery and walkthroughPath from
// its log, so these two are final only after readReplay().
struct Settings {
    std::string room;
    uint64_t seed = 1;
    long events = 3000;
    long cycleEvery = 1000;
    std::string logPath;
    std::string replayPath;
    std::string walkthroughPath;
    // With 0 the walkthrough is planted as the first event and not again.
    long replantEvery = 0;
    // Tells a typed --cycle-every from the default, since only a typed one wins over the value in
    // a replayed log.
    bool cycleEveryGiven = false;
};

// Totals over the whole run for summary(). A replant does not reset them, so they span all the
// games played in it.
struct Figures {
    long events = 0;
    long saveChecks = 0;
    long memoryCycles = 0;
    double longestBlock = 0.0;
    std::set<int> backs;
    std::map<std::string, long> scenes;
    size_t mostFlags = 0;
    long mostFound = 0;
    MemoryCycle::Counts firstCycle;
    MemoryCycle::Counts lastCycle;
};

// Plays the events on one RoomSession. Each round of run() takes an event from the bot or the
// replay, logs it, applies it and checks the game, then makes the trip through the backs if one is
// due. check() and cycle() report a failure as text, and an empty text lets the run go on.
class Soak {
public:
    // The members are built in the order of their declaration, so settings_ must stay declared
    // first: the argument has been moved from by then, and the others read the seed and the room
    // from settings_. The XOR gives the choice of walkthrough points another seed than the bot's,
    // so the two do not run through the same numbers.
    Soak(Settings settings, std::string saveFolder)
        : settings_(std::move(settings)),
          bot_(settings_.seed),
          plantRandom_(settings_.seed ^ 0x5eed),
          session_({settings_.room, saveFolder}) {}

    // Returns 0 when all events passed, 1 when a check failed and 2 when the run could not begin.
    int run() {
        std::ofstream log;
        std::vector<MonkeyEvent> replay;
        if (!settings_.replayPath.empty() && !readReplay(replay)) return 2;
        // The header is written after readReplay(), so it names the cycle and walkthrough settings
        // that a replay took from its log, and a log of a replay carries them on.
        if (!settings_.logPath.empty()) {
            log.open(settings_.logPath);
            log << "# monkey_soak " << settings_.room << " --seed " << settings_.seed << " --events "
                << (replay.empty() ? settings_.events : static_cast<long>(replay.size())) << " --cycle-every "
                << settings_.cycleEvery;
            if (!settings_.walkthroughPath.empty()) {
                log << " --walkthrough " << settings_.walkthroughPath << " --replant-every "
                    << settings_.replantEvery;
            }
            log << "\n";
        }
        // Has to follow readReplay(), which may supply the path of the walkthrough.
        if (!readWalkthrough()) return 2;
        if (!session_.start()) {
            std::fprintf(stderr, "the game did not start\n");
            return 2;
        }
        const auto started = std::chrono::steady_clock::now();
        const long total = replay.empty() ? settings_.events : static_cast<long>(replay.size());
        for (long n = 1; n <= total; ++n) {
            // Events count from 1 and the replay list from 0. In a replay neither random generator
            // is asked.
            const MonkeyEvent event = replay.empty() ? nextEvent(n) : replay[static_cast<size_t>(n - 1)];
            if (log.is_open()) log << event.toLine() << "\n";
            apply(event);
            ++figures_.events;
            const std::string failure = check();
            if (!failure.empty()) {
                if (log.is_open()) log.flush();
                std::printf("event %ld (%s): %s\nreplay: monkey_soak %s --replay %s\n", n,
                            event.toLine().c_str(), failure.c_str(), settings_.room.c_str(),
                            settings_.logPath.empty() ? "LOG (run with --log FILE to keep one)"
                                                      : settings_.logPath.c_str());
                return 1;
            }
            // A trip falls due at each multiple and stays due until the play scene is quiet. With
            // 1000 and a dialog open after event 1000, it is tried again after 1001, 1002 and so
            // on. An interval of 0 turns the trips off.
            if (settings_.cycleEvery > 0 && n % settings_.cycleEvery == 0) pendingCycle_ = true;
            if (pendingCycle_) {
                const std::string leak = cycle();
                if (!leak.empty()) {
                    std::printf("after event %ld: %s\nreplay: monkey_soak %s --replay %s\n", n, leak.c_str(),
                                settings_.room.c_str(),
                                settings_.logPath.empty() ? "LOG (run with --log FILE to keep one)"
                                                          : settings_.logPath.c_str());
                    return 1;
                }
            }
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        summary(seconds);
        return 0;
    }

private:
    // Keeps the lines that parse as events and passes over the others, except the header, whose
    // options go to takeRunOptions().
    bool readReplay(std::vector<MonkeyEvent>& events) {
        std::ifstream in(settings_.replayPath);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", settings_.replayPath.c_str());
            return false;
        }
        std::string line;
        while (std::getline(in, line)) {
            MonkeyEvent event;
            if (MonkeyEvent::fromLine(line, event)) {
                events.push_back(event);
            } else if (line.rfind("# monkey_soak ", 0) == 0) {
                takeRunOptions(line);
            }
        }
        return true;
    }

    // The trips through every back and the walkthrough belong to the run as much as its events: a
    // replay takes them from the log's first line unless told otherwise.
    void takeRunOptions(const std::string& header) {
        // The seed and the number of events are left out because the logged events replace the
        // bot. The replant interval is not needed either: each replant is an event line of its
        // own.
        std::istringstream words(header);
        std::string word;
        while (words >> word) {
            std::string value;
            if (word == "--cycle-every" && words >> value && !settings_.cycleEveryGiven) {
                settings_.cycleEvery = std::atol(value.c_str());
            } else if (word == "--walkthrough" && words >> value && settings_.walkthroughPath.empty()) {
                settings_.walkthroughPath = value;
            }
        }
    }

    bool readWalkthrough() {
        if (settings_.walkthroughPath.empty()) return true;
        std::ifstream in(settings_.walkthroughPath);
        std::stringstream source;
        source << in.rdbuf();
        walkthrough_ = playscript::parse(source.str());
        // The stream is in a failed state when the file could not be opened; the parser's error
        // covers a file that opened but is no script.
        if (!in || walkthrough_.error) {
            std::fprintf(stderr, "%s cannot be read as a play script\n", settings_.walkthroughPath.c_str());
            return false;
        }
        return true;
    }

    // Event 1 is a replant when there is a walkthrough, and then the first event of each interval:
    // with 500 these are 1, 501 and 1001. A replant takes nothing from the bot's generator.
    MonkeyEvent nextEvent(long n) {
        const bool replant =
            !walkthrough_.commands.empty() &&
            (n == 1 || (settings_.replantEvery > 0 && (n - 1) % settings_.replantEvery == 0));
        if (!replant) return bot_.next(session_);
        MonkeyEvent event;
        event.kind = MonkeyEvent::Kind::Replant;
        // Both ends are included: for a script of 40 commands the draw is 0 to 40, where 0 is a
        // new game and 40 the whole walkthrough.
        event.commands = std::uniform_int_distribution<int>(
            0, static_cast<int>(walkthrough_.commands.size()))(plantRandom_);
        return event;
    }

    // Stops the game, empties its save folder, starts it again and plays the first commands of the
    // walkthrough. The stop comes before the removal so that the running game does not lose its
    // files under it, and its time is added up first for summary().
    void replant(int commands) {
        earlierRunsTime_ += session_.time();
        session_.stop();
        std::error_code ignored;
        // Only the contents go; the folder itself stays, as the session's options still name it.
        for (const auto& entry : fs::directory_iterator(session_.options().saveFolder, ignored)) {
            fs::remove_all(entry.path(), ignored);
        }
        session_.start();
        CommandPlayer player(session_);
        // Brings a count read from a log into range: -3 plays nothing, and 50 of a script with 40
        // commands plays 40.
        const size_t count =
            std::min(static_cast<size_t>(std::max(commands, 0)), walkthrough_.commands.size());
        for (size_t i = 0; i < count; ++i) {
            const std::string error = player.run(walkthrough_.commands[i]);
            // A command that goes wrong ends the planting, not the soak: the bot plays on from the
            // state reached.
            if (!error.empty()) {
                std::printf("the walkthrough went wrong at line %d (%s): %s\n", walkthrough_.commands[i].line,
                            walkthrough_.commands[i].source.c_str(), error.c_str());
                break;
            }
        }
        // The start of a block was taken from the clock of the game just stopped and means nothing
        // in the new one.
        blockedSince_ = -1.0;
    }

    // Turns an event into runner calls, then lets its frames pass and settles if asked. A replant
    // returns early, since it has run its own frames through the walkthrough.
    void apply(const MonkeyEvent& event) {
        tk::HeadlessRunner& runner = session_.runner();
        switch (event.kind) {
            case MonkeyEvent::Kind::Replant:
                replant(event.commands);
                return;
            case MonkeyEvent::Kind::Tap:
                runner.touchDownAt(event.from);
                // One frame passes between press and release, so the game runs a step with the
                // finger down.
                runner.step();
                runner.touchUpAt(event.from);
                break;
            case MonkeyEvent::Kind::Drag: {
                runner.touchDownAt(event.from);
                runner.step();
                constexpr int kSteps = 8;
                for (int i = 1; i <= kSteps; ++i) {
                    // Moves in eighths of the way, a frame each: a drag from x 100 to x 500 passes
                    // 150, 200 and so on, and the last move lands on the end point before the
                    // finger lifts.
                    runner.touchMoveAt(event.from +
                                       (event.to - event.from) * (static_cast<float>(i) / kSteps));
                    runner.step();
                }
                runner.touchUpAt(event.to);
                break;
            }
            case MonkeyEvent::Kind::Background:
                runner.enterBackground();
                runner.advance(event.seconds);
                runner.enterForeground();
                break;
            case MonkeyEvent::Kind::Wait:
                runner.advance(event.seconds);
                break;
        }
        // At least one frame passes whatever the log says; a negative count would turn into a huge
        // one as unsigned.
        runner.advanceFrames(static_cast<unsigned>(std::max(1, event.frames)));
        if (event.settle) {
            CommandPlayer player(session_);
            player.settle();
        }
    }

    // Returns the first thing found wrong, or an empty text. The block is looked at first, in
    // whatever scene is running; the saves are compared only where memory and files have to agree.
    std::string check() {
        // No soft lock: a blocked screen takes taps again within a minute of game time.
        const std::string blocker = ScreenProbe::blocker(session_.runningScene());
        if (blocker.empty()) {
            blockedSince_ = -1.0;
        } else {
            // The clock starts at the first check that finds the screen blocked. Found at 100 s
            // and still blocked at 130 s, it counts 30 s. Only a check that finds no blocker
            // resets it, so one blocker following another counts as a single block.
            if (blockedSince_ < 0.0) blockedSince_ = session_.time();
            const double blocked = session_.time() - blockedSince_;
            figures_.longestBlock = std::max(figures_.longestBlock, blocked);
            if (blocked > CommandPlayer::kMaxBlockedSeconds) {
                return "soft lock: " + blocker + " has taken every tap for " + std::to_string(blocked) + " s";
            }
        }

        DataManager* data = DataManager::sharedManager();
        const std::string scene = ScreenProbe::sceneName(session_.runningScene());
        ++figures_.scenes[scene];
        if (session_.game()) figures_.backs.insert(data->getNowBack());
        // There are moments when the two may differ; they pass without being counted as a save
        // check.
        if (SaveCheck::memoryMayDifferFromSaves(session_)) return "";
        std::string problem;
        // Reads the files afresh on each check, so the comparison is with what is in the folder
        // and not with a copy the game holds.
        const ProgressSnapshot saved =
            ProgressSnapshot::fromSaveFolder(session_.options().saveFolder, problem);
        if (!problem.empty()) return "a save file is not whole: " + problem;
        const ProgressSnapshot memory = ProgressSnapshot::fromMemory();
        ++figures_.saveChecks;
        figures_.mostFlags = std::max(figures_.mostFlags, memory.flags.size());
        figures_.mostFound = std::max(figures_.mostFound, static_cast<long>(memory.found));
        if (!(saved == memory)) {
            return "the saved progress\n  " + saved.toLine() + "\ndiffers from the progress in memory\n  " +
                   memory.toLine();
        }
        return "";
    }

    // "" when the trip through the room left nothing behind, or when it has to wait for the play
    // scene.
    std::string cycle() {
        MemoryCycle::Counts before;
        MemoryCycle::Counts after;
        // Not quiet now: pendingCycle_ stays set and run() tries again after the next event.
        if (!MemoryCycle::run(session_, before, after)) return "";
        pendingCycle_ = false;
        // The first trip fills what the room view keeps for the process (fonts, frames of backs not
        // seen yet); a second one from there must come back to where it started.
        MemoryCycle::Counts again;
        MemoryCycle::Counts afterAgain;
        if (!MemoryCycle::run(session_, again, afterAgain)) return "";
        ++figures_.memoryCycles;
        if (figures_.memoryCycles == 1) figures_.firstCycle = afterAgain;
        figures_.lastCycle = afterAgain;
        // Only growth counts. 300 textures before and 301 after is a failure, while 299 is not,
        // and each of the three counts is judged by itself.
        if (afterAgain.objects > again.objects || afterAgain.textures > again.textures ||
            afterAgain.frames > again.frames) {
            return "a trip through every back left more alive than before it: " + afterAgain.toText() +
                   ", was " + again.toText();
        }
        return "";
    }

    // Prints the totals of a run that passed. Game time is that of the games ended by replants
    // plus that of the present one.
    void summary(double seconds) {
        const std::string who = settings_.replayPath.empty() ? "seed " + std::to_string(settings_.seed)
                                                             : "replay of " + settings_.replayPath;
        std::printf(
            "monkey soak, %s: %ld events, %.0f s of game time in %.1f s; %ld saves checked against "
            "memory, %ld trips through every back, longest blocked screen %.1f s; backs seen %zu, most "
            "flags %zu, most mysteries %ld; live after the first and the last trip: %s / %s; screens:",
            who.c_str(), figures_.events, earlierRunsTime_ + session_.time(), seconds, figures_.saveChecks,
            figures_.memoryCycles, figures_.longestBlock, figures_.backs.size(), figures_.mostFlags,
            figures_.mostFound, figures_.firstCycle.toText().c_str(), figures_.lastCycle.toText().c_str());
        for (const auto& [scene, count] : figures_.scenes) std::printf(" %s %ld", scene.c_str(), count);
        std::printf("\n");
    }

    Settings settings_;
    MonkeyBot bot_;
    std::mt19937_64 plantRandom_;
    playscript::Script walkthrough_;
    RoomSession session_;
    Figures figures_;
    // Game time at which the present block was first seen; negative while the screen is free.
    double blockedSince_ = -1.0;
    double earlierRunsTime_ = 0.0;
    // Set when a trip is due, cleared once the first of its two rounds has been made.
    bool pendingCycle_ = false;
};

int usage() {
    std::fprintf(stderr,
                 "usage: monkey_soak ROOM [--seed S] [--events N] [--cycle-every N] [--log FILE]\n"
                 "       monkey_soak ROOM --replay FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    // Drops the engine's log unless the environment variable is set, so the output stays readable.
    if (!std::getenv("TAMARKU_HARNESS_LOG")) tk::setLogSink([](const std::string&) {});
    if (argc < 2) return usage();
    Settings settings;
    settings.room = argv[1];
    for (int i = 2; i < argc; ++i) {
        // An option that needs a value but comes last matches no branch and ends in the usage
        // text.
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--seed") && hasValue) {
            settings.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (!std::strcmp(argv[i], "--events") && hasValue) {
            settings.events = std::atol(argv[++i]);
        } else if (!std::strcmp(argv[i], "--cycle-every") && hasValue) {
            settings.cycleEvery = std::atol(argv[++i]);
            settings.cycleEveryGiven = true;
        } else if (!std::strcmp(argv[i], "--log") && hasValue) {
            settings.logPath = argv[++i];
        } else if (!std::strcmp(argv[i], "--replay") && hasValue) {
            settings.replayPath = argv[++i];
        } else if (!std::strcmp(argv[i], "--walkthrough") && hasValue) {
            // Made absolute because the path goes into the log, and a replay may be started from
            // another directory.
            settings.walkthroughPath = fs::absolute(argv[++i]).string();
        } else if (!std::strcmp(argv[i], "--replant-every") && hasValue) {
            settings.replantEvery = std::atol(argv[++i]);
        } else {
            return usage();
        }
    }
    // mkdtemp() replaces the X's in place, so from then on the string is the path of a new folder
    // of this run's own.
    std::string pattern = (fs::temp_directory_path() / "tamarku-soak-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) return usage();
    int status = 0;
    {
        // The inner scope destroys the soak, and its session with it, before the save folder is
        // removed below.
        Soak soak(std::move(settings), pattern);
        status = soak.run();
    }
    std::error_code ignored;
    fs::remove_all(pattern, ignored);
    return status;
}
