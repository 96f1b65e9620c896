#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Explorer.h"
#include "Room.h"
#include "RoomModel.h"
#include "RoomRules.h"
#include "RoomShape.h"

namespace roomsolve {

struct SolveOptions {
    size_t maxStates = 400000;
    std::string language = "en";
    // An error when every escape needs less than this percentage of the puzzles; negative: none.
    double failUnderRequired = -1;
};

// A path into a dead end: the last action before it, how the player got there, and how many states
// lie behind it.
struct DeadEnd {
    std::string action;
    roomkit::Location where;
    std::vector<std::string> effects;
    size_t depth = 0;
    size_t states = 0;
    std::vector<roomkit::PlayerAction> path;  // up to and including the fatal action
};

// What the search found about one part of play (the way to the escape, or the minigame after it).
struct PhaseResult {
    bool explored = false;
    size_t states = 0;
    size_t depth = 0;  // the most actions of any explored state
    bool limitHit = false;
    bool reachable = false;
    roomkit::ProgressState start;
    std::vector<roomkit::PlayerAction> path;  // a shortest way to the goal
    std::vector<DeadEnd> deadEnds;            // grouped by the action that leads into them
    size_t deadStates = 0;
};

struct SolveResult {
    PhaseResult main;
    PhaseResult minigame;
    bool hasMinigame = false;
    // Measured when the whole way to the escape was explored and the escape found.
    std::optional<RoomShape> shape;
    roomkit::Diagnostics findings;
};

// Explores a room's rules from a new game: is the escape reachable, how at the shortest, which
// actions lead into dead ends, is the minigame reachable after the escape, and does every hint point
// at a step that can be taken where it is shown.
class RoomSolver {
public:
    RoomSolver(const roomkit::Room& room, const roomkit::RoomModel& model, SolveOptions options);

    SolveResult solve();
    const roomkit::RoomRules& rules() const { return rules_; }
    const roomkit::Explorer& explorer() const { return *mainExplorer_; }

private:
    void explorePhase(roomkit::Explorer& explorer, PhaseResult& phase, const roomkit::ProgressState& start,
                      bool (*isGoal)(const roomkit::ProgressState&), const char* goalName, bool wholeGraph,
                      SolveResult& result);
    void findDeadEnds(const roomkit::Explorer& explorer, PhaseResult& phase);
    // Says which flags the goal needs that no explored state has, and what would set them.
    void explainUnreachable(const roomkit::Explorer& explorer, bool minigame, SolveResult& result);
    void measureShape(SolveResult& result);
    void checkHints(const roomkit::Explorer& explorer, const char* phaseName, SolveResult& result);
    void reportFaults(const roomkit::Explorer& explorer, SolveResult& result);
    // The flag whose hint a node shows; `hintedIDs` are the positive flags with a record, in order.
    int hintIndex(const roomkit::Explorer& explorer, uint32_t node, const std::vector<int>& hintedIDs) const;

    const roomkit::RoomModel& model_;
    SolveOptions options_;
    roomkit::RoomRules rules_;
    std::unique_ptr<roomkit::Explorer> mainExplorer_, minigameExplorer_;
};

}  // namespace roomsolve
