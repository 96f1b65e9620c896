/*
 * Searches for a way to the escape, then from the escaped state for a way through the minigame,
 * and gathers the flags set on both. The second search needs the state the first one reached, so a
 * failed first search ends the work with both found marks false.
 */
#include "SolutionFlags.h"

#include "Explorer.h"

namespace roomlint {

using roomkit::Phase;
using roomkit::ProgressState;

namespace {

bool isEscaped(const ProgressState& s) {
    return s.phase == Phase::Escaped;
}
bool isMinigameCleared(const ProgressState& s) {
    return s.phase == Phase::MinigameCleared;
}

}  // namespace

SolutionFlags SolutionFlags::find(const roomkit::Room& room, const roomkit::RoomModel& model,
                                  size_t maxStates) {
    SolutionFlags out;
    if (!model.back(roomkit::RoomModel::kStartBack)) return out;
    const roomkit::RoomRules rules(room, model);
    roomkit::Explorer explorer(rules);
    explorer.explore(rules.newGame(), maxStates, isEscaped, true);
    if (explorer.goals().empty()) return out;
    out.found = true;
    const ProgressState escaped = explorer.nodes()[explorer.goals().front()].state;
    out.flags.insert(escaped.flags.begin(), escaped.flags.end());
    if (model.minigame().mysteries.empty()) return out;
    roomkit::Explorer minigame(rules);
    minigame.explore(rules.afterEscape(escaped), maxStates, isMinigameCleared, true);
    if (minigame.goals().empty()) return out;
    out.minigameFound = true;
    // The last find ends the minigame and clears its flags: take them from the way there.
    uint32_t node = minigame.goals().front();
    // Follows the parents from the goal back to node 0, the start of this search, and unites the
    // flags of every state passed.
    while (true) {
        const ProgressState& s = minigame.nodes()[node].state;
        out.flags.insert(s.flags.begin(), s.flags.end());
        if (node == 0) break;
        node = minigame.nodes()[node].parent;
    }
    // The last find's own flag may stand in no state on the way, so each mystery's flag is added
    // outright.
    for (const auto& [id, mystery] : model.minigame().mysteries) out.flags.insert(mystery.enFlagID);
    out.flags.erase(model.minigame().startFlagID);
    return out;
}

}  // namespace roomlint
