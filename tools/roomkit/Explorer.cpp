/*
 * Searches breadth first through the states a player can bring a room into and builds a graph of
 * them. The constructor works out the tap regions of the views and which views can be walked
 * between. From one state, forEachSuccessor() walks to the views in reach, lists the actions there
 * and applies each to a copy through the rules. explore() does this for batches of nodes on
 * several threads, then takes the results in by node order. finishGraph() adds the reverse edges
 * and flag bits, so pathTo(), canReachGoal() and gainsAnyOf() need explore() to have run.
 */
#include "Explorer.h"

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <cstdio>
#include <deque>
#include <thread>
#include <utility>

#include "BatchPool.h"

namespace roomkit {

namespace {

// Fixed at four decimals for script commands, so 0.5 becomes 0.5000. snprintf() cuts longer text
// at 15 characters instead of running over the buffer.
std::string fraction(float v) {
    char text[16];
    std::snprintf(text, sizeof text, "%.4f", static_cast<double>(v));
    return text;
}

// A script names an item by its position, counted from 0: with items {7, 9}, item 9 is "item 1".
// The item must be in the list, as a missing one would give the position past the end.
std::string boxOf(const ProgressState& s, int item) {
    auto it = std::find(s.items.begin(), s.items.end(), item);
    return "item " + std::to_string(it - s.items.begin());
}

const char* kCloseButton = "popup 0.02 0.98";

// Adds the report of one tap to that of a whole plan. Effects, flags and pages pile up, while
// outcome, reason and widgetStep are those of the latest tap. The record taken is replaced only by
// a step that has one.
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
    // A new field of the record that can change the progress has to be tested here too, or regions
    // that use it would be passed over by the search. For enFlagID and warpID, zero and negative
    // values count as unset.
    return !t.priorityWarp && !t.needItemIDs && !t.mysteryID && t.customActionKeys[0].empty() &&
           t.customActionKeys[1].empty() && t.customActionKeys[2].empty() && t.enFlagID <= 0 &&
           !t.enFlagIDWithOtherFlag && !t.setTemporaryFlag && !t.setOtherFlag && !t.retainItemWithFlag &&
           !t.removeItemIDs && !t.needReload && !t.getItemID && t.warpID <= 0 && !t.warpWithFlags &&
           !t.showInterstitial;
}

// Whether the selected item can matter to a tap: the record needs items, or one of its keys starts
// with "order" and the view's orders have set items. actions() tries the carried items only on
// regions where this holds.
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
    }
    for (const auto& [id, item] : rules_.model().items()) {
        std::vector<Area> areas;
        for (const PopupTouch& t : item.touches) areas.push_back(t.area);
        popupRegions_[id] = TapRegions::of(areas);
    }
    for (const auto& entry : rules_.model().backs()) {
        const int id = entry.first;
        const BackRecord& back =
            entry.second;  // a structured binding cannot be captured before C++20's P1091
        BackPlay play;
        // A pointer into roomRegions_, which is why that map is filled completely before this loop
        // starts.
        play.regions = &roomRegions_.at(id);
        for (const TapRegion& r : *play.regions) {
            // One area that may change something is enough to keep the whole region in the search.
            play.inert.push_back(std::all_of(r.areas.begin(), r.areas.end(),
                                             [&](size_t a) { return changesNothing(back.touches[a]); }));
            play.readsItem.push_back(std::any_of(r.areas.begin(), r.areas.end(), [&](size_t a) {
                return readsSelection(back.touches[a], back);
            }));
        }
        for (int a = 0; a < 3; ++a) play.arrows[a] = back.arrows[a].has_value();
        // The index is the position the new entry is about to get, so this has to come before the
        // push_back().
        playIndex_.add(id, static_cast<uint32_t>(plays_.size()));
        plays_.push_back(std::move(play));
    }
    // Both region maps are complete by now, and findWalkMoves() comes last because it looks views
    // up through playIndex_ and writes into plays_.
    planner_ = std::make_unique<WidgetPlanner>(rules_, roomRegions_, popupRegions_);
    findWalkMoves();
}

namespace {

// An area whose tap does nothing but move to another view, whatever the progress.
bool onlyWarps(const TouchRecord& t) {
    // The tap must not be refusable, as a refusal could depend on the progress, and warpID must be
    // above 0. A walk relies on the move working in each state of the view.
    return !t.priorityWarp && !t.canBeRefused() && t.customActionKeys[0].empty() &&
           t.customActionKeys[1].empty() && t.customActionKeys[2].empty() && t.enFlagID <= 0 &&
           !t.enFlagIDWithOtherFlag && !t.setTemporaryFlag && !t.setOtherFlag && !t.removeItemIDs &&
           !t.needReload && !t.getItemID && !t.retainItemWithFlag && !t.warpWithFlags && !t.mysteryID &&
           t.warpID > 0;
}

}  // namespace

