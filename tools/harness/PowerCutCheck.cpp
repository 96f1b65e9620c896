// Power cuts: every state of the save folder that a power cut may leave, at every point of every
// save of a walkthrough, and what the game makes of each.
//
//   power_cut_check ROOM SCRIPT [--jobs J] [--driver PATH] [--work DIR] [--keep]
//                   [--skip-sync SITE | --each-sync-removed [--only-exercised]]
//
// The driver plays the walkthrough once on a fresh folder and records the file-system calls of its
// saves. After each call, the folder states a power cut may leave there (PowerCutModel) are written
// out, each into a folder of its own, and the game is started on each. It must find every file
// whole and no journal, temporary or damaged file left once it has started, and load the progress
// of the last commit that was complete, or of the one under way; a commit's progress is what the
// game loads from the folder as that commit left it. --skip-sync plays with one fsync of the atomic
// writes left out; --each-sync-removed checks the walkthrough as it is and then once without each
// fsync, and succeeds only when the first passes and every other fails (with --only-exercised, every
// other that the walkthrough reaches).
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "FsCallLog.h"
#include "PowerCutModel.h"
#include "platform/AtomicWriteFaults.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
    std::string room;
    std::string script;
    int jobs = 1;
    std::string driver;
    std::string work;
    bool keep = false;
    std::optional<tk::SyncSite> skip;
    bool eachSyncRemoved = false;
    bool onlyExercised = false;  // a fsync the walkthrough never reaches is not held against it
};

// One point of the run: after a call, the states a power cut may leave, and what may be loaded.
struct CrashPoint {
    size_t call = 0;             // index into the calls
    size_t commitsDone = 0;      // commits complete before the cut
    bool underWay = false;       // a commit had begun and not ended
    std::vector<size_t> states;  // ids of the distinct states
};

struct Figures {
    size_t calls = 0;
    size_t commits = 0;
    size_t points = 0;
    size_t statesAtPoints = 0;
    size_t distinctStates = 0;
    size_t failures = 0;
    std::vector<std::string> firstFailures;
    std::string error;  // the run could not be checked at all
    double seconds = 0;
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string describe(const FsCallLog::Call& call) {
    std::string text =
        std::string(FsCallLog::kindName(call.kind)) + " " + (call.path.empty() ? "." : call.path);
    if (!call.target.empty()) text += " -> " + call.target;
    if (call.kind == tk::FileCall::Kind::Write) text += " (" + std::to_string(call.bytes.size()) + " bytes)";
    return text;
}

std::string describe(const PowerCutModel::Folder& folder) {
    std::string text;
    for (const auto& [name, content] : folder) {
        if (!text.empty()) text += ", ";
        const bool zeros = !content.empty() && content.find_first_not_of('\0') == std::string::npos;
        text += name + " (" + std::to_string(content.size()) + (zeros ? " zero bytes)" : " bytes)");
    }
    return text.empty() ? "(empty)" : text;
}

class Checker {
public:
    Checker(const Settings& settings, std::optional<tk::SyncSite> skip, std::string work)
        : settings_(settings), skip_(skip), work_(std::move(work)) {}

    Figures run() {
        const auto started = std::chrono::steady_clock::now();
        Figures figures;
        std::error_code ignored;
        fs::remove_all(work_, ignored);
        fs::create_directories(work_ + "/states");
        if (!play(figures) || !enumerate(figures) || !check(figures)) {
            figures.seconds = seconds(started);
            return figures;
        }
        figures.seconds = seconds(started);
        return figures;
    }

private:
    static double seconds(std::chrono::steady_clock::time_point since) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    }

    bool play(Figures& figures) {
        std::vector<std::string> argv{settings_.driver,      "play",           settings_.room,
                                      work_ + "/save",       settings_.script, "--record",
                                      work_ + "/record.txt", "--fs-calls",     work_ + "/calls.log"};
        if (skip_) argv.insert(argv.end(), {"--skip-sync", tk::syncSiteName(*skip_)});
        ChildProcess child;
        if (!child.start(argv, work_ + "/play-out.txt", work_ + "/play-err.txt")) {
            figures.error = "cannot start " + settings_.driver;
            return false;
        }
        const ChildProcess::Outcome outcome = child.wait();
        if (outcome.kind != ChildProcess::Outcome::Kind::Exited || outcome.code != 0) {
            figures.error = "the walkthrough did not play through: " + readFile(work_ + "/play-err.txt");
            return false;
        }
        std::string problem;
        if (!FsCallLog::read(work_ + "/calls.log", calls_, problem)) {
            figures.error = problem;
            return false;
        }
        return true;
    }

