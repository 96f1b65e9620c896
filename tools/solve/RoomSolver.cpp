/*
 * Searches the progress states of a room and turns what the search finds into findings. solve()
 * first explores the whole way to the escape, then checks the hints and measures the puzzles on
 * the same graph, and starts a second search for the minigame from the first escaped state.
 * explorePhase() has to run before the other steps, since they read the nodes, steps and goals it
 * leaves in the explorer. Everything is reported into one SolveResult, in the order in which the
 * steps run.
 */
#include "RoomSolver.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <map>
#include <set>

namespace roomsolve {

using roomkit::Explorer;
using roomkit::Location;
using roomkit::Phase;
using roomkit::PlayerAction;
using roomkit::ProgressState;

namespace {

bool isEscaped(const ProgressState& s) {
    return s.phase == Phase::Escaped;
}
// Its address also tells the two phases apart: explorePhase() compares isGoal with it to pick the
// explanation for a goal that was not reached.
bool isMinigameCleared(const ProgressState& s) {
    return s.phase == Phase::MinigameCleared;
}

// Flags 37 and 38 give "37, 38"; an empty list gives "none", so a message has no gap where the
// flags belong.
std::string joinFlags(const std::vector<int>& flags) {
    std::string out;
    for (int f : flags) out += (out.empty() ? "" : ", ") + std::to_string(f);
    return out.empty() ? "none" : out;
}

// The action that leads from node u to node v, performed again to tell what it was.
std::optional<std::pair<PlayerAction, roomkit::PerformedAction>> actionBetween(const Explorer& explorer,
                                                                               uint32_t u, uint32_t v) {
    // States are compared by their node key. The first successor with v's key wins, so when two
    // actions lead from u to the same node, only the first in successor order is named.
    const roomkit::KeyWords target = explorer.nodeKey(explorer.state(v));
    for (Explorer::Successor& next : explorer.successors(explorer.state(u))) {
        if (explorer.nodeKey(next.state) == target) return std::make_pair(next.action, std::move(next.done));
    }
    return std::nullopt;
}

}  // namespace

// The options parameter is moved from before rules_ is built, so the language has to be read from
// options_. That works because options_ is declared before rules_ in the class, and members are
// initialised in that order.
RoomSolver::RoomSolver(const roomkit::Room& room, const roomkit::RoomModel& model, SolveOptions options)
    : model_(model), options_(std::move(options)), rules_(room, model, options_.language) {
    // Two explorers over the same rules: the minigame search must not replace the nodes and goals
    // of the main one, which explorer() hands out after solve().
    mainExplorer_ = std::make_unique<Explorer>(rules_);
    minigameExplorer_ = std::make_unique<Explorer>(rules_);
}

SolveResult RoomSolver::solve() {
    SolveResult result;
    const Location room{"back.plist", ""};
    // Returning here leaves main.explored false, by which the caller knows that there are no
    // search results to print.
    if (!model_.back(roomkit::RoomModel::kStartBack)) {
        result.findings.error(room, "there is no back 4, where every game starts");
        return result;
    }
    explorePhase(*mainExplorer_, result.main, rules_.newGame(), isEscaped, "the escape", true, result);
    checkHints(*mainExplorer_, "before the escape", result);
    measureShape(result);

    // Needs both a positive count and at least one mystery. It is set even if the escape is not
    // reachable, so that "has no minigame" and "was not searched" stay distinct.
    result.hasMinigame = model_.minigame().mysteryCount > 0 && !model_.minigame().mysteries.empty();
    if (result.hasMinigame && result.main.reachable) {
        // The same goal that main.path leads to, so the steps of the minigame carry on where the
        // steps of the escape end.
        const ProgressState escaped = mainExplorer_->state(mainExplorer_->goals().front());
        // The minigame is searched only until its end is found: after the shortest escape the rest of
        // the room is still to be played, and every state of it again for each set of mysteries.
        explorePhase(*minigameExplorer_, result.minigame, rules_.afterEscape(escaped), isMinigameCleared,
                     "the end of the minigame", false, result);
    }
    return result;
}

// Runs one search and fills the phase from it. With wholeGraph false the search may stop at a
// goal, and the dead ends are not looked for, because a graph that was cut short cannot tell which
// states have no way on.
void RoomSolver::explorePhase(Explorer& explorer, PhaseResult& phase, const ProgressState& start,
                              bool (*isGoal)(const ProgressState&), const char* goalName, bool wholeGraph,
                              SolveResult& result) {
    phase.explored = true;
    phase.start = start;
    explorer.explore(start, options_.maxStates, isGoal, !wholeGraph);
    phase.states = explorer.nodes().size();
    phase.limitHit = explorer.limitHit();
    // Nodes are stored in breadth-first order, so the last one has the greatest depth.
    if (!explorer.nodes().empty()) phase.depth = explorer.nodes().back().depth;
    phase.reachable = !explorer.goals().empty();
    // For the same reason the first goal is one of the nearest, and the path to it is a shortest
    // one.
    if (phase.reachable) phase.path = explorer.pathTo(explorer.goals().front());
    // Done before the returns below, so that faults are reported whether or not the goal was
    // reached.
    reportFaults(explorer, result);
    const Location where{"back.plist", ""};
    if (phase.limitHit) {
        result.findings.warning(
            where, "the search stopped at " + std::to_string(options_.maxStates) +
                       " states before it had seen every state (--max-states); " +
                       (phase.reachable ? "dead ends may be missing"
                                        : std::string("no way to ") + goalName + " was found among them"));
    }
    // A search that hit its limit proves nothing about the states it did not see, so a goal that
    // was not found then gets only the warning above. Only a complete search leads to an error
    // with an explanation.
    if (!phase.reachable) {
        if (!phase.limitHit) explainUnreachable(explorer, isGoal == isMinigameCleared, result);
        return;
    }
    if (!wholeGraph) return;
    findDeadEnds(explorer, phase);
    for (const DeadEnd& dead : phase.deadEnds) {
        std::string message =
            "dead end: after " + dead.action + ", " + goalName + " can no longer be reached";
        if (!dead.effects.empty()) {
            message += " (it ";
            for (size_t i = 0; i < dead.effects.size(); ++i) message += (i ? ", " : "") + dead.effects[i];
            message += ")";
        }
        message += "; first met after " + std::to_string(dead.depth) + " actions";
        result.findings.error(dead.where.file.empty() ? where : dead.where, message);
    }
}

// Needs the complete graph: a puzzle could seem to be needed by every escape only because the way
// around it was not explored. Hence the return without a shape when the limit was hit or there is
// no escape.
void RoomSolver::measureShape(SolveResult& result) {
    const Location where{"back.plist", ""};
    if (!result.main.reachable || result.main.limitHit) {
        // Whoever set a minimum share asked for a check, so a share that cannot be measured is an
        // error. Without a minimum the shape is left out without a finding.
        if (options_.failUnderRequired >= 0) {
            result.findings.error(where, std::string("the share of required puzzles was not measured: ") +
                                             (result.main.limitHit ? "the search stopped at its state limit"
                                                                   : "the escape is not reachable"));
        }
        return;
    }
    result.shape = RoomShape::measure(model_, *mainExplorer_, mainExplorer_->goals().front());
    const RoomShape& shape = *result.shape;
    for (const Puzzle& p : shape.puzzles) {
        const Location at = p.where.file.empty() ? where : p.where;
        // A puzzle that is never solved gets only this warning; its clue is not looked at.
        if (!p.reachable) {
            result.findings.warning(at, "the puzzle of flag " + std::to_string(p.flag) + " is never solved");
        } else if (p.beforeClue) {
            result.findings.warning(at, "the puzzle of flag " + std::to_string(p.flag) +
                                            " can be solved before its clue was seen (none of flags " +
                                            joinFlags(p.clueFlags) + " set)");
        }
    }
    // The unrounded share is compared, and a share equal to the minimum passes. With a minimum of
    // 50, a share of 50 is accepted and one of 49.5 is an error.
    if (options_.failUnderRequired >= 0 && shape.requiredShare() < options_.failUnderRequired) {
        char share[32];
        std::snprintf(share, sizeof share, "%.0f %%", shape.requiredShare());
        char wanted[32];
        std::snprintf(wanted, sizeof wanted, "%g %%", options_.failUnderRequired);
        result.findings.error(where, "every escape needs only " + std::to_string(shape.requiredCount()) +
                                         " of the " + std::to_string(shape.puzzles.size()) + " puzzles (" +
                                         share + "), less than " + wanted + " (--fail-under-required)");
    }
}

// Looks for the steps that lead from a state with a way to the goal into one without. States
// further inside a dead end have only dead predecessors, so they add to deadStates but name no
// action. The steps are grouped by the title of their action, and each group keeps its shortest
// example.
void RoomSolver::findDeadEnds(const Explorer& explorer, PhaseResult& phase) {
    const std::vector<bool> live = explorer.canReachGoal();
    const auto& nodes = explorer.nodes();
    std::map<std::string, DeadEnd> groups;
    for (uint32_t v = 0; v < nodes.size(); ++v) {
        if (live[v]) continue;
        ++phase.deadStates;
        for (uint32_t u : explorer.previous(v)) {
            if (!live[u]) continue;
            // The step is performed again because the title, the record and the effects for the
            // message come from performing it.
            auto action = actionBetween(explorer, u, v);
            if (!action) continue;
            const std::string& title = action->second.title;
            auto it = groups.find(title);
            if (it != groups.end()) {
                ++it->second.states;
                // Only a shorter way replaces the example. If the group has depth 5, a step from a
                // state of depth 4 also gives 5 and is only counted, while one from depth 3 gives
                // 4 and takes its place.
                if (nodes[u].depth + 1 >= it->second.depth) continue;
            }
            DeadEnd dead;
            dead.action = title;
            dead.where = action->second.report.record();
            dead.effects = action->second.report.effects;
            dead.depth = nodes[u].depth + 1;
            // The new example overwrites the whole entry, so the count, already raised above, has
            // to be carried over.
            dead.states = it == groups.end() ? 1 : it->second.states;
            // The path goes through u and ends with this action. A path asked for v itself might
            // arrive by another action than the one named.
            dead.path = explorer.pathTo(u);
            dead.path.push_back(action->first);
            groups[title] = std::move(dead);
        }
    }
    for (auto& [title, dead] : groups) phase.deadEnds.push_back(std::move(dead));
    // The map was in order of title; the report starts with the dead end that is met soonest.
    std::sort(phase.deadEnds.begin(), phase.deadEnds.end(),
              [](const DeadEnd& a, const DeadEnd& b) { return a.depth < b.depth; });
}

// Called only after a search that did not hit its limit, so a flag or item that no explored state
// has can be called one the player never gets.
void RoomSolver::explainUnreachable(const Explorer& explorer, bool minigame, SolveResult& result) {
    std::set<int> seenFlags, seenItems;
    // Gathers flags and items over all states together. Two flags may both be seen here without
    // ever being set in the same state.
    for (uint32_t n = 0; n < explorer.nodes().size(); ++n) {
        const ProgressState state = explorer.state(n);
        state.flags.forEach([&](int f) { seenFlags.insert(f); });
        seenItems.insert(state.items.begin(), state.items.end());
    }
    const std::string explored =
        " (" + std::to_string(explorer.nodes().size()) + " progress states explored)";
    std::vector<int> missing;
    Location where{"back.plist", ""};
    if (minigame) {
        for (const auto& [id, mystery] : model_.minigame().mysteries) {
            if (!seenFlags.count(mystery.enFlagID)) {
                result.findings.error(mystery.where,
                                      "mystery " + std::to_string(id) +
                                          " is never found after the escape, so the minigame cannot end" +
                                          explored);
            }
        }
        return;
    }
    for (const auto& [id, back] : model_.backs()) {
        // There is no break, so with several "clear" backs the last one in map order is named;
        // with none, the finding stays at back.plist.
        if (back.customActionKey == "clear") where = back.where.child("customActionKey");
    }
    for (int f : roomkit::RoomModel::kEndingFlags) {
        if (!seenFlags.count(f)) missing.push_back(f);
    }
    // If only 38 is missing the message says "flag 38 is never set", if both are, "flags 37, 38
    // are never set". If each was seen, though not in a way that led to the escape, it names no
    // flag and no notes follow.
    std::string message = "no way of play reaches the escape";
    if (!missing.empty()) {
        message += std::string(": the ending needs flags 37 and 38, and ") +
                   (missing.size() == 1 ? "flag " + joinFlags(missing) + " is"
                                        : "flags " + joinFlags(missing) + " are") +
                   " never set";
    }
    result.findings.error(where, message + explored);
    // What would set the missing flags, and why it never does.
    for (int f : missing) {
        for (const auto& [id, back] : model_.backs()) {
            for (const roomkit::TouchRecord& t : back.touches) {
                // A tap can set the flag directly or through its enFlagIDWithOtherFlag entry; both
                // count as a source.
                const bool sets =
                    t.enFlagID == f || (t.enFlagIDWithOtherFlag && t.enFlagIDWithOtherFlag->enFlagID == f);
                if (!sets) continue;
                std::string why;
                if (t.needFlagIDs) {
                    std::vector<int> never;
                    for (int need : *t.needFlagIDs) {
                        if (!seenFlags.count(need)) never.push_back(need);
                    }
                    if (!never.empty()) why = "it needs flag " + joinFlags(never) + ", which is never set";
                }
                if (why.empty() && t.needItemIDs) {
                    // One item of the list is enough, and an entry of 0 is met without any item.
                    // This reason is tried only when no needed flag explains the failure.
                    const bool any = std::any_of(t.needItemIDs->begin(), t.needItemIDs->end(), [&](int item) {
                        return item == 0 || seenItems.count(item);
                    });
                    if (!any) why = "it needs an item the player never has";
                }
                // Left for taps whose needed flags were each seen and whose item condition could
                // be met, but which still did not set the flag, for instance because those
                // conditions never held at the same time.
                if (why.empty()) why = "its tap never gets through to its effects";
                result.findings.note(t.where, "sets flag " + std::to_string(f) + ", but " + why);
            }
        }
    }
}

void RoomSolver::reportFaults(const Explorer& explorer, SolveResult& result) {
    for (const Explorer::Fault& fault : explorer.faults()) {
        const Location where = fault.where.file.empty() ? Location{"touch.plist", ""} : fault.where;
        // The fault's node is the state before the failing action, so that action adds one: a
        // fault met from the start node, at depth 0, is reached after 1 action.
        result.findings.error(where, "the game fails here: " + fault.reason + " (reached after " +
                                         std::to_string(explorer.nodes()[fault.node].depth + 1) +
                                         " actions)");
    }
}

// With hintedIDs 3, 7 and 9 and only flag 3 set, the answer is 7. It is 0 without records. When
// every hinted flag is set, the answer is a flag that is set already or not positive, which
// checkHints() leaves out.
int RoomSolver::hintIndex(const Explorer& explorer, uint32_t node, const std::vector<int>& hintedIDs) const {
    const auto& records = model_.flagRecords();
    if (records.empty()) return 0;
    // The first flag with a record that is not set; the last record's when every one is.
    for (int id : hintedIDs) {
        if (!explorer.hasFlag(node, id)) return id;
    }
    return records.rbegin()->first;
}

// A hint is good in a state if some way on from there sets its flag without setting another hinted
// flag first. For each hint, a search runs backwards from the states whose next step sets the
// flag; states that show the hint but are not met by it are the bad ones, and one warning stands
// for all of them.
void RoomSolver::checkHints(const Explorer& explorer, const char* phaseName, SolveResult& result) {
    const auto& records = model_.flagRecords();
    if (records.empty()) return;
    const auto& nodes = explorer.nodes();
    roomkit::FlagSet hinted;
    std::vector<int> hintedIDs;
    // The map runs in ascending order, which hintIndex() relies on to find the first flag not set.
    for (const auto& [id, record] : records) {
        hinted.set(id);
        if (id > 0) hintedIDs.push_back(id);
    }
    std::map<int, std::vector<uint32_t>> shownAt;
    for (uint32_t i = 0; i < nodes.size(); ++i) {
        const Phase phase = explorer.phase(i);
        // Finished states are left out, and so are states that were not expanded, since their next
        // steps are not known.
        if (phase == Phase::Escaped || phase == Phase::MinigameCleared || !nodes[i].expanded) continue;
        const int h = hintIndex(explorer, i, hintedIDs);
        if (h > 0 && !explorer.hasFlag(i, h)) shownAt[h].push_back(i);
    }
    // Whether the step from u to v sets a hinted flag other than h.
    auto setsOtherHint = [&](uint32_t u, uint32_t v, int h) { return explorer.gainsAnyOf(u, v, hinted, h); };
    // Per shown hint, the states where its flag can be set by the next step, or that were left
    // unexplored at the limit (nothing is known against them): one pass over every step.
    std::map<int, std::vector<uint32_t>> setsNext;
    // Makes an empty entry for every shown hint, so that the pass below can skip the flags whose
    // hint is never shown.
    for (const auto& [h, states] : shownAt) setsNext[h];
    for (uint32_t u = 0; u < nodes.size(); ++u) {
        if (!nodes[u].expanded) {
            for (auto& [h, seeds] : setsNext) {
                if (!explorer.hasFlag(u, h)) seeds.push_back(u);
            }
            continue;
        }
        for (uint32_t v : explorer.next(u)) {
            explorer.forEachGained(u, v, [&](int h) {
                auto it = setsNext.find(h);
                // Several steps from u may set the same flag. All of them are handled in one go,
                // so a look at the last entry is enough to list u once.
                if (it != setsNext.end() && (it->second.empty() || it->second.back() != u))
                    it->second.push_back(u);
            });
        }
    }
    for (const auto& [h, states] : shownAt) {
        std::vector<bool> good(nodes.size(), false);
        std::deque<uint32_t> queue;
        for (uint32_t u : setsNext[h]) {
            good[u] = true;
            queue.push_back(u);
        }
        while (!queue.empty()) {
            const uint32_t v = queue.front();
            queue.pop_front();
            for (uint32_t u : explorer.previous(v)) {
                // For the hint of flag 7, a step from u to v that also sets hinted flag 9 does not
                // make u good: the player would have to do something the hint does not speak of.
                // Another step from u may still do so.
                if (good[u] || explorer.hasFlag(u, h) || setsOtherHint(u, v, h)) continue;
                good[u] = true;
                queue.push_back(u);
            }
        }
        uint32_t example = 0;
        size_t bad = 0;
        for (uint32_t u : states) {
            if (good[u]) continue;
            // Keeps the bad state with the fewest actions. The test for the first one is needed
            // because example starts as node 0, which need not be bad.
            if (bad++ == 0 || nodes[u].depth < nodes[example].depth) example = u;
        }
        if (bad == 0) continue;
        // What the shortest way on from the example sets before flag h, if any way sets it at all.
        std::vector<int> before;
        // Holds the state each one was reached from, and UINT32_MAX for states not yet visited.
        // The example is its own predecessor, so the search never enters it again.
        std::vector<uint32_t> from(nodes.size(), UINT32_MAX);
        std::deque<uint32_t> search{example};
        from[example] = example;
        uint32_t reached = UINT32_MAX;
        while (!search.empty() && reached == UINT32_MAX) {
            const uint32_t u = search.front();
            search.pop_front();
            // Unlike the search above, this one follows every step, also those that set other
            // hinted flags, because those are what it has to name.
            for (uint32_t v : explorer.next(u)) {
                if (from[v] != UINT32_MAX) continue;
                from[v] = u;
                if (explorer.hasFlag(v, h)) {
                    reached = v;
                    break;
                }
                search.push_back(v);
            }
        }
        std::string why;
        if (reached == UINT32_MAX) {
            why = "flag " + std::to_string(h) + " can no longer be set from there";
        } else {
            // Reads the state just before flag h is set. If the example has flags 1 and 2 and that
            // state has 1, 2, 5 and 8, of which 8 has no hint, the message names flag 5.
            for (int f : explorer.flags(from[reached]).list()) {
                if (hinted.has(f) && !explorer.hasFlag(example, f)) before.push_back(f);
            }
            why = "flag " + std::to_string(h) + " needs flag " + joinFlags(before) + " first";
        }
        result.findings.warning(records.at(h).where, std::string("the hint of flag ") + std::to_string(h) +
                                                         " is shown " + phaseName + " with flags " +
                                                         joinFlags(explorer.flags(example).list()) +
                                                         " set, but " + why + " (" + std::to_string(bad) +
                                                         " such progress states)");
    }
}

}  // namespace roomsolve