// Works in three steps: collect the moves that change nothing but the view, find by breadth-first
// search which view reaches which, and group the views that reach each other. route(), walk() and
// writeNodeKey() build on the result.
void Explorer::findWalkMoves() {
    const RoomModel& model = rules_.model();
    // Requiring the target to be in the model also means that the lookup of m.to in the search
    // below finds an index.
    auto isPlainTarget = [&](int to) {
        const BackRecord* target = model.back(to);
        return target && target->customActionKey != "clear";
    };
    for (const auto& [id, back] : model.backs()) {
        std::vector<WalkMove>& moves = plays_[playIndex_.find(id)].walkMoves;
        for (int a = 0; a < 3; ++a) {
            const std::optional<ArrowRecord>& arrow = back.arrows[a];
            // An arrow that sets temporary flags changes the progress, so it stays an ordinary
            // action and is no walk move.
            if (arrow && arrow->setTemporaryFlags.empty() && isPlainTarget(arrow->warpID)) {
                moves.push_back({id, arrow->warpID, true, a});
            }
        }
        const std::vector<TapRegion>& regions = roomRegions_[id];
        for (size_t r = 0; r < regions.size(); ++r) {
            const TouchRecord& first = back.touches[regions[r].areas.front()];
            if (onlyWarps(first) && isPlainTarget(first.warpID)) {
                // A tap is added only if no earlier move leads to the same view. Arrows are
                // entered first, so they win over taps.
                const bool known = std::any_of(moves.begin(), moves.end(),
                                               [&](const WalkMove& m) { return m.to == first.warpID; });
                if (!known) moves.push_back({id, first.warpID, false, static_cast<int>(r)});
            }
        }
    }
    // From every view, the first move into each view it reaches, breadth first.
    for (BackPlay& from : plays_) {
        // Both lists are indexed by the target's position in plays_, not by its id.
        from.via.assign(plays_.size(), {});
        from.reaches.assign(plays_.size(), false);
    }
    for (size_t f = 0; f < plays_.size(); ++f) {
        BackPlay& from = plays_[f];
        std::deque<size_t> queue{f};
        // The start reaches itself without a move, so its own via entry stays empty; route() stops
        // before reading it.
        from.reaches[f] = true;
        while (!queue.empty()) {
            const size_t b = queue.front();
            queue.pop_front();
            for (const WalkMove& m : plays_[b].walkMoves) {
                const uint32_t to = playIndex_.find(m.to);
                if (from.reaches[to]) continue;
                from.reaches[to] = true;
                // Set once per view, at the first arrival, so the way is a shortest one: with
                // moves 1 to 2, 2 to 3 and 1 to 3, view 3 is entered from 1 directly.
                from.via[to] = m;
                queue.push_back(to);
            }
        }
    }
    // Views that reach each other by such moves form a group.
    std::vector<int> ids;
    // backs() is gone through in the same order as in the constructor, so ids[i] is the id of
    // plays_[i].
    for (const auto& [id, back] : model.backs()) ids.push_back(id);
    for (size_t i = 0; i < ids.size(); ++i) {
        // A group is named by its smallest id. If 5 and 3 reach each other and 3 also leads to 8,
        // which has no way back, then 5 and 3 get group 3 and 8 stays alone in group 8. Members
        // agree on the name because reaching each other carries over from view to view.
        int group = ids[i];
        for (size_t j = 0; j < ids.size(); ++j) {
            if (plays_[i].reaches[j] && plays_[j].reaches[i]) group = std::min(group, ids[j]);
        }
        plays_[i].group = group;
        members_[group].push_back(ids[i]);
    }
    // This needs the finished groups. A view alone in its group has no other view to walk to and
    // return from, so it keeps a key of its own in writeNodeKey().
    for (BackPlay& p : plays_) p.walkable = members_.at(p.group).size() > 1;
}

// Walking needs the room itself in front, with no close-up open, one of the two phases of play,
// and a view whose group has at least one other member.
bool Explorer::canWalk(const ProgressState& s) const {
    const BackPlay* p = play(s.back);
    return s.showing == 0 && (s.phase == Phase::Main || s.phase == Phase::Minigame) && p && p->walkable;
}

void Explorer::writeNodeKey(const ProgressState& s, KeyWords& out) const {
    // A state in a group of views stands for the same state in every view of the group: the player
    // walks between them, which also clears a view's widget states and the passcode. An open
    // close-up does not depend on the view under it, and walking on is possible once it closes.
    const BackPlay* p = play(s.back);
    if (!p || !p->walkable || !(s.phase == Phase::Main || s.phase == Phase::Minigame)) {
        s.writeKey(out, s.back, true);
    } else {
        // With views 3 and 5 in group 3, a state in view 5 gets the same key as its counterpart in
        // view 3, so the graph holds one node for both.
        s.writeKey(out, p->group, false);
    }
}

// The walk moves from one view to another, in playing order. The result is empty when both are the
// same view, when one is unknown and when there is no way, so callers have to tell these cases
// apart themselves.
std::vector<WalkMove> Explorer::route(int from, int to) const {
    std::vector<WalkMove> out;
    const BackPlay* start = play(from);
    const uint32_t target = playIndex_.find(to);
    if (!start || target == IdIndex::kNone || !start->reaches[target]) return out;
    // via holds the last move into a view, so the way is gathered from its end: for 1, 2, 3 it
    // yields 2 to 3, then 1 to 2, and is turned round afterwards.
    for (int b = to; b != from; b = start->via[playIndex_.find(b)].from)
        out.push_back(start->via[playIndex_.find(b)]);
    std::reverse(out.begin(), out.end());
    return out;
}

