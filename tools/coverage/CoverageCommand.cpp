/*
 * Compares what runs reached with what a room holds and prints the difference. runCoverage merges
 * the lines of the coverage files into one set, lets coverageTargets list the room's targets, and
 * matches the two by their whole line of text. The counts and misses are gathered by kind first
 * and printed afterwards in the fixed order of kCoverageKinds. Bad arguments or an unreadable file
 * end the run before any of the report is written.
 */
#include "CoverageCommand.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "CommandLine.h"
#include "CoverageFile.h"
#include "CoverageTarget.h"
#include "Room.h"
#include "RoomModel.h"
#include "SourceLocator.h"

namespace roomcoverage {

namespace {

// --help prints this text as it stands, so the options and exit codes named here must be kept in
// step with runCoverage and CoverageExit.
const char* kHelp = R"help(Usage: tamarku-coverage [OPTION]... ROOM FILE...

Lists what a set of headless runs never reached in the room in ROOM (the folder with back.plist,
touch.plist, ... or the asset folder that holds them in res/). Each FILE is a coverage file written by
  tamarku --headless --script SCRIPT --resources ROOM --coverage FILE
(a run adds to the file it is given, so one file can hold several scripts). The room has:

  touch areas   every record of touch.plist ("area 5[2]": back 5, record 2), reached when a tap is
                accepted by it
  messages      every "showMessage" and "showMessage_disable" of touch.plist and every
                "showMessage" of a close-up tap in item.plist, reached when it is shown
  animations    every entry of animation.plist, reached when it plays
  item angles   every item's close-up picture ("angle 3 0") and each of its "angles" images
                ("angle 3 1" is the first), reached when the close-up shows it
  combines      every close-up change that takes a selected item ("combine 3+1->4": item 1 used on
                the close-up of item 3 gives item 4), reached when it happens
  mysteries     every mystery of minigame.plist, reached when it is found

For each kind the summary counts what was reached, then prints each thing never reached as
"FILE:LINE:COLUMN: key.path: never reached (ENTRY)", ENTRY being its line of a coverage file; the last
line counts everything.

Options:
  --fail-under PCT   exit with 1 when less than PCT percent of everything was reached
  -h, --help         this text
  --version          the version

Exit status: 0 the report was printed, 1 below --fail-under, 2 bad arguments, no room or a file that
cannot be read.
)help";

// Nothing to reach counts as 100 %. The text is rounded to one decimal, so 1 of 3 gives "33.3 %"
// and 2999 of 3000 gives "100.0 %" with one still missing.
std::string percent(size_t reached, size_t all) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f %%", all == 0 ? 100.0 : 100.0 * reached / all);
    return text;
}

}  // namespace

int runCoverage(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    std::string folder;
    std::vector<std::string> files;
    // A negative value means that no limit was asked for; the check below lets only 0 to 100
    // through from the command line.
    double failUnder = -1.0;
    cli::CommandLine line("tamarku-coverage", kHelp);
    line.app().add_option("--fail-under", failUnder)->check(cli::numberFrom(0, 100, "a percentage"));
    // Positional arguments fill in the order they are added: the first word is the room, the rest
    // are files.
    line.app().add_option("room", folder);
    line.app().add_option("files", files);
    // A value here means that the help, the version or an error has already been printed.
    if (auto exit = line.parse(args, out, err)) return *exit;
    // CLI11 is not told that these are required, so their absence is found here.
    if (folder.empty() || files.empty())
        return line.usageError("a ROOM and at least one FILE are needed (usage: tamarku-coverage [OPTION]... ROOM FILE...)", err);
    // One set for all files: a thing counts as reached when any of the runs reached it, however
    // often.
    std::set<std::string> reached;
    for (const std::string& file : files) {
        std::string why;
        if (!CoverageFile::read(file, reached, why)) {
            err << "tamarku-coverage: " << file << ": " << why << "\n";
            return kCoverageUsage;
        }
    }
    roomkit::Diagnostics problems;
    std::unique_ptr<roomkit::Room> room = roomkit::Room::open(folder, problems);
    if (!room) {
        return line.usageError("\"" + folder + "\" is no folder", err);
    }
    const roomkit::RoomModel model(*room);

    struct KindReport {
        size_t reached = 0, all = 0;
        // These point into targets, which is const and outlives the reports, so they stay valid
        // until printed.
        std::vector<const CoverageTarget*> missed;
    };
    std::map<CoverageKind, KindReport> reports;
    std::set<std::string> known;
    const std::vector<CoverageTarget> targets = coverageTargets(model);
    for (const CoverageTarget& target : targets) {
        // Targets with the same line cannot be told apart in a coverage file, so only the first is
        // counted and can be listed as missed.
        if (!known.insert(target.line).second) continue;
        KindReport& report = reports[target.kind];
        ++report.all;
        if (reached.count(target.line)) {
            ++report.reached;
        } else {
            report.missed.push_back(&target);
        }
    }
    roomkit::SourceLocator locator(*room);
    size_t totalHit = 0, total = 0;
    for (CoverageKind kind : kCoverageKinds) {
        // The lookup creates an empty report for a kind the room does not have, which prints as "0
        // of 0 reached (100.0 %)".
        const KindReport& report = reports[kind];
        totalHit += report.reached;
        total += report.all;
        out << kindPlural(kind) << ": " << report.reached << " of " << report.all << " reached ("
            << percent(report.reached, report.all) << ")\n";
        for (const CoverageTarget* target : report.missed) {
            out << locator.where(target->where) << ": ";
            if (!target->where.path.empty()) out << target->where.path << ": ";
            out << "never reached (" << target->line << ")\n";
        }
    }
    size_t strangers = 0;
    // Reached lines that match no target are left out of the totals and do not change the exit
    // code; they only lead to the notice below.
    for (const std::string& line : reached) strangers += known.count(line) ? 0 : 1;
    if (strangers > 0)
        out << "tamarku-coverage: " << strangers
            << " reached line(s) name nothing this room has (a run of another room, or content changed "
               "since)\n";
    out << "tamarku-coverage: " << room->folder() << ": " << totalHit << " of " << total << " reached ("
        << percent(totalHit, total) << ") by " << files.size()
        << (files.size() == 1 ? " file\n" : " files\n");
    // Compares the unrounded share: 1999 of 2500 is 79.96, printed as "80.0 %", yet below a limit
    // of 80. Exactly the limit passes, and a room with nothing to reach counts as 100.
    if (failUnder >= 0 && (total == 0 ? 100.0 : 100.0 * totalHit / total) < failUnder) {
        out << "tamarku-coverage: below " << failUnder << " %\n";
        return kCoverageBelow;
    }
    return kCoverageReport;
}

}  // namespace roomcoverage
