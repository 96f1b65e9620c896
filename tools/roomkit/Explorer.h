#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "IdIndex.h"
#include "ProgressState.h"
#include "RoomRules.h"
#include "StateStore.h"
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
// a goal (the escape, the end of the minigame). The states are kept as words (StateStore) and made
// again on demand; their flags can be read without that.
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
    };
    // Every action possible in `s` with what it leads to, in the views the player can walk to, each
    // told and scripted.
    std::vector<Successor> successors(const ProgressState& s) const;
    // The key under which the search keeps a state: the views one can walk between count as one.
    KeyWords nodeKey(const ProgressState& s) const {
        KeyWords out;
        writeNodeKey(s, out);
        return out;
    }
    // The views one can walk between freely, as groups (each named by its smallest back).
    const std::map<int, std::vector<int>>& walkGroups() const { return members_; }

    struct Node {
        uint32_t parent = 0;
        uint32_t depth = 0;
        PlayerAction action;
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
    // The state of a node, made again from its words.
    ProgressState state(uint32_t node) const { return store_.state(node); }
    bool hasFlag(uint32_t node, int id) const {
        if (id > 0 && id < FlagSet::kBits) {
            const size_t w = static_cast<size_t>(id) / 64;
            return w < flagWidth_ && (flagBits_[node * flagWidth_ + w] >> (id % 64) & 1u);
        }
        return ProgressState::keyHasFlag(store_.key(node), id);
    }
    FlagSet flags(uint32_t node) const { return ProgressState::keyFlags(store_.key(node)); }
    Phase phase(uint32_t node) const { return ProgressState::keyPhase(store_.key(node)); }
    // Whether node `after` has a flag of `among` that node `before` lacks, other than `except`.
    bool gainsAnyOf(uint32_t before, uint32_t after, const FlagSet& among, int except) const;
    // The flags below FlagSet::kBits of every node as flagWidth() words of 64 bits: word w holds
    // flags 64 w to 64 w + 63 (the flags of words past the width are set in no node).
    size_t flagWidth() const { return flagWidth_; }
    uint64_t flagWord(uint32_t node, size_t w) const { return flagBits_[node * flagWidth_ + w]; }
    // Calls f(id) for every flag that node `after` has and node `before` lacks.
    template <class F>
    void forEachGained(uint32_t before, uint32_t after, F f) const {
        if (otherFlags_) {
            const FlagSet had = flags(before);
            flags(after).forEach([&](int id) {
                if (!had.has(id)) f(id);
            });
            return;
        }
        for (size_t w = 0; w < flagWidth_; ++w) {
            for (uint64_t bits = flagBits_[after * flagWidth_ + w] & ~flagBits_[before * flagWidth_ + w];
                 bits != 0; bits &= bits - 1)
                f(static_cast<int>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits))));
        }
    }
    const std::vector<uint32_t>& goals() const { return goals_; }
    const std::vector<Fault>& faults() const { return faults_; }
    bool limitHit() const { return limitHit_; }
    // Successors and predecessors of a node in the explored graph.
    std::span<const uint32_t> next(uint32_t node) const {
        return {nextEdges_.data() + nextStart_[node], nextEdges_.data() + nextStart_[node + 1]};
    }
    std::span<const uint32_t> previous(uint32_t node) const {
        return {previousEdges_.data() + previousStart_[node],
                previousEdges_.data() + previousStart_[node + 1]};
    }
    // The actions from the start to `node`.
    std::vector<PlayerAction> pathTo(uint32_t node) const;
    // Which nodes can still reach a goal; nodes left unexplored at the limit count as able to.
    std::vector<bool> canReachGoal() const;

    const RoomRules& rules() const { return rules_; }
    const std::map<int, std::vector<TapRegion>>& roomRegions() const { return roomRegions_; }
    const std::map<int, std::vector<TapRegion>>& popupRegions() const { return popupRegions_; }

