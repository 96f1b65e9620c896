// The close-up of an item: its tap areas with their angles and combines, and its count-up labels.
#include <algorithm>

#include "RoomRules.h"
#include "RoomRulesChain.h"

namespace roomkit {

namespace {

bool listed(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

// A record without a change is not enabled, so at most it turns the item. A condition left out
// passes; where both are given, the selected item and the angle must each be listed.
bool RoomRules::popupEnabled(const PopupChange* change, const ProgressState& s) const {
    if (!change) return false;
    if (change->needItemIDs && !listed(*change->needItemIDs, s.selected)) return false;
    if (change->needAngles && !listed(*change->needAngles, s.angle)) return false;
    return true;
}

// Walks the records as tapPopup does but changes nothing. A tap that would just turn the item
// gives null here, although tapPopup accepts it.
const PopupTouch* RoomRules::popupRecordTaking(const ProgressState& s, float x, float y) const {
    const ItemRecord* item = this->item(s.showing);
    if (!item) return nullptr;
    for (const PopupTouch& t : item->touches) {
        if (!t.area.contains(x, y)) continue;
        if (popupEnabled(t.change ? &*t.change : nullptr, s)) return &t;
        if (!t.touchThrough) return nullptr;
    }
    return nullptr;
}

StepReport RoomRules::tapPopup(ProgressState& s, float x, float y) const {
    StepReport report;
    Chain chain(report, describing_);
    const ItemRules* rules = itemRules(s.showing);
    if (!rules) {
        report.outcome = StepReport::Outcome::Invalid;
        return report;
    }
    const ItemRecord* item = rules->record;
    bool turned = false;
    for (const PopupTouch& t : item->touches) {
        if (!t.area.contains(x, y)) continue;
        if (popupEnabled(t.change ? &*t.change : nullptr, s)) {
            report.taken = &t.where;
            // The rules' touches run parallel to the record's, so the index comes from the address
            // of t; the loop has to iterate by reference for this to work.
            popupChain(s, *rules, t, rules->touches[static_cast<size_t>(&t - item->touches.data())], chain);
            return report;
        }
        // The angle stops at the number of angle images: with two images it goes 0, 1, 2 and stays
        // there. With touchThrough the walk goes on, and a later record's needAngles is tested
        // against the new angle.
        if (t.changeAngle && s.angle < static_cast<int>(item->angleImages.size())) {
            ++s.angle;
            turned = true;
            if (describing_) report.effects.push_back("turns it to angle " + std::to_string(s.angle));
            report.taken = &t.where;
        }
        if (!t.touchThrough) break;
    }
    if (!turned) {
        report.outcome = StepReport::Outcome::Refused;
        if (describing_) report.reason = "nothing in the close-up takes the tap";
    }
    return report;
}

void RoomRules::popupChain(ProgressState& s, const ItemRules& item, const PopupTouch& t, ActionKey action,
                           Chain& chain) const {
    const std::string& key = t.customActionKey;
    if (action.kind != ActionKey::Kind::None) {
        if (action.kind != ActionKey::Kind::Label) {
            chain.end([&] { return "\"" + key + "\" is no close-up action; the tap's effects end there"; });
            return;
        }
        const int n = keyNumber(key, 6);
        const std::vector<LabelView> views = popupLabels(s);
        if (n >= 0 && static_cast<size_t>(n) < views.size()) {
            stepLabel(s, item.record->labels, static_cast<size_t>(n), true, item.labels, s.popup);
            s.passcode.clear();
            // The labels are read again because views still holds the texts from before the step.
            for (const LabelView& v : popupLabels(s)) s.passcode += v.shown();
        }
        const std::optional<WidgetAnswer>& answer = item.record->labels.answer;
        if (!answer || s.passcode != answer->answer) {
            chain.end("the close-up's labels do not show the answer", true);
            return;
        }
        // The flag waits in the chain until popupData has swapped the item, so it stays unset if
        // that step breaks.
        if (answer->enFlagID > 0) chain.pendingFlags.push_back(answer->enFlagID);
    }
    if (t.showMessage) chain.report.messagePages += messagePages(*t.showMessage, true);
    popupData(s, t, chain);
}

void RoomRules::popupData(ProgressState& s, const PopupTouch& t, Chain& chain) const {
    const PopupChange& change = *t.change;
    // Decided before the change sets its own flag, so a flag gained by this very tap does not
    // count towards the replacement.
    const bool replaceShown = !(change.needRemoveFlagIDs && !s.allFlags(*change.needRemoveFlagIDs));
    if (s.selected != 0) {
        const ItemRecord* selected = this->item(s.selected);
        const bool consume =
            !(selected && selected->needRemoveFlagIDs && !s.allFlags(*selected->needRemoveFlagIDs));
        if (consume) removeItem(s, s.selected, chain);
        s.selected = 0;
    }
    if (change.enFlagID) setFlag(s, *change.enFlagID, chain);
    if (change.getItemIDs.empty()) {
        chain.broken("the close-up change gives no item (\"getItemIDs\" is empty)");
        return;
    }
    const int next = change.getItemIDs.front();
    if (!this->item(next)) {
        chain.broken("the close-up change gives item " + std::to_string(next) +
                     ", which is not in item.plist");
        return;
    }
    const int shown = s.showing;
    if (describing_ && next != shown)
        chain.report.effects.push_back(itemName(shown) + " becomes " + itemName(next));
    const ItemRecord* shownRecord = this->item(shown);
    // With items 3 and 5 held and 5 shown, a change to 9 leaves 3 and 9; if the shown item has to
    // stay, the list becomes 3, 5, 9.
    if (replaceShown && !(shownRecord && shownRecord->notRemoveByCombine)) {
        auto it = std::find(s.items.begin(), s.items.end(), shown);
        if (it != s.items.end()) *it = next;
    } else {
        s.items.push_back(next);
    }
    s.showing = next;
    s.angle = 0;
    // Label states are keyed by number alone, so those left from the old item would be read as
    // states of the new item's labels.
    s.popup.clear();
    for (int f : chain.pendingFlags) setFlag(s, f, chain);
    chain.pendingFlags.clear();
    if (t.removeAfterUse) {
        // s.showing is the new item by now, so that is the one removed, not the item that was
        // tapped.
        removeItem(s, s.showing, chain);
        s.showing = 0;
        if (describing_) chain.report.effects.push_back("the close-up closes");
    }
}

}  // namespace roomkit
