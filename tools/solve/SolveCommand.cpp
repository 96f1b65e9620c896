/*
 * Runs the solver from the command line and prints what it found. runSolve() reads the options,
 * opens the room, lets a RoomSolver search it, and then prints the counts, the ways to the goals
 * and the shape of the puzzles before it writes the graph and the script. The findings come last,
 * and the exit status is taken from them and from the state limits. The helpers above it only
 * format text from finished results, so solve() has to run before any of them is used.
 */
#include "SolveCommand.h"

#include <cstdio>
#include <fstream>

#include "CommandLine.h"
#include "Room.h"
#include "RoomModel.h"
#include "RoomSolver.h"
#include "SourceLocator.h"
#include "Walkthrough.h"

namespace roomsolve {

namespace {

// A raw string, so its line breaks and indentation are printed as they stand here. The defaults it
// names, 400000 states and en, are set in SolveOptions and runSolve() and have to be changed in
// both places.
const char* kHelp = R"(Usage: tamarku-solve [OPTION]... ROOM

Explores the rules of the room in ROOM (the folder with back.plist, touch.plist, ... or the asset
folder that holds them in res/) from a new game: back 4, nothing set. Every progress state that play
can reach is visited breadth first: the flags, the items with the selected one and the open close-up,
the temporary and other flags that some condition reads, the widget states, the mysteries found and
the current back. A player action is a tap on the view or the close-up, an arrow, a tap on an item
box, or the solution of one puzzle widget (keypad code, switches, labels, sliders, order slots, a
drag), which counts as one action.

It reports:
  - whether the escape is reachable (the ending of a "clear" back with flags 37 and 38 set), and the
    shortest sequence of actions that reaches it;
  - dead ends: actions after which the escape can no longer be reached, with where they are;
  - whether all mysteries of the minigame can be found after the escape;
  - hints that are shown where the step they point at cannot be taken yet (a hint belongs to the
    first flag of flag.plist that is not set);
  - places where the content would make the game fail (a warp to a missing back, ...);
  - the shape of the room: its puzzles (widget answers, keypad codes, the draggable piece, close-up
    changes and combines, each named by the flag it sets), whether every escape needs each, the share
    of the puzzles that every escape needs and that the shortest escape solves, the longest chain of
    puzzles that need each other, and the puzzles that can be solved before their clue was seen. A
    puzzle's clue is declared in its flag's record of flag.plist as "clueFlagIDs": the flags that
    tell that the clue was seen (the game ignores the key); the puzzle can be solved before its clue
    when some play sets its flag while none of these is set.
Findings read "FILE:LINE:COLUMN: severity: key.path: problem".

Options:
  --max-states N     stop exploring after N progress states (default 400000); reported when hit
  --script FILE      write the way to the escape as a play script for the desktop program's --script
  --language LANG    ja, en, zh or ko: whose message pages the script taps through (default en)
  --minigame-steps   list the steps of the minigame too
  --fail-under-required PCT
                     an error when every escape needs less than PCT percent of the puzzles
  --graph FILE       write the puzzles and what each needs as a Graphviz dot graph
  --quiet            print only the findings and the counts
  -h, --help         this text
  --version          the version

Exit status: 0 no errors, 1 errors found, 2 bad arguments or no room, 3 no errors, but the state
limit was hit, so the search cannot tell that there is no dead end (or no way out).
)";

// Adds an "s" for every number but 1, so 0 gives "0 actions". "mystery" is the one word with its
// own plural; another irregular word would need a case here.
std::string count(size_t n, const std::string& word) {
    if (n == 1) return "1 " + word;
    if (word == "mystery") return std::to_string(n) + " mysteries";
    return std::to_string(n) + " " + word + "s";
}

// Rounds to a whole percentage for display only: 66.7 becomes "67 %".
std::string percent(double share) {
    char text[16];
    std::snprintf(text, sizeof text, "%.0f %%", share);
    return text;
}

// Flags 3 and 7 with the joint " -> " give "3 -> 7". An empty list gives an empty string, so
// callers that put words around it test for that first where it matters.
std::string flagList(const std::vector<int>& flags, const char* joint) {
    std::string out;
    for (int f : flags) out += (out.empty() ? "" : joint) + std::to_string(f);
    return out;
}

void printShape(std::ostream& out, const RoomShape& shape, bool quiet) {
    const size_t n = shape.puzzles.size();
    // Has to return before the summary of the clues: with no puzzles, the test for "no puzzle
    // declares its clue" would compare 0 with 0 and hold.
    if (n == 0) {
        out << "The room has no puzzles (widget answers, keypad codes, drags or close-up changes).\n";
        return;
    }
    out << "Puzzles: " << n << ". Every escape needs " << shape.requiredCount() << " of them ("
        << percent(shape.requiredShare()) << " required); the shortest escape solves " << shape.shortestCount()
        << " (" << percent(shape.shortestShare()) << ")" << (quiet ? ".\n" : ":\n");
    std::vector<int> early, undeclared;
    for (const Puzzle& p : shape.puzzles) {
        if (p.beforeClue) early.push_back(p.flag);
        if (!p.declaresClue) undeclared.push_back(p.flag);
        // Stands after the two lists are filled, since the summary at the end needs them in quiet
        // mode too.
        if (quiet) continue;
        out << "  " << p.name() << ", " << p.where.str() << ": "
            << (!p.reachable ? "never solved" : p.required ? "required" : "optional");
        if (p.declaresClue) out << ", clue flags " << flagList(p.clueFlags, ", ");
        if (p.beforeClue) out << ", solvable before its clue";
        if (!p.needs.empty()) out << ", needs flags " << flagList(p.needs, ", ");
        out << "\n";
    }
    out << "The longest chain of puzzles: flags " << flagList(shape.longestChain, " -> ") << " ("
        << shape.longestChain.size() << (shape.longestChain.size() == 1 ? " puzzle).\n" : " puzzles).\n");
    // Tested first, because a room that declares no clues may have no early puzzles either, and
    // "No puzzle can be solved before its clue" would then sound like a result. If only some
    // puzzles declare none, that sentence is printed with their flags in brackets.
    if (undeclared.size() == n) {
        out << "No puzzle declares its clue (\"clueFlagIDs\" in flag.plist).\n";
    } else if (early.empty()) {
        out << "No puzzle can be solved before its clue";
        if (!undeclared.empty()) out << " (flags " << flagList(undeclared, ", ") << " declare none)";
        out << ".\n";
    } else {
        out << early.size() << (early.size() == 1 ? " puzzle" : " puzzles")
            << " can be solved before their clue: flags " << flagList(early, ", ") << ".\n";
    }
}

void printSteps(std::ostream& out, const Walkthrough& walk) {
    for (const std::string& line : walk.lines()) out << "  " << line << "\n";
}

}  // namespace