// Plays the walk through the rules on a copy of s, so that leaving and entering views has its
// usual effects. There is no result to signal failure: without a way t stays equal to s, and
// callers compare t.back with the view they wanted. With done null the moves are made without
// being told.
void Explorer::walk(const ProgressState& s, int to, ProgressState& t, PerformedAction* done) const {
    t = s;
    std::vector<WalkMove> moves = route(s.back, to);
    if (to == s.back && !(s.view.empty() && s.passcode.empty())) {
        // Out and back again, so the view is built afresh.
        const BackPlay* here = play(s.back);
        if (!here || here->walkMoves.empty()) return;
        // route() gives nothing for a view to itself, so the detour is put together here: the
        // first walk move out, then the way back from its target.
        const WalkMove first = here->walkMoves.front();
        moves = route(first.to, to);
        if (moves.empty()) return;
        moves.insert(moves.begin(), first);
    }
    for (const WalkMove& m : moves) {
        if (!done) {
            // The index of a move is the arrow's number for an arrow and a position in the view's
            // regions for a tap.
            if (m.arrow) {
                rules_.arrow(t, m.index);
            } else {
                rules_.tapRoom(t, (*play(m.from)->regions)[static_cast<size_t>(m.index)]);
            }
            continue;
        }
        PerformedAction step;
        if (m.arrow) {
            step.report = rules_.arrow(t, m.index);
            step.title = "back " + std::to_string(m.from) + ": arrow " + arrowWord(m.index) + " (" +
                         step.report.record().str() + ")";
            step.script.push_back({std::string("arrow ") + arrowWord(m.index), step.report.messagePages});
        } else {
            const TapRegion& r = roomRegions_.at(m.from).at(static_cast<size_t>(m.index));
            step.report = rules_.tapRoom(t, r);
            step.title = "back " + std::to_string(m.from) + ": tap " + step.report.record().str();
            step.script.push_back({"room " + fraction(r.x) + " " + fraction(r.y), step.report.messagePages});
        }
        done->walk.push_back(std::move(step));
    }
}

namespace {

// Sets whether the rules tell their steps for as long as it lives.
struct Describing {
    // The former setting is remembered and put back on any way out of the scope, early returns
    // included, so uses can be nested.
    Describing(const RoomRules& rules, bool describe) : rules(rules), before(rules.describing()) {
        rules.setDescribing(describe);
    }
    ~Describing() { rules.setDescribing(before); }
    const RoomRules& rules;
    bool before;
};

}  // namespace

// Hands visit() the result of each action worth taking from s, including those in views to be
// walked to first. The arguments live in work and in locals that the next action overwrites, so
// visit() must copy or move what it wants to keep. Threads running this at the same time each need
// their own Scratch.
template <class Visit>
void Explorer::forEachSuccessor(const ProgressState& s, bool describe, Scratch& work, Visit&& visit) const {
    if (s.phase == Phase::Escaped || s.phase == Phase::MinigameCleared) return;
    writeNodeKey(s, work.here);
    // Where the actions can happen: here as things are (back 0), and in every view one can walk to;
    // walking out and in again also builds the current view afresh.
    std::vector<int>& backs = work.backs;
    backs.assign(1, 0);
    if (canWalk(s)) {
        for (int b : members_.at(play(s.back)->group)) {
            // The current view is listed again only when it has widget states or a passcode to
            // lose; otherwise a walk out and in would repeat what back 0 already tries.
            if (b != s.back || !(s.view.empty() && s.passcode.empty())) backs.push_back(b);
        }
    }
    StepReport report;
    PerformedAction told;
    for (int b : backs) {
        if (b != 0) {
            walk(s, b, work.at, nullptr);
            // A walk that did not arrive shows only in the view it ended in.
            if (work.at.back != b) continue;
        }
        const ProgressState& at = b == 0 ? s : work.at;
        // Plans and actions are worked out after the walk, from the state it leads to, because
        // they depend on the view and its widgets.
        planner_->plans(at, work.plans);
        actions(at, work.plans, work.actions);
        for (PlayerAction action : work.actions) {
            // The view goes into the action, so that perform() can later repeat the same walk
            // before it.
            action.back = b;
            report = StepReport();
            if (describe) told = PerformedAction();
            if (!apply(at, action, &work.plans, work.result, report, describe ? &told : nullptr)) continue;
            writeNodeKey(work.result, work.key);
            // Node keys are compared, so merely changing to another view of the group counts as no
            // change. A broken outcome is passed on even then, because it is recorded as a fault
            // and not as a state.
            if (report.outcome != StepReport::Outcome::Broken && work.key == work.here) continue;
            if (describe) told.report = report;
            visit(action, work.result, report, describe ? &told : nullptr, work.key);
        }
    }
}

