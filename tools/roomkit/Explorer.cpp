#include "Explorer.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <set>

namespace roomkit {

namespace {

std::string fraction(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
    return text;
}

std::string boxOf(const ProgressState& s, int item) {
    auto it = std::find(s.items.begin(), s.items.end(), item);
    return "item " + std::to_string(it - s.items.begin());
}

const char* kCloseButton = "popup 0.02 0.98";

void merge(StepReport& into, const StepReport& step) {
    for (const std::string& e : step.effects) into.effects.push_back(e);
    into.flagsSet += step.flagsSet;
    into.messagePages += step.messagePages;
    into.outcome = step.outcome;
    into.reason = step.reason;
    into.widgetStep = step.widgetStep;
    if (step.hasRecord()) into.taken = step.taken;
}

// A record whose tap can change nothing of the progress, whatever it: it only shows a message, plays
// a sound or an animation. A region made of such records alone is never worth a tap in the search.
bool changesNothing(const TouchRecord& t) {
    return !t.priorityWarp && !t.needItemIDs && !t.mysteryID && t.customActionKeys[0].empty() &&
           t.customActionKeys[1].empty() && t.customActionKeys[2].empty() && t.enFlagID <= 0 &&
           !t.enFlagIDWithOtherFlag && !t.setTemporaryFlag && !t.setOtherFlag && !t.retainItemWithFlag &&
           !t.removeItemIDs && !t.needReload && !t.getItemID && t.warpID <= 0 && !t.warpWithFlags &&
           !t.showInterstitial;
}

bool readsSelection(const TouchRecord& t, const BackRecord& back) {
    if (t.needItemIDs) return true;
    for (const std::string& key : t.customActionKeys) {
        if (keyHasPrefix(key, "order") && !back.orders.setItems.empty()) return true;
    }
    return false;
}

}  // namespace

Explorer::Explorer(const RoomRules& rules) : rules_(rules) {
    for (const auto& [id, back] : rules_.model().backs()) {
        std::vector<Area> areas;
        for (const TouchRecord& t : back.touches) areas.push_back(t.area);
        roomRegions_[id] = TapRegions::of(areas);
        std::vector<bool>& reads = roomRegionReadsItem_[id];
        std::vector<bool>& inert = roomRegionInert_[id];
        const auto& thisBack = back;  // a structured binding cannot be captured before C++20's P1091
        for (const TapRegion& r : roomRegions_[id]) {
            inert.push_back(std::all_of(r.areas.begin(), r.areas.end(),
                                        [&](size_t a) { return changesNothing(thisBack.touches[a]); }));
        }
        for (const TapRegion& r : roomRegions_[id]) {
            reads.push_back(std::any_of(r.areas.begin(), r.areas.end(), [&](size_t a) {
                return readsSelection(thisBack.touches[a], thisBack);
            }));
        }
    }
    for (const auto& [id, item] : rules_.model().items()) {
        std::vector<Area> areas;
        for (const PopupTouch& t : item.touches) areas.push_back(t.area);
        popupRegions_[id] = TapRegions::of(areas);
    }
    planner_ = std::make_unique<WidgetPlanner>(rules_, roomRegions_, popupRegions_);
    findWalkMoves();
}

namespace {

// An area whose tap does nothing but move to another view, whatever the progress.
bool onlyWarps(const TouchRecord& t) {
    return !t.priorityWarp && !t.canBeRefused() && t.customActionKeys[0].empty() &&
           t.customActionKeys[1].empty() && t.customActionKeys[2].empty() && t.enFlagID <= 0 &&
           !t.enFlagIDWithOtherFlag && !t.setTemporaryFlag && !t.setOtherFlag && !t.removeItemIDs &&
           !t.needReload && !t.getItemID && !t.retainItemWithFlag && !t.warpWithFlags && !t.mysteryID &&
           t.warpID > 0;
}

}  // namespace

void Explorer::findWalkMoves() {
    const RoomModel& model = rules_.model();
    auto isPlainTarget = [&](int to) {
        const BackRecord* target = model.back(to);
        return target && target->customActionKey != "clear";
    };
    for (const auto& [id, back] : model.backs()) {
        for (int a = 0; a < 3; ++a) {
            const std::optional<ArrowRecord>& arrow = back.arrows[a];
            if (arrow && arrow->setTemporaryFlags.empty() && isPlainTarget(arrow->warpID)) {
                walkMoves_[id].push_back({id, arrow->warpID, true, a});
            }
        }
        const std::vector<TapRegion>& regions = roomRegions_[id];
        for (size_t r = 0; r < regions.size(); ++r) {
            const TouchRecord& first = back.touches[regions[r].areas.front()];
            if (onlyWarps(first) && isPlainTarget(first.warpID)) {
                const bool known = std::any_of(walkMoves_[id].begin(), walkMoves_[id].end(),
                                               [&](const WalkMove& m) { return m.to == first.warpID; });
                if (!known) walkMoves_[id].push_back({id, first.warpID, false, static_cast<int>(r)});
            }
        }
    }
    // Views that reach each other by such moves form a group.
    std::map<int, std::set<int>> reach;
    for (const auto& [id, back] : model.backs()) {
        std::set<int>& seen = reach[id];
        std::deque<int> queue{id};
        seen.insert(id);
        while (!queue.empty()) {
            const int b = queue.front();
            queue.pop_front();
            for (const WalkMove& m : walkMoves_[b]) {
                if (seen.insert(m.to).second) queue.push_back(m.to);
            }
        }
    }
    for (const auto& [id, seen] : reach) {
        int group = id;
        for (int other : seen) {
            if (reach[other].count(id)) group = std::min(group, other);
        }
        group_[id] = group;
        members_[group].push_back(id);
    }
}

bool Explorer::canWalk(const ProgressState& s) const {
    auto group = group_.find(s.back);
    return s.showing == 0 && (s.phase == Phase::Main || s.phase == Phase::Minigame) &&
           group != group_.end() && members_.at(group->second).size() > 1;
}

uint64_t Explorer::nodeKey(const ProgressState& s) const {
    // A state in a group of views stands for the same state in every view of the group: the player
    // walks between them, which also clears a view's widget states and the passcode. An open
    // close-up does not depend on the view under it, and walking on is possible once it closes.
    auto group = group_.find(s.back);
    if (group == group_.end() || members_.at(group->second).size() < 2 ||
        !(s.phase == Phase::Main || s.phase == Phase::Minigame)) {
        return s.key();
    }
    return s.key(group->second, false);
}

std::vector<WalkMove> Explorer::route(int from, int to) const {
    std::map<int, WalkMove> via;
    std::deque<int> queue{from};
    via[from] = {};
    while (!queue.empty() && !via.count(to)) {
        const int b = queue.front();
        queue.pop_front();
        auto moves = walkMoves_.find(b);
        if (moves == walkMoves_.end()) continue;
        for (const WalkMove& m : moves->second) {
            if (via.count(m.to)) continue;
            via[m.to] = m;
            queue.push_back(m.to);
        }
    }
    std::vector<WalkMove> out;
    if (!via.count(to)) return out;
    for (int b = to; b != from; b = via[b].from) out.push_back(via[b]);
    std::reverse(out.begin(), out.end());
    return out;
}

ProgressState Explorer::walk(const ProgressState& s, int to, PerformedAction* done) const {
    ProgressState t = s;
    std::vector<WalkMove> moves = route(s.back, to);
    if (to == s.back && !(s.view.empty() && s.passcode.empty())) {
        // Out and back again, so the view is built afresh.
        auto out = walkMoves_.find(s.back);
        if (out == walkMoves_.end() || out->second.empty()) return t;
        const WalkMove first = out->second.front();
        moves = route(first.to, to);
        if (moves.empty()) return t;
        moves.insert(moves.begin(), first);
    }
    for (const WalkMove& m : moves) {
        PerformedAction step;
        if (m.arrow) {
            step.report = rules_.arrow(t, m.index);
            step.title = "back " + std::to_string(m.from) + ": arrow " + arrowWord(m.index) + " (" +
                         step.report.record().str() + ")";
            step.script.push_back({std::string("arrow ") + arrowWord(m.index), step.report.messagePages});
        } else {
            const TapRegion& r = roomRegions_.at(m.from).at(static_cast<size_t>(m.index));
            step.report = rules_.tapRoom(t, r.x, r.y);
            step.title = "back " + std::to_string(m.from) + ": tap " + step.report.record().str();
            step.script.push_back({"room " + fraction(r.x) + " " + fraction(r.y), step.report.messagePages});
        }
        if (done) done->walk.push_back(std::move(step));
    }
    return t;
}

std::vector<Explorer::Successor> Explorer::successors(const ProgressState& s, bool describe) const {
    struct Describing {
        const RoomRules& rules;
        bool before;
        ~Describing() { rules.setDescribing(before); }
    } restore{rules_, rules_.describing()};
    rules_.setDescribing(describe);
    std::vector<Successor> out;
    if (s.phase == Phase::Escaped || s.phase == Phase::MinigameCleared) return out;
    out.reserve(32);
    const uint64_t here = nodeKey(s);
    // Where the actions can happen: here as things are (back 0), and in every view one can walk to;
    // walking out and in again also builds the current view afresh.
    std::vector<int> backs{0};
    if (canWalk(s)) {
        for (int b : members_.at(group_.at(s.back))) {
            if (b != s.back || !(s.view.empty() && s.passcode.empty())) backs.push_back(b);
        }
    }
    for (int b : backs) {
        const ProgressState at = b == 0 ? s : walk(s, b, nullptr);
        if (b != 0 && at.back != b) continue;
        const std::vector<WidgetPlan> plans = planner_->plans(at);
        for (PlayerAction action : actions(at, plans)) {
            action.back = b;
            auto result = performHere(at, action, &plans, describe);
            if (!result) continue;
            const uint64_t key = nodeKey(result->first);
            if (result->second.report.outcome != StepReport::Outcome::Broken && key == here) continue;
            out.push_back({action, std::move(result->first), std::move(result->second), key});
        }
    }
    return out;
}

std::vector<PlayerAction> Explorer::actions(const ProgressState& s,
                                            const std::vector<WidgetPlan>& plans) const {
    using Kind = PlayerAction::Kind;
    std::vector<PlayerAction> out;
    if (s.phase == Phase::Escaped || s.phase == Phase::MinigameCleared) return out;
    std::vector<int> selections{0};
    for (int item : s.items) {
        if (item != s.showing && std::find(selections.begin(), selections.end(), item) == selections.end()) {
            selections.push_back(item);
        }
    }
    if (s.showing == 0) {
        auto regions = roomRegions_.find(s.back);
        if (regions != roomRegions_.end()) {
            const std::vector<bool>& reads = roomRegionReadsItem_.at(s.back);
            const std::vector<bool>& inert = roomRegionInert_.at(s.back);
            for (size_t i = 0; i < regions->second.size(); ++i) {
                if (inert[i]) continue;
                for (int item : selections) {
                    out.push_back({Kind::RoomTap, static_cast<int>(i), item});
                    if (!reads[i]) break;
                }
            }
        }
        for (const WidgetPlan& plan : plans) out.push_back({Kind::Plan, plan.kind, 0});
        for (int a = 0; a < 3; ++a) out.push_back({Kind::Arrow, a, 0});
        for (size_t i = 1; i < selections.size(); ++i) {
            const ItemRecord* record = rules_.model().item(selections[i]);
            if (record && record->hasCloseUpPlay()) out.push_back({Kind::OpenCloseUp, selections[i], 0});
        }
        return out;
    }
    auto regions = popupRegions_.find(s.showing);
    if (regions != popupRegions_.end()) {
        for (size_t i = 0; i < regions->second.size(); ++i) {
            for (int item : selections) out.push_back({Kind::PopupTap, static_cast<int>(i), item});
        }
    }
    for (const WidgetPlan& plan : plans) out.push_back({Kind::Plan, plan.kind, 0});
    out.push_back({Kind::Close, 0, 0});
    return out;
}

bool Explorer::select(ProgressState& t, int item, PerformedAction& done) const {
    if (t.selected == item) return true;
    if (item != 0) {
        const std::string box = boxOf(t, item);
        if (rules_.selectItem(t, item).outcome != StepReport::Outcome::Completed) return false;
        done.script.push_back({box, 0});
        return true;
    }
    const std::string box = boxOf(t, t.selected);
    const bool opens = t.showing == 0;
    rules_.tapSelectedBox(t);
    done.script.push_back({box, 0});
    if (opens) {
        // The selected box opens its close-up; closing it leaves nothing selected.
        rules_.closePopup(t);
        done.script.push_back({kCloseButton, 0});
    }
    return true;
}

void Explorer::closeIdleCloseUp(ProgressState& t, PerformedAction& done) const {
    while (t.showing != 0) {
        const ItemRecord* item = rules_.model().item(t.showing);
        if (item && item->hasCloseUpPlay()) return;
        rules_.closePopup(t);
        done.script.push_back({kCloseButton, 0});
    }
}

std::optional<std::pair<ProgressState, PerformedAction>> Explorer::perform(const ProgressState& s,
                                                                           const PlayerAction& action) const {
    if (action.back == 0) return performHere(s, action, nullptr);
    if (!canWalk(s)) return std::nullopt;
    PerformedAction walked;
    const ProgressState at = walk(s, action.back, &walked);
    if (at.back != action.back) return std::nullopt;
    auto result = performHere(at, action, nullptr);
    if (result) result->second.walk = std::move(walked.walk);
    return result;
}

std::optional<std::pair<ProgressState, PerformedAction>> Explorer::performHere(
    const ProgressState& s, const PlayerAction& action, const std::vector<WidgetPlan>* knownPlans,
    bool describe) const {
    using Kind = PlayerAction::Kind;
    using Outcome = StepReport::Outcome;
    ProgressState t = s;
    PerformedAction done;
    std::string place, with;
    if (describe) {
        place = s.showing != 0 ? "close-up of " + rules_.itemName(s.showing) + ": "
                               : "back " + std::to_string(s.back) + ": ";
        if (action.item != 0) with = " with " + rules_.itemName(action.item) + " selected";
    }
    // A script command for a tap at (x, y), built only when the action is told.
    auto tapLine = [&](const char* verb, float x, float y, int pages) {
        if (describe)
            done.script.push_back({std::string(verb) + " " + fraction(x) + " " + fraction(y), pages});
    };
    switch (action.kind) {
        case Kind::RoomTap:
        case Kind::PopupTap: {
            const bool room = action.kind == Kind::RoomTap;
            const auto& regions = room ? roomRegions_.at(s.back) : popupRegions_.at(s.showing);
            const TapRegion& r = regions.at(static_cast<size_t>(action.value));
            if (!select(t, action.item, done)) return std::nullopt;
            done.report = room ? rules_.tapRoom(t, r.x, r.y) : rules_.tapPopup(t, r.x, r.y);
            if (describe) {
                done.title = place + "tap";
                if (done.report.hasRecord()) done.title += " " + done.report.record().str();
                done.title += with;
            }
            tapLine(room ? "room" : "popup", r.x, r.y, done.report.messagePages);
            break;
        }
        case Kind::Plan: {
            const std::vector<WidgetPlan> computed =
                knownPlans ? std::vector<WidgetPlan>() : planner_->plans(s);
            const std::vector<WidgetPlan>& plans = knownPlans ? *knownPlans : computed;
            auto chosen = std::find_if(plans.begin(), plans.end(),
                                       [&](const WidgetPlan& p) { return p.kind == action.value; });
            if (chosen == plans.end()) return std::nullopt;
            const WidgetPlan& plan = *chosen;
            if (describe) done.title = place + plan.title + " (" + plan.where.str() + ")";
            if (!select(t, 0, done)) return std::nullopt;
            bool finished = false;
            for (const PlannedTap& tap : plan.taps) {
                StepReport step;
                if (tap.kind == PlannedTap::Kind::Room) {
                    step = rules_.tapRoom(t, tap.x, tap.y);
                    tapLine("room", tap.x, tap.y, step.messagePages);
                } else if (tap.kind == PlannedTap::Kind::Drag) {
                    step = rules_.dragRoom(t, tap.x, tap.y, tap.x1, tap.y1);
                    if (describe) {
                        done.script.push_back({"drag-room " + fraction(tap.x) + " " + fraction(tap.y) + " " +
                                                   fraction(tap.x1) + " " + fraction(tap.y1),
                                               step.messagePages});
                    }
                } else {
                    step = rules_.tapPopup(t, tap.x, tap.y);
                    tapLine("popup", tap.x, tap.y, step.messagePages);
                }
                merge(done.report, step);
                if (step.outcome == Outcome::Invalid || step.outcome == Outcome::Refused) return std::nullopt;
                if (!(step.outcome == Outcome::Ended && step.widgetStep)) {
                    finished = true;
                    break;
                }
            }
            if (!finished) return std::nullopt;
            break;
        }
        case Kind::Arrow: {
            done.report = rules_.arrow(t, action.value);
            if (done.report.outcome == Outcome::Invalid) return std::nullopt;
            if (describe)
                done.title =
                    place + "arrow " + arrowWord(action.value) + " (" + done.report.record().str() + ")";
            done.script.push_back(
                {std::string("arrow ") + arrowWord(action.value), done.report.messagePages});
            break;
        }
        case Kind::OpenCloseUp: {
            if (!select(t, action.value, done)) return std::nullopt;
            const std::string box = boxOf(t, action.value);
            done.report = rules_.tapSelectedBox(t);
            if (describe) done.title = "open the close-up of " + rules_.itemName(action.value);
            done.script.push_back({box, 0});
            break;
        }
        case Kind::Close: {
            done.report = rules_.closePopup(t);
            if (describe) done.title = "close the close-up of " + rules_.itemName(s.showing);
            done.script.push_back({kCloseButton, 0});
            break;
        }
    }
    const StepReport& r = done.report;
    if (r.outcome == Outcome::Invalid) return std::nullopt;
    if (r.outcome != Outcome::Broken) {
        if (r.outcome == Outcome::Ended && r.widgetStep) return std::nullopt;
        closeIdleCloseUp(t, done);
        // The search compares the states it keeps itself.
        if (describe && t.key() == s.key()) return std::nullopt;
    }
    return std::make_pair(std::move(t), std::move(done));
}

void Explorer::explore(const ProgressState& start, size_t limit, bool (*isGoal)(const ProgressState&),
                       bool stopAtGoal) {
    nodes_.clear();
    next_.clear();
    previous_.clear();
    goals_.clear();
    faults_.clear();
    limitHit_ = false;
    stoppedAtGoal_ = false;
    std::unordered_map<uint64_t, uint32_t> index;
    index.reserve(std::min<size_t>(limit, size_t{1} << 20));
    nodes_.push_back({start, 0, {}, 0, false});
    next_.emplace_back();
    previous_.emplace_back();
    index.emplace(nodeKey(start), 0);
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        if (isGoal(nodes_[i].state)) {
            goals_.push_back(i);
            nodes_[i].expanded = true;
            if (stopAtGoal) {
                stoppedAtGoal_ = true;
                return;
            }
            continue;
        }
        bool complete = true;
        const ProgressState here = nodes_[i].state;
        for (Successor& next : successors(here, false)) {
            if (next.done.report.outcome == StepReport::Outcome::Broken) {
                faults_.push_back({i, next.action, next.done.report.reason, next.done.report.record()});
                continue;
            }
            const uint64_t key = next.key;
            auto found = index.find(key);
            uint32_t j;
            if (found != index.end()) {
                j = found->second;
            } else {
                if (nodes_.size() >= limit) {
                    limitHit_ = true;
                    complete = false;
                    continue;
                }
                j = static_cast<uint32_t>(nodes_.size());
                index.emplace(key, j);
                nodes_.push_back({std::move(next.state), i, next.action, nodes_[i].depth + 1, false});
                next_.emplace_back();
                previous_.emplace_back();
            }
            if (j == i || std::find(next_[i].begin(), next_[i].end(), j) != next_[i].end()) continue;
            next_[i].push_back(j);
            previous_[j].push_back(i);
        }
        nodes_[i].expanded = complete;
    }
}

std::vector<PlayerAction> Explorer::pathTo(uint32_t node) const {
    std::vector<PlayerAction> out;
    while (node != 0) {
        out.push_back(nodes_[node].action);
        node = nodes_[node].parent;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::vector<bool> Explorer::canReachGoal() const {
    std::vector<bool> live(nodes_.size(), false);
    std::deque<uint32_t> queue;
    for (uint32_t g : goals_) {
        live[g] = true;
        queue.push_back(g);
    }
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i].expanded && !live[i]) {
            live[i] = true;
            queue.push_back(i);
        }
    }
    while (!queue.empty()) {
        const uint32_t v = queue.front();
        queue.pop_front();
        for (uint32_t u : previous_[v]) {
            if (!live[u]) {
                live[u] = true;
                queue.push_back(u);
            }
        }
    }
    return live;
}

}  // namespace roomkit