private:
    // What a back's taps and walks are, found once.
    struct BackPlay {
        const std::vector<TapRegion>* regions = nullptr;
        // Per region, whether the item selected for a tap can change what it does, and whether a tap
        // can change nothing whatever the progress (messages, sounds, animations only).
        std::vector<bool> readsItem, inert;
        bool arrows[3] = {false, false, false};
        std::vector<WalkMove> walkMoves;
        int group = 0;
        bool walkable = false;  // its group has more than one view
        // The first walk move into each back from this one, breadth first, by the target's index.
        std::vector<WalkMove> via;
        std::vector<bool> reaches;
    };
    const BackPlay* play(int back) const {
        const uint32_t at = playIndex_.find(back);
        return at == IdIndex::kNone ? nullptr : &plays_[at];
    }
    void writeNodeKey(const ProgressState& s, KeyWords& out) const;

    // Calls visit(action, state, report, told, key) for every successor of `s` (`told` is null
    // without `describe`; `key` is the state's node key).
    struct Scratch;
    template <class Visit>
    void forEachSuccessor(const ProgressState& s, bool describe, Scratch& work, Visit&& visit) const;
    void actions(const ProgressState& s, const std::vector<WidgetPlan>& plans,
                 std::vector<PlayerAction>& out) const;
    // The action applied to `s` in its view into `t`; false when it is not possible, or, while told,
    // changes nothing. Its steps are told in `told` when given.
    bool apply(const ProgressState& s, const PlayerAction& action, const std::vector<WidgetPlan>* plans,
               ProgressState& t, StepReport& report, PerformedAction* told) const;
    void findWalkMoves();
    bool canWalk(const ProgressState& s) const;
    std::vector<WalkMove> route(int from, int to) const;
    // Walks to `to`; the moves are told in `done` when given.
    void walk(const ProgressState& s, int to, ProgressState& t, PerformedAction* done) const;

    // Changes the selection to `item` with the item-box taps that do it; false when it cannot.
    bool select(ProgressState& t, int item, PerformedAction* told) const;
    // Closes the close-up of an item that has nothing to tap, as a player would at once.
    void closeIdleCloseUp(ProgressState& t, PerformedAction* told) const;
    void finishGraph();

    std::map<int, std::vector<int>> members_;

    const RoomRules& rules_;
    std::map<int, std::vector<TapRegion>> roomRegions_;
    std::map<int, std::vector<TapRegion>> popupRegions_;
    std::unique_ptr<WidgetPlanner> planner_;
    std::vector<BackPlay> plays_;
    IdIndex playIndex_;

    StateStore store_;
    std::vector<Node> nodes_;
    std::vector<uint32_t> nextEdges_, previousEdges_;
    std::vector<uint64_t> nextStart_, previousStart_;
    // The flag bits below FlagSet::kBits of every node, flagWidth_ words each, for the passes over
    // the whole graph; whether some node has a flag outside them.
    std::vector<uint64_t> flagBits_;
    size_t flagWidth_ = 0;
    bool otherFlags_ = false;
    std::vector<uint32_t> goals_;
    std::vector<Fault> faults_;
    bool limitHit_ = false;
    bool stoppedAtGoal_ = false;

    // Room for the work of one expansion, used again by the next one of the same thread.
    struct Scratch {
        std::vector<WidgetPlan> plans;
        std::vector<PlayerAction> actions;
        ProgressState state, at, result;
        KeyWords here, key;
        std::vector<int> backs;
        std::vector<uint32_t> met;  // the successors an expansion has found so far
    };
    // A successor found by a thread, with its key and rest words in the thread's harvest.
    struct Found {
        PlayerAction action;
        bool broken = false;
        const Location* taken = nullptr;  // and why, when broken
        std::string reason;
        uint64_t hash = 0;
        uint32_t known = StateStore::kNone;  // the state kept under its key before the batch
        size_t keyAt = 0, restAt = 0, end = 0;
    };
    struct Expansion {
        uint32_t node = 0;
        bool goal = false;
        uint32_t first = 0, count = 0;  // its successors in the harvest
    };
    struct Harvest {
        std::vector<Expansion> expansions;
        std::vector<Found> found;
        std::vector<uint32_t> words;
    };
    // Expands one node into a thread's harvest.
    void expandInto(uint32_t node, bool (*isGoal)(const ProgressState&), Scratch& work, Harvest& out) const;
};

}  // namespace roomkit