// The told successors of one state. Unlike the graph of explore(), this list keeps several actions
// that lead to the same state.
std::vector<Explorer::Successor> Explorer::successors(const ProgressState& s) const {
    std::vector<Successor> out;
    const Describing told(rules_, true);
    Scratch work;
    forEachSuccessor(s, true, work,
                     [&](const PlayerAction& action, const ProgressState& t, const StepReport&,
                         PerformedAction* told, const KeyWords&) {
                         // Moving the told action out is fine, as a fresh one is put in its place
                         // before the next action.
                         out.push_back({action, t, std::move(*told)});
                     });
    return out;
}

// Fills out with the actions to try in s. Their order matters: of several actions with the same
// result the first becomes the edge, so another order would change the paths and the numbering of
// the nodes.
void Explorer::actions(const ProgressState& s, const std::vector<WidgetPlan>& plans,
                       std::vector<PlayerAction>& out) const {
    using Kind = PlayerAction::Kind;
    out.clear();
    if (s.phase == Phase::Escaped || s.phase == Phase::MinigameCleared) return;
    // The 0 for nothing selected must come first, since the loop over regions may stop after one
    // entry. Items held twice are tried once: {4, 4, 6} gives {0, 4, 6}. The item whose close-up
    // is showing is left out.
    boost::container::small_vector<int, 8> selections{0};
    for (int item : s.items) {
        if (item != s.showing && std::find(selections.begin(), selections.end(), item) == selections.end()) {
            selections.push_back(item);
        }
    }
    if (s.showing == 0) {
        if (const BackPlay* p = play(s.back)) {
            const std::vector<TapRegion>& regions = *p->regions;
            for (size_t i = 0; i < regions.size(); ++i) {
                if (p->inert[i]) continue;
                for (int item : selections) {
                    // A refused tap changes nothing; it is not worth making the state it leads to.
                    if (rules_.roomTapTaken(s, item, regions[i]))
                        out.push_back({Kind::RoomTap, static_cast<int>(i), item});
                    // Where the selection cannot matter, the tap with nothing selected stands for
                    // the others.
                    if (!p->readsItem[i]) break;
                }
            }
            // A plan is referred to by its kind, by which apply() finds it again in the list of
            // plans.
            for (const WidgetPlan& plan : plans) out.push_back({Kind::Plan, plan.kind, 0});
            for (int a = 0; a < 3; ++a) {
                if (p->arrows[a]) out.push_back({Kind::Arrow, a, 0});
            }
        } else {
            for (const WidgetPlan& plan : plans) out.push_back({Kind::Plan, plan.kind, 0});
        }
        // Starts at 1 to pass over the entry for nothing selected. An item without play in its
        // close-up is not offered, since closeIdleCloseUp() would close it again at once.
        for (size_t i = 1; i < selections.size(); ++i) {
            const ItemRecord* record = rules_.item(selections[i]);
            if (record && record->hasCloseUpPlay()) out.push_back({Kind::OpenCloseUp, selections[i], 0});
        }
        return;
    }
    // While a close-up is open, the room's regions and arrows are out of reach. Its taps are not
    // filtered beforehand; those without effect drop out later, when the keys are compared.
    auto regions = popupRegions_.find(s.showing);
    if (regions != popupRegions_.end()) {
        for (size_t i = 0; i < regions->second.size(); ++i) {
            for (int item : selections) out.push_back({Kind::PopupTap, static_cast<int>(i), item});
        }
    }
    for (const WidgetPlan& plan : plans) out.push_back({Kind::Plan, plan.kind, 0});
    out.push_back({Kind::Close, 0, 0});
}

// Brings t to the wanted selection by the taps a player would make, with item 0 for none. False
// means that the rules did not complete the selection, and the action is then given up.
bool Explorer::select(ProgressState& t, int item, PerformedAction* told) const {
    if (t.selected == item) return true;
    if (item != 0) {
        const std::string box = told ? boxOf(t, item) : std::string();
        if (rules_.selectItem(t, item).outcome != StepReport::Outcome::Completed) return false;
        if (told) told->script.push_back({box, 0});
        return true;
    }
    const std::string box = told ? boxOf(t, t.selected) : std::string();
    // Has to be read before the tap, which itself changes what is showing.
    const bool opens = t.showing == 0;
    rules_.tapSelectedBox(t);
    if (told) told->script.push_back({box, 0});
    if (opens) {
        // The selected box opens its close-up; closing it leaves nothing selected.
        rules_.closePopup(t);
        if (told) told->script.push_back({kCloseButton, 0});
    }
    return true;
}

// Closes close-ups that offer nothing to play, so that they do not become states of their own. It
// goes on until none is showing or one with play comes up; an item the rules do not know counts as
// having none.
void Explorer::closeIdleCloseUp(ProgressState& t, PerformedAction* told) const {
    while (t.showing != 0) {
        const ItemRecord* item = rules_.item(t.showing);
        if (item && item->hasCloseUpPlay()) return;
        rules_.closePopup(t);
        if (told) told->script.push_back({kCloseButton, 0});
    }
}

