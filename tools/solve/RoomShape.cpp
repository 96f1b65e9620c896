/*
 * Works out how the puzzles of a room depend on each other from its content and its explored
 * graph. find collects the puzzles from the model, and measure then walks the graph once per
 * puzzle with that puzzle's flag forbidden: what can no longer be reached needs it. From these
 * needs come the required puzzles, the direct dependencies and the longest chain. The counts, the
 * shares and dot only read the finished shape, so measure has to run before them.
 */
#include "RoomShape.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>

namespace roomsolve {

using roomkit::Explorer;
using roomkit::Location;

std::string Puzzle::name() const {
    return "flag " + std::to_string(flag) + " (" + kind + " " + place() + ")";
}

std::string Puzzle::place() const {
    return back > 0 ? "of back " + std::to_string(back) : "on item " + std::to_string(item);
}

size_t RoomShape::requiredCount() const {
    return static_cast<size_t>(std::count_if(puzzles.begin(), puzzles.end(), [](const Puzzle& p) { return p.required; }));
}

size_t RoomShape::shortestCount() const {
    return static_cast<size_t>(
        std::count_if(puzzles.begin(), puzzles.end(), [](const Puzzle& p) { return p.onShortest; }));
}

// The test for an empty list avoids a division by zero. With 3 required puzzles of 4 the share is
// 75.
double RoomShape::requiredShare() const {
    return puzzles.empty() ? 100.0 : 100.0 * static_cast<double>(requiredCount()) / static_cast<double>(puzzles.size());
}

double RoomShape::shortestShare() const {
    return puzzles.empty() ? 100.0 : 100.0 * static_cast<double>(shortestCount()) / static_cast<double>(puzzles.size());
}

// Gathers the puzzles in a map by flag, which gives the result its order and keeps one puzzle per
// flag. Views are read before close-ups, so a flag that both can set is recorded as the view's
// puzzle.
std::vector<Puzzle> RoomShape::find(const roomkit::RoomModel& model) {
    std::map<int, Puzzle> byFlag;
    auto add = [&](int flag, const char* kind, const Location& where, int back, int item = 0) {
        // Flags of 0 or less name no puzzle, and the first puzzle found for a flag stays.
        if (flag <= 0 || byFlag.count(flag)) return;
        Puzzle p;
        p.flag = flag;
        p.kind = kind;
        p.where = where;
        p.back = back;
        p.item = item;
        byFlag[flag] = std::move(p);
    };
    for (const auto& [id, b] : model.backs()) {
        if (b.switches.answer) add(b.switches.answer->enFlagID, "switches", b.switches.answer->where, id);
        if (b.labels.answer) add(b.labels.answer->enFlagID, "labels", b.labels.answer->where, id);
        if (b.sliders.answer) add(b.sliders.answer->enFlagID, "sliders", b.sliders.answer->where, id);
        if (b.orders.answer) add(b.orders.answer->enFlagID, "order", b.orders.answer->where, id);
        if (b.keypad.answer) add(b.keypad.answer->enFlagID, "keypad", b.keypad.answer->where, id);
        for (const roomkit::TouchRecord& t : b.touches) {
            // A touch counts as a drag puzzle only when one of its action keys is "drag" and the
            // view has a draggable piece; other touches of a view are no puzzles.
            const bool drags = std::any_of(std::begin(t.customActionKeys), std::end(t.customActionKeys),
                                           [](const std::string& k) { return k == "drag"; });
            if (drags && b.drag.present) add(t.enFlagID, "drag", t.where, id);
        }
    }
    for (const auto& [id, item] : model.items()) {
        if (item.labels.answer) add(item.labels.answer->enFlagID, "labels", item.labels.answer->where, 0, id);
        for (const roomkit::PopupTouch& t : item.touches) {
            if (!t.change || !t.change->enFlagID) continue;
            // A combine needs another item selected; "none or the item itself" only guards the tap.
            const bool combines =
                t.change->needItemIDs && std::any_of(t.change->needItemIDs->begin(), t.change->needItemIDs->end(),
                                                     [own = id](int other) { return other != 0 && other != own; });
            add(*t.change->enFlagID, combines ? "combine" : "close-up change", t.change->where, 0, id);
        }
    }
    std::vector<Puzzle> out;
    for (auto& [flag, p] : byFlag) {
        // A record with an empty clue list still declares a clue; measure then finds no clue flag
        // set anywhere and marks the puzzle beforeClue as soon as it is reachable.
        auto record = model.flagRecords().find(flag);
        if (record != model.flagRecords().end() && record->second.clueFlagIDs) {
            p.declaresClue = true;
            p.clueFlags = *record->second.clueFlagIDs;
        }
        out.push_back(std::move(p));
    }
    return out;
}

namespace {

// What play reaches from the start while never setting `flag`: which puzzles it solves and whether
// it escapes.
struct Without {
    // Runs parallel to the puzzles passed in: solves[i] belongs to puzzles[i].
    std::vector<bool> solves;
    bool escapes = false;
};

// A breadth-first walk from node 0 that never enters a node where flag is set. If the start
// already has the flag, the queue stays empty, so nothing counts as solved and there is no escape.
Without reachWithout(const Explorer& explorer, const std::vector<Puzzle>& puzzles, int flag) {
    const auto& nodes = explorer.nodes();
    Without out;
    out.solves.assign(puzzles.size(), false);
    std::vector<bool> seen(nodes.size(), false);
    std::deque<uint32_t> queue;
    if (!nodes.empty() && !explorer.hasFlag(0, flag)) {
        seen[0] = true;
        queue.push_back(0);
    }
    const auto& goals = explorer.goals();
    std::vector<bool> isGoal(nodes.size(), false);
    for (uint32_t g : goals) isGoal[g] = true;
    // The puzzles' flags that the table of flag bits holds are gathered a word at a time.
    const size_t width = explorer.flagWidth();
    std::vector<uint64_t> mask(width, 0), solved(width, 0);
    std::vector<size_t> others;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const int f = puzzles[i].flag;
        if (f > 0 && static_cast<size_t>(f) / 64 < width) {
            // Flag 70 lies in word 1 at bit 6, as 70 / 64 is 1 and 70 % 64 is 6. A flag past the
            // table's width goes to others and is asked for node by node.
            mask[static_cast<size_t>(f) / 64] |= uint64_t{1} << (f % 64);
        } else {
            others.push_back(i);
        }
    }
    while (!queue.empty()) {
        const uint32_t u = queue.front();
        queue.pop_front();
        if (isGoal[u]) out.escapes = true;
        // One OR per word gathers the puzzle flags of the node, whatever the number of puzzles;
        // the bits are turned back into solves after the walk.
        for (size_t w = 0; w < width; ++w) solved[w] |= explorer.flagWord(u, w) & mask[w];
        for (size_t i : others) {
            if (!out.solves[i] && explorer.hasFlag(u, puzzles[i].flag)) out.solves[i] = true;
        }
        for (uint32_t v : explorer.next(u)) {
            // Leaving out these nodes also cuts off whatever lies only behind them, and that cut
            // is what shows a dependency.
            if (seen[v] || explorer.hasFlag(v, flag)) continue;
            seen[v] = true;
            queue.push_back(v);
        }
    }
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const int f = puzzles[i].flag;
        if (f > 0 && static_cast<size_t>(f) / 64 < width && (solved[static_cast<size_t>(f) / 64] >> (f % 64) & 1u))
            out.solves[i] = true;
    }
    return out;
}

}  // namespace

