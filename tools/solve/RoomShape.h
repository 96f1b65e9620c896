#pragma once

#include <string>
#include <vector>

#include "Diagnostics.h"
#include "Explorer.h"
#include "RoomModel.h"

namespace roomsolve {

// A puzzle of the room: something the player solves that sets a flag. Widget answers (switches,
// labels, sliders, order slots, the keypad), the draggable piece dropped in its goal and close-up
// changes (a combine when it needs an item).
struct Puzzle {
    int flag = 0;
    std::string kind;  // "switches", "labels", "sliders", "order", "keypad", "drag", "close-up", "combine"
    roomkit::Location where;
    int back = 0;  // the view it is in, 0 for a close-up
    int item = 0;  // the item whose close-up it is in, 0 for a view
    std::vector<int> clueFlags;  // from "clueFlagIDs" of its flag record; empty when none is declared
    bool declaresClue = false;

    bool reachable = false;       // some explored play sets its flag
    bool required = false;        // every escape sets its flag
    bool onShortest = false;      // the shortest escape sets its flag
    bool beforeClue = false;      // its flag can be set while no clue flag is
    std::vector<int> needs;       // the puzzles that every way to this one solves first (direct ones)
    size_t chainLength = 0;       // the longest chain of needed puzzles ending here, itself counted

    std::string name() const;
    std::string place() const;  // "of back 7", "on item 1"  // "flag 10 (switches of back 7)", "flag 9 (combine on item 1)"
};

// The shape of a room as its explored graph shows it: which puzzles every escape needs, what share
// of the puzzles that is, the longest chain of puzzles that need each other, and which puzzles can
// be solved before their clue was seen.
struct RoomShape {
    std::vector<Puzzle> puzzles;  // by flag
    std::vector<int> longestChain;  // flags, first solved first

    size_t requiredCount() const;
    size_t shortestCount() const;
    // Percent of the puzzles, 100 for a room without puzzles.
    double requiredShare() const;
    double shortestShare() const;

    // The puzzles the content defines, with their declared clues.
    static std::vector<Puzzle> find(const roomkit::RoomModel& model);
    // Measures the shape on a fully explored graph whose goal is the escape; `shortest` is the goal
    // node of the shortest escape.
    static RoomShape measure(const roomkit::RoomModel& model, const roomkit::Explorer& explorer,
                             uint32_t shortest);

    // The dependency graph in Graphviz's dot language: an arrow from each puzzle to those that need
    // it directly; the puzzles that an escape can skip are dashed.
    std::string dot(const std::string& title) const;
};

}  // namespace roomsolve