// Carries out one action, such as a step of pathTo(), and tells it with title and script. The
// result is empty when the walk or the action is not possible in s.
std::optional<std::pair<ProgressState, PerformedAction>> Explorer::perform(const ProgressState& s,
                                                                           const PlayerAction& action) const {
    std::pair<ProgressState, PerformedAction> out;
    if (action.back == 0) {
        // No plans are handed over, so apply() computes them for s itself. The report is written
        // straight into the told action.
        if (!apply(s, action, nullptr, out.first, out.second.report, &out.second)) return std::nullopt;
        return out;
    }
    if (!canWalk(s)) return std::nullopt;
    PerformedAction walked;
    ProgressState at;
    walk(s, action.back, at, &walked);
    if (at.back != action.back) return std::nullopt;
    if (!apply(at, action, nullptr, out.first, out.second.report, &out.second)) return std::nullopt;
    // The walk is told separately and added only once the action has worked.
    out.second.walk = std::move(walked.walk);
    return out;
}

// Applies the action to a copy of s. On false, t and report may be half done and must be ignored.
// The report has to come in empty, because a plan adds its taps up in it. knownPlans must have
// been made for this very s; null has them computed here. With told null, no wording is produced.
bool Explorer::apply(const ProgressState& s, const PlayerAction& action,
                     const std::vector<WidgetPlan>* knownPlans, ProgressState& t, StepReport& report,
                     PerformedAction* told) const {
    using Kind = PlayerAction::Kind;
    using Outcome = StepReport::Outcome;
    t = s;
    std::string place, with;
    // The wording is taken from s, because t may show something else by the time the title is put
    // together.
    if (told) {
        place = s.showing != 0 ? "close-up of " + rules_.itemName(s.showing) + ": "
                               : "back " + std::to_string(s.back) + ": ";
        if (action.item != 0) with = " with " + rules_.itemName(action.item) + " selected";
    }
    // A script command for a tap at (x, y), written only when the action is told.
    auto tapLine = [&](const char* verb, float x, float y, int pages) {
        if (told) told->script.push_back({std::string(verb) + " " + fraction(x) + " " + fraction(y), pages});
    };
    switch (action.kind) {
        case Kind::RoomTap:
        case Kind::PopupTap: {
            const bool room = action.kind == Kind::RoomTap;
            const auto& regions = room ? *play(s.back)->regions : popupRegions_.at(s.showing);
            const TapRegion& r = regions.at(static_cast<size_t>(action.value));
            if (!select(t, action.item, told)) return false;
            report = room ? rules_.tapRoom(t, r) : rules_.tapPopup(t, r.x, r.y);
            if (told) {
                told->title = place + "tap";
                if (report.hasRecord()) told->title += " " + report.record().str();
                told->title += with;
            }
            tapLine(room ? "room" : "popup", r.x, r.y, report.messagePages);
            break;
        }
        case Kind::Plan: {
            const std::vector<WidgetPlan> computed =
                knownPlans ? std::vector<WidgetPlan>() : planner_->plans(s);
            const std::vector<WidgetPlan>& plans = knownPlans ? *knownPlans : computed;
            auto chosen = std::find_if(plans.begin(), plans.end(),
                                       [&](const WidgetPlan& p) { return p.kind == action.value; });
            if (chosen == plans.end()) return false;
            const WidgetPlan& plan = *chosen;
            if (told) told->title = place + plan.title + " (" + plan.where->str() + ")";
            // The taps of a plan are made with nothing selected, so an item still selected is put
            // away first.
            if (!select(t, 0, told)) return false;
            bool finished = false;
            for (const PlannedTap& tap : plan.taps) {
                StepReport step;
                if (tap.kind == PlannedTap::Kind::Room) {
                    step = tap.region ? rules_.tapRoom(t, *tap.region) : rules_.tapRoom(t, tap.x, tap.y);
                    tapLine("room", tap.x, tap.y, step.messagePages);
                } else if (tap.kind == PlannedTap::Kind::Drag) {
                    step = rules_.dragRoom(t, tap.x, tap.y, tap.x1, tap.y1,
                                           tap.region ? &tap.region->areas : nullptr);
                    if (told) {
                        told->script.push_back({"drag-room " + fraction(tap.x) + " " + fraction(tap.y) + " " +
                                                    fraction(tap.x1) + " " + fraction(tap.y1),
                                                step.messagePages});
                    }
                } else {
                    step = rules_.tapPopup(t, tap.x, tap.y);
                    tapLine("popup", tap.x, tap.y, step.messagePages);
                }
                merge(report, step);
                if (step.outcome == Outcome::Invalid || step.outcome == Outcome::Refused) return false;
                // A tap that ends as a step within a widget leads on to the next one; any other
                // outcome completes the plan. If three taps end as widget step, widget step and
                // Completed, the third sets finished.
                if (!(step.outcome == Outcome::Ended && step.widgetStep)) {
                    finished = true;
                    break;
                }
            }
            // When the taps run out while the widget is still in the middle of its play, the plan
            // has come to nothing.
            if (!finished) return false;
            break;
        }
        case Kind::Arrow: {
            report = rules_.arrow(t, action.value);
            // Turned away here already, before record() is read for the title.
            if (report.outcome == Outcome::Invalid) return false;
            if (told) {
                told->title = place + "arrow " + arrowWord(action.value) + " (" + report.record().str() + ")";
                told->script.push_back(
                    {std::string("arrow ") + arrowWord(action.value), report.messagePages});
            }
            break;
        }
        case Kind::OpenCloseUp: {
            // With nothing selected beforehand, the item at position 1 gives "item 1" twice in the
            // script: the first tap selects it, the second opens it. If it is selected already,
            // the first is left out.
            if (!select(t, action.value, told)) return false;
            report = rules_.tapSelectedBox(t);
            if (told) {
                told->title = "open the close-up of " + rules_.itemName(action.value);
                told->script.push_back({boxOf(t, action.value), 0});
            }
            break;
        }
        case Kind::Close: {
            report = rules_.closePopup(t);
            if (told) {
                // Named from s, as t no longer shows the close-up that was just closed.
                told->title = "close the close-up of " + rules_.itemName(s.showing);
                told->script.push_back({kCloseButton, 0});
            }
            break;
        }
    }
    if (report.outcome == Outcome::Invalid) return false;
    if (report.outcome != Outcome::Broken) {
        // A lone tap that merely moved a widget on is no action of its own: the search plays
        // widgets through plans, from first tap to result.
        if (report.outcome == Outcome::Ended && report.widgetStep) return false;
        // Done before states are compared, so that a tap which only opened an idle close-up counts
        // as no change.
        closeIdleCloseUp(t, told);
        // The search compares the states it keeps itself.
        if (told && t.key() == s.key()) return false;
    }
    return true;
}