// Needs a valid node in shortest and a complete graph: a missing edge would make puzzles look
// required that are not. The cost is about one walk of the graph per puzzle.
RoomShape RoomShape::measure(const roomkit::RoomModel& model, const Explorer& explorer, uint32_t shortest) {
    RoomShape shape;
    shape.puzzles = find(model);
    std::vector<Puzzle>& puzzles = shape.puzzles;
    const auto& nodes = explorer.nodes();
    const size_t n = puzzles.size();
    for (Puzzle& p : puzzles) {
        p.onShortest = explorer.hasFlag(shortest, p.flag);
        // Without a declared clue the first node with the flag settles the matter. With one the
        // search goes on until a node has the flag but none of the clue flags; a single clue flag
        // set is enough for a node to pass.
        for (uint32_t node = 0; node < nodes.size(); ++node) {
            if (!explorer.hasFlag(node, p.flag)) continue;
            p.reachable = true;
            if (p.declaresClue && !std::any_of(p.clueFlags.begin(), p.clueFlags.end(),
                                               [&](int c) { return explorer.hasFlag(node, c); })) {
                p.beforeClue = true;
                break;
            }
            if (!p.declaresClue) break;
        }
    }
    // needs[q][p]: every way to puzzle q solves puzzle p first.
    std::vector<std::vector<bool>> needs(n, std::vector<bool>(n, false));
    for (size_t p = 0; p < n; ++p) {
        const Without without = reachWithout(explorer, puzzles, puzzles[p].flag);
        // A puzzle that no play solves is not required, even when there is no escape at all.
        puzzles[p].required = puzzles[p].reachable && !without.escapes;
        for (size_t q = 0; q < n; ++q) {
            if (q != p && puzzles[q].reachable && !without.solves[q]) needs[q][p] = true;
        }
    }
    // Two puzzles solved by the same action need each other; neither counts as before the other.
    for (size_t p = 0; p < n; ++p) {
        for (size_t q = p + 1; q < n; ++q) {
            if (needs[p][q] && needs[q][p]) needs[p][q] = needs[q][p] = false;
        }
    }
    // Keep the direct needs: p is not needed through another needed puzzle r.
    for (size_t q = 0; q < n; ++q) {
        for (size_t p = 0; p < n; ++p) {
            if (!needs[q][p]) continue;
            bool through = false;
            // If 3 needs 1 and 2, and 2 needs 1, then r = 2 hides the need of 3 for 1, and only 2
            // is listed for 3. The table itself keeps the indirect needs, which the sort below
            // counts.
            for (size_t r = 0; r < n && !through; ++r) through = r != p && needs[q][r] && needs[r][p];
            if (!through) puzzles[q].needs.push_back(puzzles[p].flag);
        }
    }
    // The needs form an order, so the chain lengths follow in order of how many puzzles each needs.
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i) order[i] = i;
    // Whoever needs p also needs all that p needs, and p besides, so its count is higher than p's.
    // Sorting by count thus puts p first, and its chainLength is final when it is read.
    auto needCount = [&](size_t q) { return std::count(needs[q].begin(), needs[q].end(), true); };
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return needCount(a) < needCount(b); });
    // SIZE_MAX stands for "none": no puzzle before this one in its chain, or no longest chain yet.
    std::vector<size_t> before(n, SIZE_MAX);
    size_t longest = SIZE_MAX;
    for (size_t q : order) {
        if (!puzzles[q].reachable) continue;
        puzzles[q].chainLength = 1;
        for (size_t p = 0; p < n; ++p) {
            // With 1 needed by 2 and both needed by 3, the lengths become 1, 2 and 3, and before
            // leads from 3 to 2 to 1. On a tie the puzzle with the lower flag stays, as only a
            // longer chain replaces it.
            if (needs[q][p] && puzzles[p].chainLength + 1 > puzzles[q].chainLength) {
                puzzles[q].chainLength = puzzles[p].chainLength + 1;
                before[q] = p;
            }
        }
        if (longest == SIZE_MAX || puzzles[q].chainLength > puzzles[longest].chainLength) longest = q;
    }
    // Follows before from the last puzzle to the first, hence the reversal. The chain stays empty
    // when no puzzle is reachable.
    for (size_t q = longest; q != SIZE_MAX; q = before[q]) shape.longestChain.push_back(puzzles[q].flag);
    std::reverse(shape.longestChain.begin(), shape.longestChain.end());
    return shape;
}

std::string RoomShape::dot(const std::string& title) const {
    std::string out = "digraph puzzles {\n  label=\"" + title + "\";\n  labelloc=t;\n  rankdir=LR;\n  fontname=\"sans\";\n";
    out += "  node [shape=box, style=rounded, fontname=\"sans\"];\n";
    for (const Puzzle& p : puzzles) {
        // The doubled backslash puts the two characters \n into the text, which Graphviz reads as
        // a line break inside the label.
        const std::string label = "flag " + std::to_string(p.flag) + "\\n" + p.kind + "\\n" + p.place();
        out += "  f" + std::to_string(p.flag) + " [label=\"" + label + "\"";
        // A node's own style replaces the default set above, so "rounded" has to be named again
        // beside "dashed".
        if (!p.required) out += ", style=\"rounded,dashed\"";
        if (p.beforeClue) out += ", color=red";
        out += "];\n";
    }
    for (const Puzzle& q : puzzles) {
        // needs holds the direct needs only, so the drawing has no arrow that merely shortens a
        // longer path.
        for (int p : q.needs) out += "  f" + std::to_string(p) + " -> f" + std::to_string(q.flag) + ";\n";
    }
    return out + "}\n";
}

}  // namespace roomsolve
