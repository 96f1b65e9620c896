// The room view's side of a tap: the gate over the back's touch records, the effect chain and its
// data step.
#include <algorithm>

#include "RoomRules.h"
#include "RoomRulesChain.h"

namespace roomkit {

namespace {

bool listed(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// The selected item is a parameter so that roomTapTaken can ask about an item other than
// s.selected. Conditions left out of the record pass, and the first one that fails refuses it.
bool RoomRules::conditionsHold(const TouchRecord& t, const TouchRules& rules, const ProgressState& s,
                               int selected) const {
    if (t.disableFlagID > 0 && s.hasFlag(t.disableFlagID)) return false;
    // The list blocks the record when all its flags are set, unlike the single flag above: with
    // flags 4 and 7 listed, having 4 alone does not block.
    if (t.disableFlagIDs && s.allFlags(*t.disableFlagIDs)) return false;
    if (t.needFlagIDs && !s.allFlags(*t.needFlagIDs)) return false;
    if (t.needItemIDs && !listed(*t.needItemIDs, selected)) return false;
    if (t.needTemporaryFlag && !listed(t.needTemporaryFlag->values, tempValue(s, rules.needTemp)))
        return false;
    if (t.needOtherFlag && !listed(t.needOtherFlag->values, otherValue(s, rules.needOther))) return false;
    if (t.mysteryID && !isPlayingMinigame(s)) return false;
    return true;
}

// Tells which record's effect chain a tap would run, without changing progress. It follows the
// order of dragRoom, so the two have to be changed together.
const TouchRecord* RoomRules::recordTaking(const ProgressState& s, float x, float y) const {
    const BackRules* b = backRules(s.back);
    if (!b || s.showing != 0) return nullptr;
    for (size_t i = 0; i < b->areas.size(); ++i) {
        if (!b->areas[i].contains(x, y)) continue;
        const TouchRecord& t = b->record->touches[i];
        // A warp whose flag is set takes the tap ahead of the record's conditions and runs no
        // effect chain, so there is no record to return.
        if (t.priorityWarp && s.hasFlag(t.priorityWarp->flag)) return nullptr;
        if (conditionsHold(t, b->touches[i], s, s.selected)) return &t;
        if (!t.touchThrough) return nullptr;
    }
    return nullptr;
}

// Answers whether a tap in the region does anything with the given item selected. A priority warp
// counts as taken here, whereas recordTaking gives null for it.
bool RoomRules::roomTapTaken(const ProgressState& s, int selected, const TapRegion& region) const {
    const BackRules* b = backRules(s.back);
    if (!b) return false;
    for (size_t i : region.areas) {
        const TouchRecord& t = b->record->touches[i];
        if (t.priorityWarp && s.hasFlag(t.priorityWarp->flag)) return true;
        if (conditionsHold(t, b->touches[i], s, selected)) return true;
        if (!t.touchThrough) return false;
    }
    return false;
}

StepReport RoomRules::tapRoom(ProgressState& s, float x, float y) const {
    // Equal start and end points mean no movement, so a draggable piece is judged where it rests.
    return dragRoom(s, x, y, x, y);
}

StepReport RoomRules::tapRoom(ProgressState& s, const TapRegion& region) const {
    // The region already knows which areas hold its point, so dragRoom skips the hit test. Its
    // indices must be in list order, because the first record that holds wins.
    return dragRoom(s, region.x, region.y, region.x, region.y, &region.areas);
}

// Picks one record at the start point and runs its chain; the end point matters just for a drag.
// With hits given, the areas are taken from that list instead of being tested against the point.
StepReport RoomRules::dragRoom(ProgressState& s, float x0, float y0, float x1, float y1,
                               const std::vector<size_t>* hits) const {
    StepReport report;
    Chain chain(report, describing_);
    const BackRules* b = backRules(s.back);
    if (s.showing != 0 || !b || s.phase == Phase::Escaped || s.phase == Phase::MinigameCleared) {
        report.outcome = StepReport::Outcome::Invalid;
        return report;
    }
    const TouchRecord* taken = nullptr;
    // The records whose areas hold the point, in list order.
    const size_t count = hits ? hits->size() : b->areas.size();
    for (size_t h = 0; h < count; ++h) {
        const size_t i = hits ? (*hits)[h] : h;
        if (!hits && !b->areas[i].contains(x0, y0)) continue;
        const TouchRecord& t = b->record->touches[i];
        // Tested before the conditions, so the warp works even where the record itself would be
        // refused. None of the record's other effects run.
        if (t.priorityWarp && s.hasFlag(t.priorityWarp->flag)) {
            report.taken = &t.where;
            warp(s, t.priorityWarp->warp, chain);
            return report;
        }
        if (!conditionsHold(t, b->touches[i], s, s.selected)) {
            // Pages add up over the walk: a refused record that lets the tap through still shows
            // its message before a later record takes the tap.
            if (t.showMessageDisable) report.messagePages += messagePages(*t.showMessageDisable, false);
            if (t.touchThrough) continue;
            report.taken = &t.where;
            report.outcome = StepReport::Outcome::Refused;
            if (describing_) report.reason = "refused";
            return report;
        }
        taken = &t;
        break;
    }
    if (!taken) {
        report.outcome = StepReport::Outcome::Refused;
        if (describing_) report.reason = "no area takes the tap";
        return report;
    }
    report.taken = &taken->where;
    // A piece is moved when the first of the record's actions is a drag; a drag key in a later
    // place is checked by dragStep at the resting position.
    if (touchRules(*b, *taken).actions[0].kind == ActionKey::Kind::Drag && dragExists(s)) {
        const DragGeometry& g = b->drag;
        float px = g.startX + (x1 - x0);
        float py = g.startY + (y1 - y0) + g.rideY;
        if (x1 != x0 || y1 != y0) {
            // Positions are fractions of the view here and become content units below. With startY
            // 0.2, a finger rising from 0.3 to 0.5 and a rideY of 0.1, py is 0.5; a top limit of
            // 0.45 holds it there, which is 180 in a view 400 high.
            px = std::min(std::max(px, g.left), g.right);
            py = std::min(std::max(py, g.bottom), g.top);
            chain.dragMoved = true;
            chain.dragX = px * b->view.width;
            chain.dragY = py * b->view.height;
        }
    }
    runChain(s, *b, taken, chain);
    return report;
}

// Runs the actions, then the message, the mystery and the data step. A step that ends the chain
// skips everything after it, so flags still pending are not set, but widget states already stepped
// stay as they are.
void RoomRules::runChain(ProgressState& s, const BackRules& b, const TouchRecord* t, Chain& chain) const {
    const TouchRules& rules = touchRules(b, *t);
    for (int k = 0; k < 3; ++k) {
        // An animation only shows pictures; a missing or skipped one lets the chain go on at once.
        if (customAction(s, b, t->customActionKeys[k], rules.actions[k], chain) == Step::End) return;
    }
    if (t->showMessage) chain.report.messagePages += messagePages(*t->showMessage, false);
    if (t->mysteryID && mysteryStep(s, b, *t->mysteryID, chain) == Step::End) return;
    dataStep(s, *t, rules, chain);
}

RoomRules::Step RoomRules::mysteryStep(ProgressState& s, const BackRules& b, int mysteryID,
                                       Chain& chain) const {
    const MysteryRecord* m = model_.mystery(mysteryID);
    const std::vector<int>& shown = b.shownMysteries;
    // The mystery needs both a supplement for this back and a place in the back's list of shown
    // mysteries; otherwise the chain is broken rather than just ended.
    if (!m || !m->supplements.count(s.back) ||
        std::find(shown.begin(), shown.end(), mysteryID) == shown.end()) {
        chain.broken("mystery " + std::to_string(mysteryID) + " has no overlay on back " +
                     std::to_string(s.back) + " to blink");
        return Step::End;
    }
    if (s.hasFlag(m->enFlagID)) {
        chain.end([&] { return "mystery " + std::to_string(mysteryID) + " was found already"; });
        return Step::End;
    }
    // Nothing is counted yet: dataStep sets the flag and raises the count, so both happen in the
    // same step.
    chain.mysteryFound = true;
    chain.pendingFlags.push_back(m->enFlagID);
    return Step::Continue;
}

void RoomRules::dataStep(ProgressState& s, const TouchRecord& t, const TouchRules& rules,
                         Chain& chain) const {
    // The record's own flag and the pending ones come first, so the conditions below see them. If
    // flags 2 and 5 are asked for, 2 is set and this tap sets 5, the combined flag follows in the
    // same tap.
    if (t.enFlagID > 0) setFlag(s, t.enFlagID, chain);
    for (int f : chain.pendingFlags) setFlag(s, f, chain);
    chain.pendingFlags.clear();
    if (t.enFlagIDWithOtherFlag && s.allFlags(t.enFlagIDWithOtherFlag->flagIDs)) {
        if (t.enFlagIDWithOtherFlag->getItemID > 0)
            chain.pendingItems.push_back(t.enFlagIDWithOtherFlag->getItemID);
        setFlag(s, t.enFlagIDWithOtherFlag->enFlagID, chain);
    }
    if (t.setTemporaryFlag) setTemp(s, rules.setTemp, t.setTemporaryFlag->value);
    if (t.setOtherFlag) setOther(s, rules.setOther, t.setOtherFlag->value);
    // The selected item is used up just where the record asked for one. With retainItemWithFlag
    // this removal is off, and the items named there go once all its flags are set.
    if (!t.retainItemWithFlag && !t.retainItemAfterUse && t.needItemIDs) removeItem(s, s.selected, chain);
    if (t.removeItemIDs) {
        for (int id : *t.removeItemIDs) removeItem(s, id, chain);
    }
    if (t.retainItemWithFlag && s.allFlags(t.retainItemWithFlag->flagIDs)) {
        for (int id : t.retainItemWithFlag->itemIDs) removeItem(s, id, chain);
    }
    if (chain.mysteryFound) {
        chain.mysteryFound = false;
        ++s.found;
        if (describing_)
            chain.report.effects.push_back("mystery found (" + std::to_string(s.found) + " of " +
                                           std::to_string(model_.minigame().mysteryCount) + ")");
        if (s.found == model_.minigame().mysteryCount) {
            s.phase = Phase::MinigameCleared;
            if (describing_) chain.report.effects.push_back("the minigame is complete");
        }
    }
    // Comes after the flags, stored values and removals, so the rebuild works from the state this
    // tap has made.
    if (t.needReload) rebuild(s, chain);
    int item = t.getItemID.value_or(0);
    if (item > 0 || !chain.pendingItems.empty()) {
        // An item earned through combined flags takes the place of the record's own: with
        // getItemID 4 and 9 pending, 9 alone is given.
        if (!chain.pendingItems.empty()) item = chain.pendingItems.front();
        chain.pendingItems.clear();
        if (!this->item(item)) {
            chain.broken("gives item " + std::to_string(item) + ", which is not in item.plist");
            return;
        }
        giveItem(s, item, chain);
    }
    int target = t.warpID;
    // The flags set above count here, so the tap that completes the list already goes to the other
    // target. The warp is last, which keeps the steps before it on the back that was tapped.
    if (t.warpWithFlags && s.allFlags(t.warpWithFlags->flags)) target = t.warpWithFlags->warp;
    if (target > 0) warp(s, target, chain);
}

// Continue passes control to the next key in runChain, and End stops the chain. Steps that end it
// have already written the outcome through chain.end.
RoomRules::Step RoomRules::customAction(ProgressState& s, const BackRules& b, const std::string& key,
                                        ActionKey action, Chain& chain) const {
    using Kind = ActionKey::Kind;
    switch (action.kind) {
        case Kind::None:
        case Kind::Show:
            return Step::Continue;
        case Kind::Input:
            return keypadStep(s, b, key, chain);
        case Kind::Label:
            return labelStep(s, b, action.number, chain);
        case Kind::Switch:
            return switchStep(s, b, key, action.number, chain);
        case Kind::Drag:
            return dragStep(s, b, chain);
        case Kind::Slider:
            return sliderStep(s, b, key, action.number, chain);
        case Kind::Rotate:
            return rotateStep(s, b, key, action.number, chain);
        case Kind::Order:
            return orderStep(s, b, key, action.number, chain);
        case Kind::Message:
            // Counts a fixed two pages, whatever the key, and lets the chain go on.
            chain.report.messagePages += 2;
            return Step::Continue;
        case Kind::Advert:
            chain.end(
                [&] { return "\"" + key + "\" opens an advertisement alert; the tap's effects end there"; });
            return Step::End;
        case Kind::Unknown:
            break;
    }
    chain.end([&] { return "\"" + key + "\" names no custom action; the tap's effects end there"; });
    return Step::End;
}

RoomRules::Step RoomRules::dragStep(ProgressState& s, const BackRules& b, Chain& chain) const {
    if (!dragExists(s)) {
        chain.end("\"drag\" on a back without a draggable piece");
        return Step::End;
    }
    const DragPiece& d = b.record->drag;
    const tk::Size piece = b.piece;
    // The position and the goal are given in multiples of the piece's size: a piece 100 wide with
    // goalX 3 and goalWidth 0.5 is accepted from 300 to 350, both ends included.
    float x = piece.width * d.posX, y = piece.height * d.posY;
    if (chain.dragMoved) {
        // dragRoom has already turned the fractions back into content units, the same units as the
        // goal below.
        x = chain.dragX;
        y = chain.dragY;
    }
    // While the needed flag is missing, the goal is not accepted wherever the piece lies.
    const bool counted = d.needFlagID <= 0 || s.hasFlag(d.needFlagID);
    const float gx = piece.width * d.goalX, gy = piece.height * d.goalY;
    const float gw = piece.width * d.goalWidth, gh = piece.height * d.goalHeight;
    if (counted && x >= gx && x <= gx + gw && y >= gy && y <= gy + gh) return Step::Continue;
    chain.end("the piece is not dropped in its goal", true);
    return Step::End;
}

RoomRules::DragGeometry RoomRules::dragGeometry(const BackRecord& back) const {
    const BackRules* b = backRules(back.id);
    // The stored geometry belongs to one record object. Another record with the same id, such as
    // an altered copy, is measured afresh.
    return b && b->record == &back ? b->drag : measureDrag(back);
}

RoomRules::DragGeometry RoomRules::measureDrag(const BackRecord& back) const {
    const DragPiece& d = back.drag;
    const tk::Size piece = room_.frameSize(d.name);
    const tk::Size view = backSize(back.id);
    const float w = piece.width, h = piece.height;
    // Everything here is a fraction of the view, found from multiples of the piece's size: a piece
    // 80 wide with posX 2 in a view 640 wide starts at 160 / 640 = 0.25.
    DragGeometry g{};
    g.startX = w * d.posX / view.width;
    g.startY = h * d.posY / view.height;
    g.goalX = w * d.goalX / view.width;
    g.goalY = h * d.goalY / view.height;
    g.goalW = w * d.goalWidth / view.width;
    g.goalH = h * d.goalHeight / view.height;
    // The limits are fractions of the piece's height, the left and right ones too.
    g.left = h * d.borderLeft / view.width;
    g.right = h * d.borderRight / view.width;
    g.bottom = h * d.borderBottom / view.height;
    g.top = h * d.borderTop / view.height;
    g.rideY = 0.1f;
    return g;
}

}  // namespace roomkit