namespace {

// How many threads the search may use: the processors this process may run on, at most 16.
unsigned searchThreads() {
#ifdef __linux__
    cpu_set_t set;
    // The affinity mask can hold fewer processors than the machine has. If it cannot be read, the
    // count below is used instead.
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::clamp(CPU_COUNT(&set), 1, 16));
#endif
    // hardware_concurrency() may return 0 when the number is not known; the lower bound makes that
    // one thread.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
}

}  // namespace

// Expands one node into the calling thread's own harvest. store_ is only read, which lets several
// threads do this at once, and nothing becomes part of the graph until explore() takes it in.
void Explorer::expandInto(uint32_t node, bool (*isGoal)(const ProgressState&), Scratch& work,
                          Harvest& out) const {
    // The reference stays valid through the call because nothing else here adds to expansions.
    Expansion& e = out.expansions.emplace_back();
    e.node = node;
    e.first = static_cast<uint32_t>(out.found.size());
    work.state = store_.state(node);
    e.goal = isGoal(work.state);
    work.met.clear();
    // A goal is not played on from, so its expansion has a count of 0.
    if (!e.goal) {
        forEachSuccessor(
            work.state, false, work,
            [&](const PlayerAction& action, const ProgressState& t, const StepReport& report,
                PerformedAction*, const KeyWords& key) {
                const bool broken = report.outcome == StepReport::Outcome::Broken;
                const uint64_t hash = hashWords(key.data(), key.size());
                // Broken results are left out of the comparison, so each faulty action is reported
                // on its own.
                if (!broken) {
                    // Many actions of one state lead to the same state: only the first
                    // counts, as the graph has one edge for them all.
                    for (uint32_t k : work.met) {
                        const Found& other = out.found[k];
                        // Hash and length rule out most candidates cheaply, but the words decide,
                        // as different keys can share a hash.
                        if (other.hash == hash && other.restAt - other.keyAt == key.size() &&
                            std::equal(key.begin(), key.end(),
                                       out.words.begin() + static_cast<std::ptrdiff_t>(other.keyAt)))
                            return;
                    }
                    // The index of the entry about to be appended, so this must stay ahead of the
                    // emplace_back().
                    work.met.push_back(static_cast<uint32_t>(out.found.size()));
                }
                Found& f = out.found.emplace_back();
                f.action = action;
                f.broken = broken;
                if (f.broken) {
                    f.taken = report.taken;
                    f.reason = report.reason;
                }
                f.hash = hash;
                // The key lies from keyAt to restAt and the rest from there to end: a first result
                // with five key words and two more has 0, 5 and 7. Positions are kept and not
                // pointers, because words may move as it grows.
                f.keyAt = out.words.size();
                out.words.insert(out.words.end(), key.begin(), key.end());
                f.restAt = out.words.size();
                t.writeRest(out.words, ProgressState::keyHasView(key.data()));
                f.end = out.words.size();
            });
    }
    e.count = static_cast<uint32_t>(out.found.size()) - e.first;
    // The states kept before this batch do not change while it is expanded. The table's slots are
    // fetched for all the successors first, so that their misses of the cache overlap.
    for (uint32_t k = e.first; k < e.first + e.count; ++k) store_.prefetch(out.found[k].hash);
    for (uint32_t k = e.first; k < e.first + e.count; ++k) {
        Found& f = out.found[k];
        // This can find only states from before the batch. One that another node of the same batch
        // leads to is looked up again when it is taken in.
        if (!f.broken)
            f.known = store_.find({out.words.data() + f.keyAt, out.words.data() + f.restAt}, f.hash);
    }
}

