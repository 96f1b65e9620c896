#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ProgressState.h"
#include "RoomRules.h"
#include "StepReport.h"
#include "TapRegions.h"
#include "WidgetPlanner.h"

namespace roomkit {

// One move of the player in the search: a tap (with the item that is selected for it), a planned
// puzzle solution, an arrow, opening or closing a close-up. Selecting an item is part of the tap
// that uses it, so the selection is never a state of its own.
struct PlayerAction {
    enum class Kind : uint8_t { RoomTap, Plan, Arrow, OpenCloseUp, PopupTap, Close };
    Kind kind = Kind::RoomTap;
    int value = 0;  // region or arrow index, plan kind, or item ID
    int item = 0;   // the item selected for a tap, 0 for none
    int back = 0;   // the view it happens in, walked to first; 0: where the player is, as things are
};

// A command of a play script and the message pages it brings up.
struct ScriptLine {
    std::string command;
    int pages = 0;
};

// What an action did, told for people and for the play script.
struct PerformedAction {
    std::string title;
    StepReport report;  // the last step's outcome, with the effects of all steps
    std::vector<ScriptLine> script;
    // The moves that walked to the action's view first, each told and scripted on its own.
    std::vector<PerformedAction> walk;
};

// A move between views that changes nothing else: an arrow that sets no temporary flag, or a tap on
// an area that only warps and that no other area covers.
struct WalkMove {
    int from = 0, to = 0;
    bool arrow = true;
    int index = 0;  // the arrow, or the tap region of `from`
};

// Explores every progress state that play can reach from a start state, breadth first, so the first
// path found to any state is a shortest one. The graph it keeps answers which states can still reach
// a goal (the escape, the end of the minigame).
class Explorer {
public:
    explicit Explorer(const RoomRules& rules);

    // The action applied to a state (walking to its view first), or nothing when it is not possible
    // or changes nothing.
    std::optional<std::pair<ProgressState, PerformedAction>> perform(const ProgressState& s,
                                                                     const PlayerAction& action) const;
    struct Successor {
        PlayerAction action;
        ProgressState state;
        PerformedAction done;
        uint64_t key = 0;  // nodeKey(state)
    };
    // Every action possible in `s` with what it leads to, in the views the player can walk to.
    // Without `describe` the actions are neither told nor scripted, which is much faster.
    std::vector<Successor> successors(const ProgressState& s, bool describe = true) const;
    // The key under which the search keeps a state: the views one can walk between count as one.
    uint64_t nodeKey(const ProgressState& s) const;
    // The views one can walk between freely, as groups (each named by its smallest back).
    const std::map<int, std::vector<int>>& walkGroups() const { return members_; }

    struct Node {
        ProgressState state;
        uint32_t parent = 0;
        PlayerAction action;
        uint32_t depth = 0;
        bool expanded = false;
    };
    // A place where the content would make the game fail, first met at `node` by `action`.
    struct Fault {
        uint32_t node;
        PlayerAction action;
        std::string reason;
        Location where;
    };

    // Explores from `start` until every reachable state is known or `limit` states are; with
    // `stopAtGoal`, as soon as a goal is found.
    void explore(const ProgressState& start, size_t limit, bool (*isGoal)(const ProgressState&),
                 bool stopAtGoal = false);
    bool stoppedAtGoal() const { return stoppedAtGoal_; }

    const std::vector<Node>& nodes() const { return nodes_; }
    const std::vector<uint32_t>& goals() const { return goals_; }
    const std::vector<Fault>& faults() const { return faults_; }
    bool limitHit() const { return limitHit_; }
    // Successors and predecessors of a node in the explored graph.
    const std::vector<uint32_t>& next(uint32_t node) const { return next_[node]; }
    const std::vector<uint32_t>& previous(uint32_t node) const { return previous_[node]; }
    // The actions from the start to `node`.
    std::vector<PlayerAction> pathTo(uint32_t node) const;
    // Which nodes can still reach a goal; nodes left unexplored at the limit count as able to.
    std::vector<bool> canReachGoal() const;

    const RoomRules& rules() const { return rules_; }
    const std::map<int, std::vector<TapRegion>>& roomRegions() const { return roomRegions_; }
    const std::map<int, std::vector<TapRegion>>& popupRegions() const { return popupRegions_; }

private:
    std::vector<PlayerAction> actions(const ProgressState& s, const std::vector<WidgetPlan>& plans) const;
    std::optional<std::pair<ProgressState, PerformedAction>> performHere(const ProgressState& s,
                                                                         const PlayerAction& action,
                                                                         const std::vector<WidgetPlan>* plans,
                                                                         bool describe = true) const;
    void findWalkMoves();
    bool canWalk(const ProgressState& s) const;
    std::vector<WalkMove> route(int from, int to) const;
    // Walks to `to`; the moves are told in `done` when given.
    ProgressState walk(const ProgressState& s, int to, PerformedAction* done) const;

    // Changes the selection to `item` with the item-box taps that do it; false when it cannot.
    bool select(ProgressState& t, int item, PerformedAction& done) const;
    // Closes the close-up of an item that has nothing to tap, as a player would at once.
    void closeIdleCloseUp(ProgressState& t, PerformedAction& done) const;

    // Per back (or item), whether the item selected for a tap on a region can change what it does.
    std::map<int, std::vector<bool>> roomRegionReadsItem_;
    // Per back, whether a tap on a region can change nothing (messages, sounds, animations only).
    std::map<int, std::vector<bool>> roomRegionInert_;
    std::map<int, std::vector<WalkMove>> walkMoves_;
    std::map<int, int> group_;
    std::map<int, std::vector<int>> members_;

    const RoomRules& rules_;
    std::map<int, std::vector<TapRegion>> roomRegions_;
    std::map<int, std::vector<TapRegion>> popupRegions_;
    std::unique_ptr<WidgetPlanner> planner_;

    std::vector<Node> nodes_;
    std::vector<std::vector<uint32_t>> next_, previous_;
    std::vector<uint32_t> goals_;
    std::vector<Fault> faults_;
    bool limitHit_ = false;
    bool stoppedAtGoal_ = false;
};

}  // namespace roomkit