int runSolve(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    SolveOptions options;
    // The language is read into a string of its own, since the name given on the command line is
    // turned into the content language only after parsing.
    std::string folder, scriptPath, graphPath, language = "en";
    bool quiet = false, minigameSteps = false;
    cli::CommandLine line("tamarku-solve", kHelp);
    line.app().add_option("--max-states", options.maxStates)->check(cli::numberFrom(1, 999999999, "a positive number"));
    line.app().add_option("--script", scriptPath);
    // Only 0 to 100 is accepted, so the default of -1 can only mean that the option was not given.
    // A given 0 still asks for the share to be measured, and makes it an error if it cannot be.
    line.app()
        .add_option("--fail-under-required", options.failUnderRequired)
        ->check(cli::numberFrom(0, 100, "a percentage from 0 to 100"));
    line.app().add_option("--graph", graphPath);
    line.app().add_option("--language", language)->check(cli::languageName());
    line.app().add_flag("--minigame-steps", minigameSteps);
    line.app().add_flag("--quiet", quiet);
    line.app().add_option("room", folder);
    // A value here is the exit status to end with at once, before any room is opened.
    if (auto exit = line.parse(args, out, err)) return *exit;
    // The room is registered as a plain option of the parser, so a missing one is caught here with
    // its own message.
    if (folder.empty()) return line.usageError("no ROOM given (usage: tamarku-solve [OPTION]... ROOM)", err);
    options.language = cli::contentLanguage(language);
    roomkit::Diagnostics opening;
    std::unique_ptr<roomkit::Room> room = roomkit::Room::open(folder, opening);
    if (!room) {
        return line.usageError("\"" + folder + "\" is no folder", err);
    }
    // RoomSolver keeps a reference to the model, so the model must be created before the solver
    // and live at least as long.
    const roomkit::RoomModel model(*room);
    RoomSolver solver(*room, model, options);
    SolveResult result = solver.solve();
    // Errors from opening the room are added after the solver's own findings and count for the
    // exit status. Diagnostics of lower severity from opening are dropped.
    for (const roomkit::Diagnostic& d : opening.all()) {
        if (d.severity == roomkit::Severity::Error) result.findings.add(d);
    }

    out << "tamarku-solve: " << room->folder() << "\n";
    // Built even when there is no way to the escape; the path is then empty, and each use below
    // first checks that the escape is reachable.
    const Walkthrough escape(solver.explorer(), result.main.start, result.main.path);
    // False when the solver returned before its search, as it does for a room without the start
    // back. Then only the finding tells what is wrong.
    if (result.main.explored) {
        out << "Explored " << result.main.states << " progress states before the escape"
            << (result.main.limitHit ? " (the limit was hit)" : "") << ".\n";
        if (result.main.reachable) {
            out << "The escape is reachable in " << count(result.main.path.size(), "action");
            // The walkthrough can have more steps than the path has actions. A path of 12 actions
            // with 17 steps adds "(17 steps with the walks between views)"; equal numbers add
            // nothing.
            if (escape.steps().size() > result.main.path.size()) {
                out << " (" << escape.steps().size() << " steps with the walks between views)";
            }
            out << (quiet ? ".\n" : ":\n");
            if (!quiet) printSteps(out, escape);
            // Has to come before the test for an empty list: after a search that was cut short, no
            // dead ends found does not mean that there are none.
            if (result.main.limitHit) {
                out << "The search stopped at its limit of " << options.maxStates << " states, "
                    << count(result.main.depth, "action") << " deep"
                    << ": whether there are dead ends is not known.\n";
            } else if (result.main.deadEnds.empty()) {
                out << "No dead end before the escape.\n";
            } else {
                // The first number counts states and the second the groups of equal action titles,
                // so 40 states may come from 2 kinds of action. Each kind is one of the errors
                // listed at the end.
                out << result.main.deadStates << " progress states are dead ends, reached by "
                    << result.main.deadEnds.size() << " kinds of action (see below).\n";
            }
        } else if (result.main.limitHit) {
            out << "No way to the escape among the states explored.\n";
        } else {
            out << "The escape is not reachable.\n";
        }
    }
    // There is no shape if the escape was not found or the limit was hit.
    if (result.shape) printShape(out, *result.shape, quiet);
    if (result.minigame.explored) {
        out << "Explored " << result.minigame.states << " progress states in the minigame.\n";
        if (result.minigame.reachable) {
            out << "The minigame's " << count(static_cast<size_t>(model.minigame().mysteryCount), "mystery")
                << " can all be found after the escape, in " << count(result.minigame.path.size(), "action")
                << (minigameSteps && !quiet ? ":\n" : ".\n");
            if (minigameSteps && !quiet) {
                printSteps(out, Walkthrough(solver.explorer(), result.minigame.start, result.minigame.path));
            }
        } else {
            out << "The minigame cannot be completed after the escape.\n";
        }
    } else if (!result.hasMinigame) {
        // Printed only if the room really has none. A minigame that was not searched because the
        // escape is not reachable is passed over here.
        out << "The room has no minigame (minigame.plist names no mysteries).\n";
    }

    if (!graphPath.empty()) {
        // A graph that cannot be made for lack of a shape is only mentioned on err; the run goes
        // on, and its exit status still depends on the findings.
        if (!result.shape) {
            err << "tamarku-solve: no graph written: the shape of the room was not measured\n";
        } else {
            std::ofstream file(graphPath);
            file << result.shape->dot("The puzzles and what each needs (dashed: an escape can skip it; red: "
                                      "it can be solved before its clue)");
            if (!file) {
                err << "tamarku-solve: cannot write " << graphPath << "\n";
                // Ends the run before the findings are printed, with the same status as bad
                // arguments.
                return kSolveUsage;
            }
            out << "Wrote the puzzle graph " << graphPath << ".\n";
        }
    }
    if (!scriptPath.empty()) {
        // As with the graph, having no escape to write down does not change the exit status by
        // itself.
        if (!result.main.reachable) {
            err << "tamarku-solve: no script written: the escape is not reachable\n";
        } else {
            std::ofstream file(scriptPath);
            file << escape.script(true, "The shortest way to the escape of " + room->folder());
            if (!file) {
                err << "tamarku-solve: cannot write " << scriptPath << "\n";
                return kSolveUsage;
            }
            out << "Wrote the play script " << scriptPath << ".\n";
        }
    }

    if (!result.findings.all().empty()) out << "\n";
    // Notes explain the findings before them and are not counted.
    roomkit::SourceLocator locator(*room);
    // Prints the findings in the order they were added, so that each note stays below the error it
    // explains.
    for (const roomkit::Diagnostic& d : result.findings.all()) out << locator.line(d) << "\n";
    const size_t errors = result.findings.errors(), warnings = result.findings.warnings();
    out << errors << (errors == 1 ? " error, " : " errors, ") << warnings
        << (warnings == 1 ? " warning\n" : " warnings\n");
    // Errors outweigh the limit: a search that was cut short but found an error reports the error.
    // With no errors, a limit hit in either phase gives kSolveInconclusive, and warnings alone do
    // not change the status.
    if (errors > 0) return kSolveProblems;
    return result.main.limitHit || result.minigame.limitHit ? kSolveInconclusive : kSolveClean;
}

}  // namespace roomsolve