// Builds the graph anew, with start as node 0. Once limit nodes are kept no more are added, but
// edges between kept nodes still are. isGoal is called from several threads at once, so it must
// not write to anything they share.
void Explorer::explore(const ProgressState& start, size_t limit, bool (*isGoal)(const ProgressState&),
                       bool stopAtGoal) {
    store_.clear();
    nodes_.clear();
    nextEdges_.clear();
    // The edges of node i run from nextStart_[i] up to nextStart_[i + 1]. With two edges from node
    // 0 and one from node 1 it reads 0, 2, 3, so each node taken in has to add exactly one entry,
    // even without edges.
    nextStart_.assign(1, 0);
    goals_.clear();
    faults_.clear();
    limitHit_ = false;
    stoppedAtGoal_ = false;
    // Set before the pool is made and put back after it is gone, so the setting is not switched
    // while nodes are being expanded.
    const Describing quiet(rules_, false);
    {
        KeyWords key;
        writeNodeKey(start, key);
        std::vector<uint32_t> rest;
        start.writeRest(rest, ProgressState::keyHasView(key.data()));
        // store_ and nodes_ grow side by side: a state's number in one is its node in the other,
        // so an add() always goes with a push_back().
        store_.add({key.data(), key.size()}, hashWords(key.data(), key.size()), rest);
        nodes_.push_back({0, 0, {}, false});
    }
    // The nodes are expanded in batches, by several threads when there are many: expanding a node
    // only reads the states kept so far. Then the batch's successors are taken in the nodes' order,
    // as one thread going through the nodes one by one would take them, so the graph, its numbering
    // and every path are the same whatever the number of threads.
    BatchPool pool(searchThreads());
    std::vector<Scratch> scratch(pool.threads());
    std::vector<Harvest> harvests(pool.threads());
    constexpr size_t kChunk = 16, kBatch = 4096;
    std::vector<std::pair<unsigned, size_t>> order;  // where each node of the batch was expanded
    bool done = false;
    for (uint32_t i = 0; i < nodes_.size() && !done;) {
        const size_t batchStart = i;
        // Fixed before anything is taken in: nodes added meanwhile lie behind batchEnd and wait
        // for the next batch. The first batch is the start alone.
        const size_t batchEnd = std::min(nodes_.size(), batchStart + kBatch);
        for (Harvest& h : harvests) {
            h.expansions.clear();
            h.found.clear();
            h.words.clear();
        }
        pool.run(batchEnd - batchStart, kChunk, [&](unsigned w, size_t k) {
            expandInto(static_cast<uint32_t>(batchStart + k), isGoal, scratch[w], harvests[w]);
        });
        // Finds each node's results again: if thread 2 expanded node 4100 as its sixth in a batch
        // starting at 4097, order[3] becomes {2, 5}.
        order.assign(batchEnd - batchStart, {0, 0});
        for (unsigned w = 0; w < pool.threads(); ++w) {
            for (size_t k = 0; k < harvests[w].expansions.size(); ++k)
                order[harvests[w].expansions[k].node - batchStart] = {w, k};
        }
        for (; i < batchEnd; ++i) {
            const Harvest& h = harvests[order[i - batchStart].first];
            const Expansion& e = h.expansions[order[i - batchStart].second];
            if (e.goal) {
                goals_.push_back(i);
                // Marked as expanded so that canReachGoal() does not take it for a node whose
                // successors are unknown.
                nodes_[i].expanded = true;
                nextStart_.push_back(nextEdges_.size());
                if (stopAtGoal) {
                    stoppedAtGoal_ = true;
                    done = true;
                    break;
                }
                continue;
            }
            bool complete = true;
            const size_t first = nextEdges_.size();
            for (uint32_t k = e.first; k < e.first + e.count; ++k) {
                const Found& f = h.found[k];
                if (f.broken) {
                    faults_.push_back({i, f.action, f.reason, f.taken ? *f.taken : Location()});
                    continue;
                }
                const std::span<const uint32_t> key(h.words.data() + f.keyAt, h.words.data() + f.restAt);
                // An earlier node of this batch may have added the state since it was looked up,
                // hence the second search.
                uint32_t j = f.known != StateStore::kNone ? f.known : store_.find(key, f.hash);
                if (j == StateStore::kNone) {
                    // The successor is dropped and the node stays marked as unexpanded. The loop
                    // goes on, since later successors may be kept already and still need their
                    // edges.
                    if (nodes_.size() >= limit) {
                        limitHit_ = true;
                        complete = false;
                        continue;
                    }
                    j = store_.add(
                        key, f.hash,
                        std::span<const uint32_t>(h.words.data() + f.restAt, h.words.data() + f.end));
                    // The first node to lead here becomes the parent. As nodes are taken in order
                    // of depth, this gives a shortest way from the start.
                    nodes_.push_back({i, nodes_[i].depth + 1, f.action, false});
                }
                // Searching from first on covers just this node's own edges, which is where a
                // repeat would be.
                if (j == i || std::find(nextEdges_.begin() + static_cast<std::ptrdiff_t>(first),
                                        nextEdges_.end(), j) != nextEdges_.end())
                    continue;
                nextEdges_.push_back(j);
            }
            nodes_[i].expanded = complete;
            nextStart_.push_back(nextEdges_.size());
        }
    }
    finishGraph();
}