    size_t intern(const PowerCutModel::Folder& folder) {
        std::string key;
        for (const auto& [name, content] : folder)
            key += name + '\n' + std::to_string(content.size()) + '\n' + content;
        const auto [it, added] = ids_.emplace(std::move(key), states_.size());
        if (added) {
            const std::string dir = work_ + "/states/" + std::to_string(states_.size());
            fs::create_directories(dir);
            for (const auto& [name, content] : folder)
                std::ofstream(dir + "/" + name, std::ios::binary) << content;
            states_.push_back(folder);
        }
        return it->second;
    }

    bool enumerate(Figures& figures) {
        PowerCutModel model;
        references_.push_back(intern({}));  // the fresh folder the walkthrough starts on
        bool inCommit = false;
        size_t commits = 0;
        for (size_t i = 0; i < calls_.size(); ++i) {
            const FsCallLog::Call& call = calls_[i];
            if (call.kind == tk::FileCall::Kind::CommitBegin) {
                inCommit = true;
                continue;
            }
            if (call.kind == tk::FileCall::Kind::CommitEnd) {
                inCommit = false;
                ++commits;
                references_.push_back(intern(model.live()));
                continue;
            }
            std::string problem;
            if (!model.apply(call, problem)) {
                figures.error = "call " + std::to_string(i) + " (" + describe(call) + "): " + problem;
                return false;
            }
            ++figures.calls;
            CrashPoint point{i, commits, inCommit, {}};
            for (const PowerCutModel::Folder& state : model.crashStates())
                point.states.push_back(intern(state));
            figures.statesAtPoints += point.states.size();
            points_.push_back(std::move(point));
        }
        // The model must have followed the run: its folder is the one the game left.
        PowerCutModel::Folder left;
        for (const auto& entry : fs::directory_iterator(work_ + "/save")) {
            const std::string name = entry.path().filename().string();
            if (name == ".lock" || name == "analytics.jsonl") continue;  // neither is progress
            left[name] = readFile(entry.path().string());
        }
        if (left != model.live()) {
            figures.error =
                "the recorded calls do not account for the folder the run left: " + describe(left) +
                " against " + describe(model.live());
            return false;
        }
        figures.commits = commits;
        figures.points = points_.size();
        figures.distinctStates = states_.size();
        return true;
    }

    bool check(Figures& figures) {
        // The states are shared out among the jobs, each a driver that starts the game on its folders
        // one after the other.
        const size_t jobs = static_cast<size_t>(std::max(1, settings_.jobs));
        std::vector<std::string> outcomes(states_.size());
        std::vector<std::thread> workers;
        std::atomic<bool> failedToRun{false};
        for (size_t job = 0; job < jobs; ++job) {
            workers.emplace_back([&, job]() {
                const std::string list = work_ + "/list-" + std::to_string(job) + ".txt";
                const std::string out = work_ + "/outcomes-" + std::to_string(job) + ".txt";
                std::vector<size_t> mine;
                {
                    std::ofstream names(list);
                    for (size_t id = job; id < states_.size(); id += jobs) {
                        names << work_ << "/states/" << id << "\n";
                        mine.push_back(id);
                    }
                }
                ChildProcess child;
                if (!child.start({settings_.driver, "check-many", settings_.room, list, out}, out + ".stdout",
                                 out + ".stderr") ||
                    child.wait().code != 0) {
                    failedToRun = true;
                    return;
                }
                std::ifstream lines(out);
                for (std::string line; std::getline(lines, line);) {
                    const size_t space = line.find(' ');
                    const size_t index = std::strtoull(line.c_str(), nullptr, 10);
                    if (space != std::string::npos && index < mine.size())
                        outcomes[mine[index]] = line.substr(space + 1);
                }
            });
        }
        for (std::thread& worker : workers) worker.join();
        if (failedToRun) {
            figures.error = "a checking driver did not finish";
            return false;
        }

        std::vector<std::string> progress;
        for (size_t k = 0; k < references_.size(); ++k) {
            const std::string& outcome = outcomes[references_[k]];
            if (outcome.rfind("loaded ", 0) != 0) {
                figures.error =
                    "the folder as commit " + std::to_string(k) + " left it does not load: " + outcome;
                return false;
            }
            progress.push_back(outcome.substr(7));
        }
        std::set<std::pair<size_t, size_t>> failed;
        for (const CrashPoint& point : points_) {
            std::set<std::string> allowed{progress[point.commitsDone]};
            if (point.underWay && point.commitsDone + 1 < progress.size())
                allowed.insert(progress[point.commitsDone + 1]);
            for (const size_t id : point.states) {
                const std::string& outcome = outcomes[id];
                const bool ok = outcome.rfind("loaded ", 0) == 0 && allowed.count(outcome.substr(7));
                if (ok || !failed.insert({point.call, id}).second) continue;
                if (figures.firstFailures.size() < 5) {
                    std::string expected;
                    for (const std::string& p : allowed) expected += "\n      or " + p;
                    figures.firstFailures.push_back(
                        "cut after call " + std::to_string(point.call) + " (" + describe(calls_[point.call]) +
                        ", commit " + std::to_string(point.commitsDone + 1) +
                        (point.underWay ? " under way" : " not begun") + "), folder " +
                        describe(states_[id]) + ":\n    " + outcome + "\n    expected" + expected.substr(9));
                }
            }
        }
        figures.failures = failed.size();
        return true;
    }

