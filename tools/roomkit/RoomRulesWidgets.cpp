// The puzzle widgets of the room view as far as they change progress: the keypad, count-up labels,
// switches, sliders, order slots and rotating parts, each stepped by its custom action key.
#include <algorithm>

#include "RoomRules.h"
#include "RoomRulesChain.h"

namespace roomkit {

namespace {

// labelViews hands this out as a span for labels without strings of their own, so it has to
// outlive the views.
const std::string kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The digit at `position` of an answer text, as a widget shows a solved puzzle.
int answerDigit(const std::string& answer, size_t position) {
    // Positions past the end give 0. For the answer 302, position 0 gives 3 and position 3 gives
    // 0; the subtraction expects the text to hold decimal digits.
    if (position >= answer.size()) return 0;
    return answer[position] - '0';
}

// Reads the answer without testing it, so callers have to rule out a missing answer first.
bool answerFlagsMissing(const std::optional<WidgetAnswer>& answer, const ProgressState& s) {
    return answer->needFlagIDs && !s.allFlags(*answer->needFlagIDs);
}

}  // namespace

// --- Keypad -----------------------------------------------------------------------------------

RoomRules::Step RoomRules::keypadStep(ProgressState& s, const BackRules& b, const std::string& key,
                                      Chain& chain) const {
    const Keypad& k = b.record->keypad;
    // The last character of the action key is what gets typed, up to maxLength characters.
    if (static_cast<int>(s.passcode.size()) < k.maxLength) s.passcode += key.back();
    if (s.hasFlag(k.disableFlagID)) {
        chain.end("the keypad is solved already", true);
        return Step::End;
    }
    static const std::string kNone;
    const std::string& answer = k.answer ? k.answer->answer : kNone;
    // An answer may also ask for flags; until they are set, even the right code is not accepted.
    const bool ok = !k.answer || !k.answer->needFlagIDs || s.allFlags(*k.answer->needFlagIDs);
    if (ok && s.passcode == answer) {
        chain.pendingFlags.push_back(k.answer ? k.answer->enFlagID : 0);
        return Step::Continue;
    }
    // A code is judged wrong once it is as long as the answer. For the answer 4071, typing 40 is
    // merely incomplete, while 4072 rebuilds the view. The right code typed while flags are
    // missing ends here too.
    if (s.passcode.size() == answer.size()) {
        rebuild(s, chain);
        chain.end("a wrong code clears the keypad", true);
    } else {
        chain.end("the code is not complete", true);
    }
    return Step::End;
}

// --- Count-up labels --------------------------------------------------------------------------

std::vector<size_t> RoomRules::createdLabels(const ProgressState& s, const LabelGroup& group,
                                             bool popup) const {
    // Gives entry indices, and the place in this list is the number a label goes by elsewhere. If
    // entry 1 of four is not made, the list is 0, 2, 3 and label number 1 is entry 2.
    std::vector<size_t> out;
    for (size_t i = 0; i < group.labels.size(); ++i) {
        const LabelEntry& l = group.labels[i];
        if (l.needFlagID && !s.hasFlag(*l.needFlagID)) continue;
        // The close-up and the room view watch different flags for a label that is gone.
        const std::optional<int>& gone = popup ? l.disableFlagID : l.removeFlagID;
        if (gone && s.hasFlag(*gone)) continue;
        out.push_back(i);
    }
    return out;
}

// Works out what each made label shows, first match wins: its own secured text, then its character
// of a solved secured answer, then a list of texts with a current place. A fixed label gets no
// texts, which stepLabel relies on.
std::vector<RoomRules::LabelView> RoomRules::labelViews(const ProgressState& s, const LabelGroup& group,
                                                        bool popup, const std::vector<TempSlot>& slots,
                                                        const LocalStates& local) const {
    std::vector<LabelView> out;
    const std::vector<size_t> created = createdLabels(s, group, popup);
    for (size_t number = 0; number < created.size(); ++number) {
        const LabelEntry& l = group.labels[created[number]];
        LabelView v;
        if (l.secure && s.hasFlag(l.secure->flag)) {
            v.fixed = l.secure->text;
        } else if (group.answer && group.answer->secure && s.hasFlag(group.answer->enFlagID)) {
            // Label numbers index the answer directly: for 312, label 2 shows 2, and a label past
            // the end shows nothing.
            v.fixed = number < group.answer->answer.size() ? group.answer->answer.substr(number, 1) : "";
        } else {
            if (l.stringsWithFlag && s.hasFlag(l.stringsWithFlag->flag)) v.texts = l.stringsWithFlag->values;
            if (v.texts.empty()) v.texts = l.strings ? std::span<const std::string>(*l.strings) : kDigits;
            // The state held for the open view goes before the stored value, which is read just
            // for labels with memory.
            if (const int* here = local.find(LocalStates::labelKey(static_cast<int>(number)))) {
                v.current = static_cast<size_t>(*here);
            } else if (l.memory) {
                // The key of the number-th label made, which is the slot of the number-th entry.
                const std::optional<int> kept = storedTemp(s, slots[number]);
                // A negative stored value would become a huge index once made unsigned, so it is
                // raised to 0.
                if (kept) v.current = static_cast<size_t>(std::max(0, *kept));
            }
        }
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<RoomRules::LabelView> RoomRules::roomLabels(const ProgressState& s) const {
    const BackRules* b = backRules(s.back);
    if (!b) return {};
    return labelViews(s, b->record->labels, false, b->labels, s.view);
}

// The labels of the shown item, with the states kept in s.popup rather than s.view. The result is
// empty when the item has no rules.
std::vector<RoomRules::LabelView> RoomRules::popupLabels(const ProgressState& s) const {
    const ItemRules* item = itemRules(s.showing);
    if (!item) return {};
    return labelViews(s, item->record->labels, true, item->labels, s.popup);
}

// The number counts made labels and must be below their count; both callers test this first. The
// new place goes into the local states, and also into progress for a label with memory.
void RoomRules::stepLabel(ProgressState& s, const LabelGroup& group, size_t number, bool popup,
                          const std::vector<TempSlot>& slots, LocalStates& local) const {
    const std::vector<LabelView> views = labelViews(s, group, popup, slots, local);
    const LabelView& v = views[number];
    // A label with a fixed text cannot be stepped, and without this return the remainder below
    // would divide by zero.
    if (v.texts.empty()) return;
    const size_t k = std::min(v.current, v.texts.size());
    // After the last text comes the first: with four texts, place 3 goes to 0.
    const int next = static_cast<int>((k + 1) % v.texts.size());
    local.set(LocalStates::labelKey(static_cast<int>(number)), next);
    // The entry is found through the made labels, but its slot goes by number, the same slot
    // labelViews reads back.
    const LabelEntry& l = group.labels[createdLabels(s, group, popup)[number]];
    if (l.memory) setTemp(s, slots[number], next);
}

RoomRules::Step RoomRules::labelStep(ProgressState& s, const BackRules& b, int n, Chain& chain) const {
    const LabelGroup& group = b.record->labels;
    if (s.hasFlag(group.disableFlagID)) {
        chain.end("the labels are locked", true);
        return Step::End;
    }
    const size_t count = createdLabels(s, group, false).size();
    // A number outside the made labels steps nothing and leaves the passcode as it was, yet the
    // answer is still checked.
    if (n >= 0 && static_cast<size_t>(n) < count) {
        stepLabel(s, group, static_cast<size_t>(n), false, b.labels, s.view);
        s.passcode.clear();
        // The passcode is built anew from all labels after the step: texts 2, 0 and 7 give 207.
        for (const LabelView& v : roomLabels(s)) s.passcode += v.shown();
    }
    if (!group.answer) {
        chain.end("the labels have no answer", true);
        return Step::End;
    }
    if (answerFlagsMissing(group.answer, s)) {
        chain.end("the labels' answer needs flags that are not set", true);
        return Step::End;
    }
    if (s.passcode == group.answer->answer) {
        // An answer without a flag still lets the chain go on; there is just nothing to set later.
        if (group.answer->enFlagID > 0) chain.pendingFlags.push_back(group.answer->enFlagID);
        return Step::Continue;
    }
    chain.end("the labels do not show the answer", true);
    return Step::End;
}

// --- Switches ---------------------------------------------------------------------------------

std::string RoomRules::switchKey(const BackRecord& b, size_t n) const {
    const SwitchEntry& e = b.switches.sprites[n];
    if (!e.temporaryFlagKey.empty()) return e.temporaryFlagKey;
    // A switch without a key of its own gets one from the group name and its index, such as
    // switch_desk_2, so renaming the group or reordering its sprites changes the key.
    return "switch_" + b.switches.name + "_" + std::to_string(n);
}

bool RoomRules::switchesExist(const ProgressState& s) const {
    const BackRecord* b = back(s.back);
    return b && b->switches.present && !s.hasFlag(b->switches.removeFlagID);
}

// Reads the current back directly, so s.back has to name one that exists.
bool RoomRules::switchEnabled(const ProgressState& s, size_t n) const {
    const SwitchEntry& e = back(s.back)->switches.sprites[n];
    return e.needFlagID <= 0 || s.hasFlag(e.needFlagID);
}

// Where a switch stands before any tap in this view. The stored value replaces the default index,
// and a secured position or a solved secured answer replaces both; the switch's own secured
// position goes before the answer's digit.
int RoomRules::switchCreationIndex(const ProgressState& s, const BackRules& b, size_t n) const {
    const SwitchEntry& e = b.record->switches.sprites[n];
    int state = e.index;
    if (const std::optional<int> stored = storedTemp(s, b.switches[n])) state = *stored;
    const std::optional<WidgetAnswer>& answer = b.record->switches.answer;
    if (e.secure && s.hasFlag(e.secure->flag)) {
        state = e.secure->index;
    } else if (answer && answer->secure && s.hasFlag(answer->enFlagID)) {
        state = answerDigit(answer->answer, n);
    }
    return state;
}

int RoomRules::switchIndex(const ProgressState& s, size_t n) const {
    // A tap in this view is remembered here and wins over the starting position.
    if (const int* here = s.view.find(LocalStates::switchKey(static_cast<int>(n)))) return *here;
    return switchCreationIndex(s, *backRules(s.back), n);
}

RoomRules::Step RoomRules::switchStep(ProgressState& s, const BackRules& b, const std::string& key, int n,
                                      Chain& chain) const {
    const SwitchGroup& group = b.record->switches;
    if (!switchesExist(s) || s.hasFlag(group.disableFlagID)) {
        chain.end("the switches are locked", true);
        return Step::End;
    }
    // The count test also protects the remainder below from dividing by zero.
    if (n < 0 || static_cast<size_t>(n) >= group.sprites.size() || group.sprites[n].count < 1) {
        chain.end([&] { return "\"" + key + "\" names no switch of back " + std::to_string(s.back); }, true);
        return Step::End;
    }
    const SwitchEntry& e = group.sprites[n];
    const int current = switchIndex(s, n);
    const int creation = switchCreationIndex(s, b, n);
    // A noReverse switch moves on just while it stands at its starting position: one without
    // memory that starts at 0 goes to 1, and further taps leave it there. A tap that moves nothing
    // still goes on to the answer check.
    if (!(e.noReverse && current != creation) && switchEnabled(s, n)) {
        const int next = (current + 1) % e.count;
        s.view.set(LocalStates::switchKey(n), next);
        if (e.memory) setTemp(s, b.switches[n], next);
    }
    if (group.useOrder) {
        // Here the order of taps is the code: tapping switches 2, 0 and 1 adds 201, whatever
        // positions they reach.
        s.passcode += std::to_string(n);
    } else {
        s.passcode.clear();
        for (size_t i = 0; i < group.sprites.size(); ++i) {
            // A switch that is not enabled adds no digit, so positions 1 and 2 around a disabled
            // switch read 12.
            if (switchEnabled(s, i)) s.passcode += std::to_string(switchIndex(s, i));
        }
    }
    if (!group.answer) {
        chain.end("the switches have no answer", true);
        return Step::End;
    }
    if (answerFlagsMissing(group.answer, s)) {
        chain.end("the switches' answer needs flags that are not set", true);
        return Step::End;
    }
    if (s.passcode == group.answer->answer) {
        if (group.answer->enFlagID > 0) chain.pendingFlags.push_back(group.answer->enFlagID);
        return Step::Continue;
    }
    chain.end("the switches do not show the answer", true);
    return Step::End;
}

// --- Sliders ----------------------------------------------------------------------------------

bool RoomRules::slidersExist(const ProgressState& s) const {
    const BackRecord* b = back(s.back);
    return b && b->sliders.present && !s.hasFlag(b->sliders.removeFlagID);
}

// Sliders have no state of their own in the view; the position comes straight from the stored
// value, and is 0 when nothing is stored or the slider is unknown.
int RoomRules::sliderPosition(const ProgressState& s, size_t n) const {
    const BackRules* b = backRules(s.back);
    if (!b || n >= b->sliders.size()) return 0;
    return storedTemp(s, b->sliders[n]).value_or(0);
}

RoomRules::Step RoomRules::sliderStep(ProgressState& s, const BackRules& b, const std::string& key, int n,
                                      Chain& chain) const {
    const SliderGroup& group = b.record->sliders;
    // A slider without positions is turned away here, as the step below takes a remainder by their
    // number.
    if (!slidersExist(s) || n < 0 || static_cast<size_t>(n) >= group.sprites.size() ||
        group.sprites[n].positions.empty()) {
        chain.end([&] { return "\"" + key + "\" names no slider of back " + std::to_string(s.back); }, true);
        return Step::End;
    }
    const int count = static_cast<int>(group.sprites[n].positions.size());
    // Each tap moves one position on and wraps: with three positions, 2 goes to 0. The value is
    // stored before the answer is looked at, so it stays after a wrong combination.
    setTemp(s, b.sliders[n], (sliderPosition(s, n) + 1) % count);
    static const std::string kNone;
    const std::string& answer = group.answer ? group.answer->answer : kNone;
    // Past this test the group surely has an answer, which is why its flag is read below without
    // another check.
    if (answer.empty()) {
        chain.end("the sliders have no answer", true);
        return Step::End;
    }
    s.passcode.clear();
    for (size_t i = 0; i < group.sprites.size(); ++i) s.passcode += std::to_string(sliderPosition(s, i));
    if (s.passcode == answer) {
        if (group.answer->enFlagID > 0) chain.pendingFlags.push_back(group.answer->enFlagID);
        return Step::Continue;
    }
    chain.end("the sliders do not show the answer", true);
    return Step::End;
}

// --- Order slots ------------------------------------------------------------------------------

std::string RoomRules::orderKey(const BackRecord& b, size_t n) const {
    const OrderEntry& e = b.orders.sprites[n];
    if (!e.temporaryFlagKey.empty()) return e.temporaryFlagKey;
    return "order_" + b.orders.name + "_" + std::to_string(n);
}

// Slots need at least one sprite, and a removeFlagID of 0 means that no flag takes them away.
bool RoomRules::ordersExist(const ProgressState& s) const {
    const BackRecord* b = back(s.back);
    return b && b->orders.present && !b->orders.sprites.empty() &&
           !(b->orders.removeFlagID != 0 && s.hasFlag(b->orders.removeFlagID));
}

// Each later source replaces the one before: the default, the index tied to a flag, the stored
// value, and last the digit of a solved secured answer.
int RoomRules::orderCreationIndex(const ProgressState& s, const BackRules& b, size_t n) const {
    const OrderEntry& e = b.record->orders.sprites[n];
    int initial = e.defaultIndex;
    if (e.withFlag && s.hasFlag(e.withFlag->flag)) initial = e.withFlag->index;
    if (const std::optional<int> stored = storedTemp(s, b.orders[n])) initial = *stored;
    const std::optional<WidgetAnswer>& answer = b.record->orders.answer;
    if (answer && answer->secure && s.hasFlag(answer->enFlagID)) initial = answerDigit(answer->answer, n);
    return initial;
}

// A stored value wins here even over a solved secured answer, unlike in orderCreationIndex, which
// is asked just when nothing is stored.
int RoomRules::orderIndexIn(const ProgressState& s, const BackRules& b, size_t n) const {
    const std::optional<int> stored = storedTemp(s, b.orders[n]);
    return stored ? *stored : orderCreationIndex(s, b, n);
}

int RoomRules::orderIndex(const ProgressState& s, size_t n) const {
    return orderIndexIn(s, *backRules(s.back), n);
}

RoomRules::Step RoomRules::orderStep(ProgressState& s, const BackRules& b, const std::string& key, int n,
                                     Chain& chain) const {
    const OrderGroup& group = b.record->orders;
    if (!ordersExist(s) || n < 0 || static_cast<size_t>(n) >= group.sprites.size()) {
        chain.end([&] { return "\"" + key + "\" names no order slot of back " + std::to_string(s.back); },
                  true);
        return Step::End;
    }
    const int* liftedAt = s.view.find(LocalStates::kLifted);
    // The view remembers at most one lifted slot; -1 stands for none. The tap then puts an item in
    // or lifts, puts back, or swaps.
    const int lifted = liftedAt ? *liftedAt : -1;
    if (s.hasFlag(group.disableFlagID)) {
        chain.end("the order slots are locked", true);
        return Step::End;
    }
    bool changedProgress = false;
    if (lifted < 0) {
        bool put = false;
        // Index 0 is an empty slot, and just such a slot takes an item from the player.
        if (orderIndexIn(s, b, n) == 0) {
            for (const SetItem& item : group.setItems) {
                if (item.needItemID != s.selected) continue;
                // Set at once rather than left pending, so the flag and the used-up item stand
                // even if the slots do not show the answer yet.
                setFlag(s, item.enFlagID, chain);
                if (describing_)
                    chain.report.effects.push_back("puts " + itemName(s.selected) + " in slot " +
                                                   std::to_string(n));
                removeItem(s, s.selected, chain);
                setTemp(s, b.orders[n], item.setIndex);
                put = changedProgress = true;
                break;
            }
        }
        // The put test keeps the piece placed by this tap from being lifted by the same tap.
        // Tapping an empty slot without a fitting item does nothing.
        if (!put && orderIndexIn(s, b, n) != 0) s.view.set(LocalStates::kLifted, n);
    } else if (lifted == n) {
        s.view.erase(LocalStates::kLifted);
    } else {
        // Both indices are read before either is written. If the lifted slot holds 3 and the
        // tapped one 0, they end as 0 and 3, so moving a piece to an empty slot is the same swap.
        const int a = orderIndexIn(s, b, lifted), c = orderIndexIn(s, b, n);
        setTemp(s, b.orders[lifted], c);
        setTemp(s, b.orders[n], a);
        s.view.erase(LocalStates::kLifted);
    }
    if (!group.answer) {
        // Putting an item in counts as more than a widget step, since it changed flags and items;
        // lifting and swapping do not.
        chain.end("the order slots have no answer", !changedProgress);
        return Step::End;
    }
    if (answerFlagsMissing(group.answer, s)) {
        chain.end("the order slots' answer needs flags that are not set", !changedProgress);
        return Step::End;
    }
    s.passcode.clear();
    // A lifted piece still counts in its slot, because lifting leaves the stored index alone.
    for (size_t i = 0; i < group.sprites.size(); ++i) s.passcode += std::to_string(orderIndexIn(s, b, i));
    if (s.passcode == group.answer->answer) {
        if (group.answer->enFlagID > 0) chain.pendingFlags.push_back(group.answer->enFlagID);
        return Step::Continue;
    }
    chain.end("the order slots do not show the answer", !changedProgress);
    return Step::End;
}

// --- Rotating parts ---------------------------------------------------------------------------

std::vector<size_t> RoomRules::createdRotates(const ProgressState& s, const BackRecord& b) const {
    // As with labels, the place in this list is the number an action key refers to, so it shifts
    // as flags add or remove parts. A needFlagID of 0 asks for nothing.
    std::vector<size_t> out;
    for (size_t i = 0; i < b.rotates.size(); ++i) {
        const RotateEntry& r = b.rotates[i];
        if (s.hasFlag(r.removeFlagID)) continue;
        if (r.needFlagID != 0 && !s.hasFlag(r.needFlagID)) continue;
        out.push_back(i);
    }
    return out;
}

RoomRules::Step RoomRules::rotateStep(ProgressState& s, const BackRules& b, const std::string& key, int n,
                                      Chain& chain) const {
    // Just the number is checked, against the parts made now. The turn itself changes no progress,
    // so a valid key lets the chain go on.
    if (n < 0 || static_cast<size_t>(n) >= createdRotates(s, *b.record).size()) {
        chain.end([&] { return "\"" + key + "\" names no rotating part of back " + std::to_string(s.back); });
        return Step::End;
    }
    return Step::Continue;
}

// dragRoom asks this before moving the piece and dragStep before testing the goal, so both agree
// on when there is one.
bool RoomRules::dragExists(const ProgressState& s) const {
    const BackRecord* b = back(s.back);
    return b && b->drag.present && !(b->drag.removeFlagID && s.hasFlag(*b->drag.removeFlagID));
}

}  // namespace roomkit
