/*
 * Runs the room solver on copies of small test rooms, some with a broken room laid over them, and
 * checks what it reports. Most tests read the structured result through Solve; others call the
 * command in this process and check its exit status, its text or the files it writes. Either way a
 * RoomFixture comes first and has to outlive the run, because it deletes its folder when it is
 * destroyed. The statuses expected here are 0 for a room that passes, 1 for a problem in the room
 * or a missed requirement, 2 for arguments or a folder that cannot be used, and 3 for a search cut
 * short by its state limit.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "PlayScript.h"
#include "RoomFixture.h"
#include "RoomSolver.h"
#include "SolveCommand.h"
#include "Walkthrough.h"

using roomkit::Severity;

namespace {

// Opens, models and solves a room in one go and keeps all the parts, so a test can still ask the
// solver for its explorer afterwards. The members are declared in the order they depend on each
// other: the solver is built from the room and the model, and reverse destruction takes it down
// before them.
struct Solve {
    explicit Solve(const RoomFixture& fixture, roomsolve::SolveOptions options = {}) {
        // The fixture must hold a room that opens, since the next lines dereference the pointer.
        // What is reported while opening goes to opened, apart from result.findings, so the tests
        // on findings do not count it.
        room = roomkit::Room::open(fixture.path(), opened);
        model = std::make_unique<roomkit::RoomModel>(*room);
        solver = std::make_unique<roomsolve::RoomSolver>(*room, *model, options);
        result = solver->solve();
    }
    // Used as the message of failed expectations, so that a failure shows what the solver reported
    // instead.
    std::string all() const {
        std::string out;
        for (const auto& d : result.findings.all()) out += d.str() + "\n";
        return out;
    }
    roomkit::Diagnostics opened;
    std::unique_ptr<roomkit::Room> room;
    std::unique_ptr<roomkit::RoomModel> model;
    std::unique_ptr<roomsolve::RoomSolver> solver;
    roomsolve::SolveResult result;
};

// Returns the exit status. The text is standard output followed by error output, whatever order
// the two were written in, and it replaces what the string held, so one string can serve several
// calls.
int solve(const std::vector<std::string>& args, std::string* text = nullptr) {
    std::ostringstream out, err;
    const int code = roomsolve::runSolve(args, out, err);
    if (text) *text = out.str() + err.str();
    return code;
}

// Each step ends with a newline, so a fragment searched for in the result can only match within
// one line.
std::string titles(const roomsolve::Walkthrough& walk) {
    std::string out;
    for (const std::string& line : walk.lines()) out += line + "\n";
    return out;
}

}  // namespace

TEST(Solve, TinyRoomEscapesThenFindsItsMystery) {
    RoomFixture fixture("tiny");
    const Solve s(fixture);
    EXPECT_EQ(s.result.findings.all().size(), 0u) << s.all();
    // A hard stop, because the walkthrough below is built from this path.
    ASSERT_TRUE(s.result.main.reachable);
    EXPECT_FALSE(s.result.main.limitHit);
    EXPECT_TRUE(s.result.main.deadEnds.empty());
    // The drawer, the switches, the door; the walk from back 4 to 5 is part of the switches' action.
    EXPECT_EQ(s.result.main.path.size(), 3u);
    ASSERT_TRUE(s.result.minigame.reachable);
    EXPECT_EQ(s.result.minigame.path.size(), 1u);

    const roomsolve::Walkthrough walk(s.solver->explorer(), s.result.main.start, s.result.main.path);
    const std::string steps = titles(walk);
    // Each fragment is searched for on its own, so this does not check the order of the steps.
    for (const char* expected : {"back 4: tap touch.plist: 4[1] -> flag 1, gets item 1 (item_key.png)",
                                 "back 4: arrow right", "sets the switches to 21", "-> flag 2",
                                 "tap touch.plist: 5[2] with item 1 (item_key.png) selected", "escaped"}) {
        EXPECT_NE(steps.find(expected), std::string::npos) << expected << "\n" << steps;
    }
}

TEST(Solve, EveryPlannedPuzzleKindLeadsOut) {
    RoomFixture fixture("widgets");
    const Solve s(fixture);
    EXPECT_EQ(s.result.findings.all().size(), 0u) << s.all();
    ASSERT_TRUE(s.result.main.reachable);
    EXPECT_TRUE(s.result.main.deadEnds.empty());
    const std::string steps =
        titles(roomsolve::Walkthrough(s.solver->explorer(), s.result.main.start, s.result.main.path));
    // The fragments also follow items from puzzle to puzzle: item 1 becomes item 2, which goes
    // into a slot, and item 3 becomes item 4, which comes with flag 10.
    for (const char* expected :
         {"enters 42 on the keypad", "sets the labels to CA", "slides the sliders to 12",
          "drags the piece into its goal", "turns it to angle 1",
          "item 1 (item_box.png) becomes item 2 (item_gem.png)", "puts item 2 (item_gem.png) in slot 1",
          "arranges the pieces as 312", "item 3 (item_lockbox.png) becomes item 4 (item_card.png), flag 10",
          "escaped"}) {
        EXPECT_NE(steps.find(expected), std::string::npos) << expected << "\n" << steps;
    }
}

TEST(Solve, BrokenRoomsAreReportedWhereTheProblemIs) {
    // One row is one finding, not one room: unreachable_escape has two rows because the same run
    // must give the error at the ending and a note at the place that needs the missing flag.
    struct Case {
        const char* room;
        Severity severity;
        const char* file;
        const char* path;
        const char* says;
    } cases[] = {
        {"unreachable_escape", Severity::Error, "back.plist", "50.customActionKey",
         "no way of play reaches the escape: the ending needs flags 37 and 38, and flags 37, 38 are never "
         "set"},
        {"unreachable_escape", Severity::Note, "touch.plist", "5[2]", "it needs flag 3, which is never set"},
        {"warp_to_nowhere", Severity::Error, "touch.plist", "5[2]",
         "the game fails here: moves to back 51, which is not in back.plist"},
        {"dead_end", Severity::Error, "touch.plist", "4[3]",
         "dead end: after back 4: tap touch.plist: 4[3] with item 1 (item_key.png) selected, the escape can "
         "no "
         "longer be reached (it uses up item 1 (item_key.png))"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        RoomFixture fixture("tiny", c.room);
        const Solve s(fixture);
        EXPECT_TRUE(s.result.findings.has(c.severity, c.file, c.path, c.says)) << s.all();
        // The row with the note expects 1 as well, because its room also carries the error of the
        // row before it.
        EXPECT_EQ(solve({"--quiet", fixture.path()}), 1);
    }
}

TEST(Solve, DeadEndKeepsTheWayIntoIt) {
    RoomFixture fixture("tiny", "dead_end");
    const Solve s(fixture);
    ASSERT_TRUE(s.result.main.reachable) << "the escape is still reachable while the key is kept";
    // The count is asserted before front() is called, which is undefined on an empty list.
    ASSERT_EQ(s.result.main.deadEnds.size(), 1u) << s.all();
    const roomsolve::DeadEnd& dead = s.result.main.deadEnds.front();
    EXPECT_EQ(dead.where.str(), "touch.plist: 4[3]");
    // Take the key, throw it away.
    EXPECT_EQ(dead.path.size(), 2u);
    EXPECT_GT(s.result.main.deadStates, 0u);
}

TEST(Solve, ScriptPlaysTheWayOutForTheDesktopProgram) {
    RoomFixture fixture("tiny");
    const std::string path = fixture.file("walkthrough.txt").string();
    std::string text;
    // The script is written into the fixture's folder, so it disappears together with the room.
    ASSERT_EQ(solve({fixture.path(), "--script", path}, &text), 0) << text;
    std::ifstream file(path);
    std::stringstream script;
    script << file.rdbuf();
    const playscript::Script parsed = playscript::parse(script.str());
    // The message is evaluated only when the assertion fails, which is just when error holds
    // something to dereference.
    ASSERT_FALSE(parsed.error) << parsed.error->line << ": " << parsed.error->message;
    std::vector<std::string> commands;
    for (const auto& c : parsed.commands) {
        // Settling and touches at the centre are left out, so their number and places may change
        // without failing the test.
        if (c.source != "settle" && c.source != "touch 0.5 0.5") commands.push_back(c.source);
    }
    // From the title's house ad to a new game; the drawer's key opens a close-up that is closed again;
    // the key is selected for the door.
    const std::vector<std::string> wanted = {
        "wait 3.5",           "expect scene title", "button NO",          "button START",
        "expect scene game",  "expect back 4",      "room 0.3550 0.2273", "popup 0.02 0.98",
        "expect flag 1",      "arrow right",        "expect back 5",      "room 0.1750 0.6682",
        "room 0.1750 0.6682", "room 0.3750 0.6682", "expect flag 2",      "item 0",
        "room 0.7500 0.3500", "expect flag 37",     "expect flag 38",     "expect scene clear"};
    // Whole lists are compared, so order and repeats count: the two taps at 0.1750 and the single
    // tap at 0.3750 match the 21 that the switches are set to.
    EXPECT_EQ(commands, wanted);
}

TEST(Solve, StateLimitAndArguments) {
    RoomFixture fixture("tiny");
    std::string text;
    // Two states are fewer than this room needs, so the search stops early and the status is 3,
    // not 0 or 1.
    EXPECT_EQ(solve({"--max-states", "2", fixture.path()}, &text), 3);
    EXPECT_NE(text.find("the search stopped at 2 states"), std::string::npos) << text;
    EXPECT_EQ(solve({"--help"}, &text), 0);
    EXPECT_NE(text.find("Exit status"), std::string::npos);
    EXPECT_EQ(solve({}), 2);
    // From here on the room is fine and the option's value is not; the last case has no options
    // but names a folder that does not exist. All of them give 2.
    EXPECT_EQ(solve({"--max-states", "many", fixture.path()}), 2);
    EXPECT_EQ(solve({"--language", "fr", fixture.path()}), 2);
    EXPECT_EQ(solve({fixture.file("nowhere").string()}), 2);
}

TEST(Solve, ShapeOfTheRoom) {
    // A row gives the number of puzzles, how many of them every escape needs, the flags along the
    // longest chain, and the flags of puzzles that can be solved before their clue. For example,
    // optional_puzzle has 1 puzzle and 0 required.
    struct Case {
        const char* room;
        const char* broken;
        size_t puzzles, required;
        std::vector<int> chain;
        std::vector<int> beforeClue;
    } cases[] = {
        // Labels, keypad, sliders and the drag open the box, whose gem goes into the order slots,
        // which give the lock-box whose labels give the door's card.
        {"widgets", "", 7, 7, {1, 6, 8, 10}, {}},
        {"tiny", "", 1, 1, {2}, {}},
        {"tiny", "optional_puzzle", 1, 0, {2}, {}},
        {"tiny", "clue_after_puzzle", 1, 1, {2}, {2}},
        {"tiny", "gated_on_clue", 1, 1, {2}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.broken);
        RoomFixture fixture(c.room, c.broken);
        const Solve s(fixture);
        // The shape is optional and is dereferenced on the next line, so a room without one has to
        // stop here.
        ASSERT_TRUE(s.result.shape) << s.all();
        const roomsolve::RoomShape& shape = *s.result.shape;
        EXPECT_EQ(shape.puzzles.size(), c.puzzles);
        EXPECT_EQ(shape.requiredCount(), c.required);
        ASSERT_EQ(shape.longestChain.size(), c.chain.size());
        // The chain starts at one of the four puzzles of the box; the rest is fixed.
        for (size_t i = 1; i < c.chain.size(); ++i) EXPECT_EQ(shape.longestChain[i], c.chain[i]) << i;
        std::vector<int> early;
        for (const auto& p : shape.puzzles) {
            if (p.beforeClue) early.push_back(p.flag);
        }
        EXPECT_EQ(early, c.beforeClue);
        // The warning must be there exactly when beforeClue is not empty, so the other rows also
        // prove that it is not given needlessly. Only clue_after_puzzle, with {2}, expects it.
        EXPECT_EQ(s.result.findings.has(Severity::Warning, "back.plist", "5.switchSprites.answer",
                                        "can be solved before its clue was seen"),
                  !c.beforeClue.empty())
            << s.all();
    }
}

TEST(Solve, FailUnderRequiredAndTheGraph) {
    RoomFixture optional("tiny", "optional_puzzle");
    std::string text;
    // 0 of 1 puzzles is 0 %, which is under 90 and fails. With a threshold of 0 the same room
    // passes, because 0 is not less than 0.
    EXPECT_EQ(solve({"--quiet", "--fail-under-required", "90", optional.path()}, &text), 1);
    EXPECT_NE(text.find("every escape needs only 0 of the 1 puzzles (0 %), less than 90 %"), std::string::npos)
        << text;
    EXPECT_EQ(solve({"--quiet", "--fail-under-required", "0", optional.path()}), 0);
    // Two values outside the range of a percentage, one that is no number, and one that only
    // begins like a number: the whole argument has to parse.
    for (const char* bad : {"150", "-1", "ninety", "9.0.1"}) {
        EXPECT_EQ(solve({"--fail-under-required", bad, optional.path()}), 2) << bad;
    }

    RoomFixture widgets("widgets");
    const std::string graph = widgets.file("puzzles.dot").string();
    ASSERT_EQ(solve({"--fail-under-required", "90", "--graph", graph, widgets.path()}, &text), 0) << text;
    EXPECT_NE(text.find("Every escape needs 7 of them (100 % required)"), std::string::npos) << text;
    EXPECT_NE(text.find("The longest chain of puzzles: flags "), std::string::npos) << text;
    std::ifstream file(graph);
    std::stringstream dot;
    dot << file.rdbuf();
    // The edge joins the last two flags of the longest chain that the shape test expects for this
    // room.
    EXPECT_NE(dot.str().find("f8 -> f10;"), std::string::npos) << dot.str();
    // This searches for the exact style text, so it has to change together with the style that the
    // graph is written in.
    EXPECT_EQ(dot.str().find("rounded,dashed"), std::string::npos) << "every puzzle is required";
}

TEST(Solve, StateLimitIsNeverACleanResult) {
    // Reading the poster or not doubles the states: the first escape is found halfway.
    RoomFixture fixture("tiny", "clue_after_puzzle");
    const Solve whole(fixture);
    // The unlimited run must have seen every state, or its count could not serve as the upper
    // bound below.
    ASSERT_FALSE(whole.result.main.limitHit);
    // Enough states to find the escape, too few to know that no dead end follows.
    const size_t escape = whole.solver->explorer().goals().front() + 1;
    // The first goal's index plus one is the number of states up to and including it: an index of
    // 8 gives a limit of 9. If that were the full count, the limited run would not be cut short.
    ASSERT_LT(escape, whole.result.main.states);
    const std::string limit = std::to_string(escape);
    std::string text;
    // The status is 3 even though an escape was found, and the text must not claim that there are
    // no dead ends.
    EXPECT_EQ(solve({"--max-states", limit, fixture.path()}, &text), 3);
    EXPECT_EQ(text.find("No dead end"), std::string::npos) << text;
    EXPECT_NE(text.find("The search stopped at its limit of " + limit + " states"), std::string::npos) << text;
}

TEST(Solve, WholeOutputOnSmallRoomsStaysTheSame) {
    // What the solver printed on these rooms before its states were kept as words and expanded by
    // several threads: the same states, paths, dead ends, hints and state limits.
    struct Case {
        const char* room;
        const char* broken;
        std::vector<std::string> options;
        const char* expected;
        int exit;
    } cases[] = {
        {"tiny", "dead_end", {}, "tiny-dead_end", 1},
        {"tiny", "gated_on_clue", {}, "tiny-gated_on_clue", 0},
        {"widgets", "", {"--minigame-steps"}, "widgets-minigame-steps", 0},
        {"tiny", "clue_after_puzzle", {"--max-states", "7"}, "tiny-clue_after_puzzle-limit", 3},
        {"tiny", "clue_after_puzzle", {"--max-states", "9"}, "tiny-clue_after_puzzle-escape-limit", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        RoomFixture fixture(c.room, c.broken);
        // Options go before the room's path, as in the other calls.
        std::vector<std::string> args = c.options;
        args.push_back(fixture.path());
        std::string text;
        EXPECT_EQ(solve(args, &text), c.exit);
        // Each fixture has a folder name of its own, so the path is replaced before comparing. The
        // loop ends because ROOM does not contain the path.
        for (size_t at; (at = text.find(fixture.path())) != std::string::npos;) text.replace(at, fixture.path().size(), "ROOM");
        // An expected file that cannot be opened reads as empty, so the case fails as soon as the
        // command prints anything.
        std::ifstream file(std::string(TAMARKU_TEST_DATA) + "/tools/expected/" + c.expected + ".txt");
        std::stringstream expected;
        expected << file.rdbuf();
        EXPECT_EQ(text, expected.str());
    }
}