// Whether after has a flag from among, other than except, that before lacks; a negative except
// leaves none out. The bit table serves unless finishGraph() met a key with other flags, in which
// case the keys themselves are compared.
bool Explorer::gainsAnyOf(uint32_t before, uint32_t after, const FlagSet& among, int except) const {
    if (otherFlags_)
        return ProgressState::keyGainsAnyOf(store_.key(before), store_.key(after), among, except);
    for (size_t w = 0; w < flagWidth_; ++w) {
        uint64_t gained =
            flagBits_[after * flagWidth_ + w] & ~flagBits_[before * flagWidth_ + w] & among.words()[w];
        // The excepted flag is cleared only in the word that holds it: 70 / 64 is 1 and 70 % 64 is
        // 6, so flag 70 would be bit 6 of word 1.
        if (except >= 0 && except < FlagSet::kBits && static_cast<size_t>(except) / 64 == w)
            gained &= ~(uint64_t{1} << (except % 64));
        if (gained) return true;
    }
    return false;
}

// Derives the lookup tables from the finished nodes and edges, and has to run again whenever those
// change.
void Explorer::finishGraph() {
    flagWidth_ = 0;
    otherFlags_ = false;
    for (uint32_t n = 0; n < nodes_.size(); ++n) {
        // Keys hold 32-bit words and the table 64-bit ones, rounded up: three words need (3 + 1) /
        // 2 = 2. The widest key sets the width of each row.
        flagWidth_ = std::max(flagWidth_, (ProgressState::keyFlagBits(store_.key(n)).size() + 1) / 2);
        otherFlags_ = otherFlags_ || ProgressState::keyHasOtherFlags(store_.key(n));
    }
    flagBits_.assign(nodes_.size() * flagWidth_, 0);
    for (uint32_t n = 0; n < nodes_.size(); ++n) {
        const std::span<const uint32_t> bits = ProgressState::keyFlagBits(store_.key(n));
        // Word 3 of a key goes into the upper half of table word 1, as 3 / 2 is 1 and 3 % 2 * 32
        // is 32. It is widened first, because shifting a 32-bit value by 32 is undefined.
        for (size_t w = 0; w < bits.size(); ++w)
            flagBits_[n * flagWidth_ + w / 2] |= uint64_t{bits[w]} << (w % 2 * 32);
    }
    // Nodes left when the search stopped at a goal have no edges.
    nextStart_.resize(nodes_.size() + 1, nextEdges_.size());
    // Turns the edges round by counting. For edges 0 to 1, 0 to 2 and 1 to 2 the counts are 0, 0,
    // 1, 2, their running sums 0, 0, 1, 3, and the predecessors come out as 0, 0, 1: one for node
    // 1 and two for node 2.
    std::vector<uint64_t> count(nodes_.size() + 1, 0);
    for (uint32_t v : nextEdges_) ++count[v + 1];
    previousStart_.assign(nodes_.size() + 1, 0);
    for (size_t v = 0; v < nodes_.size(); ++v) previousStart_[v + 1] = previousStart_[v] + count[v + 1];
    previousEdges_.assign(nextEdges_.size(), 0);
    // The next free place for each node. It is a copy, because previousStart_ must keep the
    // beginnings.
    std::vector<uint64_t> fill(previousStart_.begin(), previousStart_.end() - 1);
    // In the order the predecessors were expanded, as the search met them.
    for (uint32_t u = 0; u < nodes_.size(); ++u) {
        for (uint32_t v : next(u)) previousEdges_[fill[v]++] = u;
    }
    nextEdges_.shrink_to_fit();
}
// Follows the parents back to node 0, the start, whose own path is empty. A parent has a smaller
// number than its child, so the loop ends. Walks are not entries of their own; an action's back
// tells where one is needed.
std::vector<PlayerAction> Explorer::pathTo(uint32_t node) const {
    std::vector<PlayerAction> out;
    while (node != 0) {
        out.push_back(nodes_[node].action);
        node = nodes_[node].parent;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// Spreads backwards from the goals along the reverse edges, marking each node once.
std::vector<bool> Explorer::canReachGoal() const {
    std::vector<bool> live(nodes_.size(), false);
    std::deque<uint32_t> queue;
    for (uint32_t g : goals_) {
        live[g] = true;
        queue.push_back(g);
    }
    // What lies beyond a node that was not fully expanded is unknown, so it counts as live too.
    // False therefore means that no goal can be reached, while true may only mean that the search
    // did not rule it out.
    for (uint32_t i = 0; i < nodes_.size(); ++i) {
        if (!nodes_[i].expanded && !live[i]) {
            live[i] = true;
            queue.push_back(i);
        }
    }
    while (!queue.empty()) {
        const uint32_t v = queue.front();
        queue.pop_front();
        for (uint32_t u : previous(v)) {
            if (!live[u]) {
                live[u] = true;
                queue.push_back(u);
            }
        }
    }
    return live;
}

}  // namespace roomkit