    const Settings& settings_;
    std::optional<tk::SyncSite> skip_;
    std::string work_;
    std::vector<FsCallLog::Call> calls_;
    std::map<std::string, size_t> ids_;
    std::vector<PowerCutModel::Folder> states_;
    std::vector<size_t> references_;  // the state after each commit, the fresh folder first
    std::vector<CrashPoint> points_;
};

void print(const char* what, const Figures& figures) {
    if (!figures.error.empty()) {
        std::printf("%s: cannot be checked: %s\n", what, figures.error.c_str());
        return;
    }
    std::printf(
        "%s: %zu calls in %zu commits, %zu cut points, %zu states at them, %zu distinct states started, "
        "%zu failures (%.1f s)\n",
        what, figures.calls, figures.commits, figures.points, figures.statesAtPoints, figures.distinctStates,
        figures.failures, figures.seconds);
    for (const std::string& failure : figures.firstFailures) std::printf("  %s\n", failure.c_str());
}

int usage() {
    std::fprintf(stderr,
                 "usage: power_cut_check ROOM SCRIPT [--jobs J] [--driver PATH] [--work DIR] [--keep]\n"
                 "                       [--skip-sync SITE | --each-sync-removed [--only-exercised]]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return usage();
    Settings settings;
    settings.room = fs::absolute(argv[1]).string();
    settings.script = fs::absolute(argv[2]).string();
    for (int i = 3; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (!std::strcmp(argv[i], "--jobs") && hasValue) {
            settings.jobs = std::atoi(argv[++i]);
        } else if (!std::strcmp(argv[i], "--driver") && hasValue) {
            settings.driver = argv[++i];
        } else if (!std::strcmp(argv[i], "--work") && hasValue) {
            settings.work = argv[++i];
        } else if (!std::strcmp(argv[i], "--keep")) {
            settings.keep = true;
        } else if (!std::strcmp(argv[i], "--skip-sync") && hasValue) {
            tk::SyncSite site;
            if (!tk::syncSiteFromName(argv[++i], site)) return usage();
            settings.skip = site;
        } else if (!std::strcmp(argv[i], "--each-sync-removed")) {
            settings.eachSyncRemoved = true;
        } else if (!std::strcmp(argv[i], "--only-exercised")) {
            settings.onlyExercised = true;
        } else {
            return usage();
        }
    }
    if (settings.driver.empty())
        settings.driver = (fs::read_symlink("/proc/self/exe").parent_path() / "walkthrough_driver").string();
    if (settings.work.empty()) {
        std::string pattern = (fs::temp_directory_path() / "tamarku-power-cut-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return usage();
        settings.work = pattern;
    }
    settings.work = fs::absolute(settings.work).string();

    int status = 0;
    const Figures whole = Checker(settings, settings.skip, settings.work + "/as-built").run();
    const std::string name = settings.skip
                                 ? std::string("without the fsync ") + tk::syncSiteName(*settings.skip)
                                 : std::string("the walkthrough");
    print(name.c_str(), whole);
    if (!whole.error.empty() || whole.failures > 0) status = 1;
    if (settings.eachSyncRemoved) {
        const tk::SyncSite sites[] = {tk::SyncSite::WrittenFile,       tk::SyncSite::SetContents,
                                      tk::SyncSite::SetJournal,        tk::SyncSite::FolderAfterReplace,
                                      tk::SyncSite::FolderAfterRemove, tk::SyncSite::FolderWithSet,
                                      tk::SyncSite::FolderAfterSetChanges};
        for (const tk::SyncSite site : sites) {
            const Figures without =
                Checker(settings, site, settings.work + "/without-" + tk::syncSiteName(site)).run();
            const std::string title = std::string("without the fsync ") + tk::syncSiteName(site);
            print(title.c_str(), without);
            // Each fsync must be needed: the check has to fail without it. Leaving out one the walkthrough
            // never reaches changes no call.
            if (without.error.empty() && without.calls == whole.calls) {
                std::printf("  not reached: the walkthrough makes no such fsync\n");
                if (!settings.onlyExercised) status = 1;
            } else if (!without.error.empty() || without.failures == 0) {
                std::printf("  NOT SHOWN: the check passes without this fsync\n");
                status = 1;
            }
        }
    }
    if (!settings.keep) {
        std::error_code ignored;
        fs::remove_all(settings.work, ignored);
    } else {
        std::printf("states kept in %s\n", settings.work.c_str());
    }
    return status;
}
