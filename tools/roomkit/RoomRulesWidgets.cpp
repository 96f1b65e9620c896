// The puzzle widgets of the room view as far as they change progress: the keypad, count-up labels,
// switches, sliders, order slots and rotating parts, each stepped by its custom action key.
#include <algorithm>

#include "RoomRules.h"
#include "RoomRulesChain.h"

namespace roomkit {

namespace {

const std::string kDigits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};

// The digit at `position` of an answer text, as a widget shows a solved puzzle.
int answerDigit(const std::string& answer, size_t position) {
    if (position >= answer.size()) return 0;
    return answer[position] - '0';
}

bool answerFlagsMissing(const std::optional<WidgetAnswer>& answer, const ProgressState& s) {
    return answer->needFlagIDs && !s.allFlags(*answer->needFlagIDs);
}

}  // namespace

// --- Keypad -----------------------------------------------------------------------------------

RoomRules::Step RoomRules::keypadStep(ProgressState& s, const std::string& key, Chain& chain) const {
    const BackRecord* b = model_.back(s.back);
    const Keypad& k = b->keypad;
    if (static_cast<int>(s.passcode.size()) < k.maxLength) s.passcode += key.back();
    if (s.hasFlag(k.disableFlagID)) {
        chain.end("the keypad is solved already", true);
        return Step::End;
    }
    const std::string answer = k.answer ? k.answer->answer : std::string();
    const bool ok = !k.answer || !k.answer->needFlagIDs || s.allFlags(*k.answer->needFlagIDs);
    if (ok && s.passcode == answer) {
        chain.pendingFlags.push_back(k.answer ? k.answer->enFlagID : 0);
        return Step::Continue;
    }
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
    std::vector<size_t> out;
    for (size_t i = 0; i < group.labels.size(); ++i) {
        const LabelEntry& l = group.labels[i];
        if (l.needFlagID && !s.hasFlag(*l.needFlagID)) continue;
        const std::optional<int>& gone = popup ? l.disableFlagID : l.removeFlagID;
        if (gone && s.hasFlag(*gone)) continue;
        out.push_back(i);
    }
    return out;
}

std::vector<RoomRules::LabelView> RoomRules::labelViews(const ProgressState& s, const LabelGroup& group,
                                                        int type, int place,
                                                        const std::map<std::string, int>& local) const {
    std::vector<LabelView> out;
    const std::vector<size_t> created = createdLabels(s, group, type == 1);
    for (size_t number = 0; number < created.size(); ++number) {
        const LabelEntry& l = group.labels[created[number]];
        LabelView v;
        if (l.secure && s.hasFlag(l.secure->flag)) {
            v.fixed = l.secure->text;
        } else if (group.answer && group.answer->secure && s.hasFlag(group.answer->enFlagID)) {
            v.fixed = number < group.answer->answer.size() ? group.answer->answer.substr(number, 1) : "";
        } else {
            if (l.stringsWithFlag && s.hasFlag(l.stringsWithFlag->flag)) v.texts = l.stringsWithFlag->values;
            if (v.texts.empty()) v.texts = l.strings ? std::span<const std::string>(*l.strings) : kDigits;
            auto here = local.find("label" + std::to_string(number));
            if (here != local.end()) {
                v.current = static_cast<size_t>(here->second);
            } else if (l.memory) {
                const std::optional<int> kept = storedTemp(s, "label_" + std::to_string(type) + "_" +
                                                                  std::to_string(place) + "_" +
                                                                  std::to_string(number));
                if (kept) v.current = static_cast<size_t>(std::max(0, *kept));
            }
        }
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<RoomRules::LabelView> RoomRules::roomLabels(const ProgressState& s) const {
    const BackRecord* b = model_.back(s.back);
    if (!b) return {};
    return labelViews(s, b->labels, 0, s.back, s.view);
}

std::vector<RoomRules::LabelView> RoomRules::popupLabels(const ProgressState& s) const {
    const ItemRecord* item = model_.item(s.showing);
    if (!item) return {};
    return labelViews(s, item->labels, 1, s.showing, s.popup);
}

void RoomRules::stepLabel(ProgressState& s, const LabelGroup& group, size_t number, int type, int place,
                          std::map<std::string, int>& local) const {
    const std::vector<LabelView> views = labelViews(s, group, type, place, local);
    const LabelView& v = views[number];
    if (v.texts.empty()) return;
    const size_t k = std::min(v.current, v.texts.size());
    const int next = static_cast<int>((k + 1) % v.texts.size());
    local["label" + std::to_string(number)] = next;
    const LabelEntry& l = group.labels[createdLabels(s, group, type == 1)[number]];
    if (l.memory) {
        setTemp(s,
                "label_" + std::to_string(type) + "_" + std::to_string(place) + "_" + std::to_string(number),
                next);
    }
}

RoomRules::Step RoomRules::labelStep(ProgressState& s, const std::string& key, Chain& chain) const {
    const BackRecord* b = model_.back(s.back);
    const LabelGroup& group = b->labels;
    if (s.hasFlag(group.disableFlagID)) {
        chain.end("the labels are locked", true);
        return Step::End;
    }
    const int n = keyNumber(key, key.size() - 1);
    const size_t count = createdLabels(s, group, false).size();
    if (n >= 0 && static_cast<size_t>(n) < count) {
        stepLabel(s, group, static_cast<size_t>(n), 0, s.back, s.view);
        s.passcode.clear();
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
    return "switch_" + b.switches.name + "_" + std::to_string(n);
}

bool RoomRules::switchesExist(const ProgressState& s) const {
    const BackRecord* b = model_.back(s.back);
    return b && b->switches.present && !s.hasFlag(b->switches.removeFlagID);
}

bool RoomRules::switchEnabled(const ProgressState& s, size_t n) const {
    const SwitchEntry& e = model_.back(s.back)->switches.sprites[n];
    return e.needFlagID <= 0 || s.hasFlag(e.needFlagID);
}

int RoomRules::switchCreationIndex(const ProgressState& s, const BackRecord& b, size_t n) const {
    const SwitchEntry& e = b.switches.sprites[n];
    int state = e.index;
    if (const std::optional<int> stored = storedTemp(s, switchKey(b, n))) state = *stored;
    const std::optional<WidgetAnswer>& answer = b.switches.answer;
    if (e.secure && s.hasFlag(e.secure->flag)) {
        state = e.secure->index;
    } else if (answer && answer->secure && s.hasFlag(answer->enFlagID)) {
        state = answerDigit(answer->answer, n);
    }
    return state;
}

int RoomRules::switchIndex(const ProgressState& s, size_t n) const {
    auto here = s.view.find("switch" + std::to_string(n));
    if (here != s.view.end()) return here->second;
    return switchCreationIndex(s, *model_.back(s.back), n);
}

RoomRules::Step RoomRules::switchStep(ProgressState& s, const std::string& key, Chain& chain) const {
    const BackRecord* b = model_.back(s.back);
    const SwitchGroup& group = b->switches;
    if (!switchesExist(s) || s.hasFlag(group.disableFlagID)) {
        chain.end("the switches are locked", true);
        return Step::End;
    }
    const int n = keyNumber(key, 7);
    if (n < 0 || static_cast<size_t>(n) >= group.sprites.size() || group.sprites[n].count < 1) {
        chain.end("\"" + key + "\" names no switch of back " + std::to_string(s.back), true);
        return Step::End;
    }
    const SwitchEntry& e = group.sprites[n];
    const int current = switchIndex(s, n);
    const int creation = switchCreationIndex(s, *b, n);
    if (!(e.noReverse && current != creation) && switchEnabled(s, n)) {
        const int next = (current + 1) % e.count;
        s.view["switch" + std::to_string(n)] = next;
        if (e.memory) setTemp(s, switchKey(*b, n), next);
    }
    if (group.useOrder) {
        s.passcode += std::to_string(n);
    } else {
        s.passcode.clear();
        for (size_t i = 0; i < group.sprites.size(); ++i) {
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
    const BackRecord* b = model_.back(s.back);
    return b && b->sliders.present && !s.hasFlag(b->sliders.removeFlagID);
}

int RoomRules::sliderPosition(const ProgressState& s, size_t n) const {
    return storedTemp(s, "slide_" + std::to_string(s.back) + "_" + std::to_string(n)).value_or(0);
}

RoomRules::Step RoomRules::sliderStep(ProgressState& s, const std::string& key, Chain& chain) const {
    const BackRecord* b = model_.back(s.back);
    const SliderGroup& group = b->sliders;
    const int n = keyNumber(key, 7);
    if (!slidersExist(s) || n < 0 || static_cast<size_t>(n) >= group.sprites.size() ||
        group.sprites[n].positions.empty()) {
        chain.end("\"" + key + "\" names no slider of back " + std::to_string(s.back), true);
        return Step::End;
    }
    const int count = static_cast<int>(group.sprites[n].positions.size());
    setTemp(s, "slide_" + std::to_string(s.back) + "_" + std::to_string(n),
            (sliderPosition(s, n) + 1) % count);
    const std::string answer = group.answer ? group.answer->answer : std::string();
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

bool RoomRules::ordersExist(const ProgressState& s) const {
    const BackRecord* b = model_.back(s.back);
    return b && b->orders.present && !b->orders.sprites.empty() &&
           !(b->orders.removeFlagID != 0 && s.hasFlag(b->orders.removeFlagID));
}

int RoomRules::orderCreationIndex(const ProgressState& s, const BackRecord& b, size_t n) const {
    const OrderEntry& e = b.orders.sprites[n];
    int initial = e.defaultIndex;
    if (e.withFlag && s.hasFlag(e.withFlag->flag)) initial = e.withFlag->index;
    if (const std::optional<int> stored = storedTemp(s, orderKey(b, n))) initial = *stored;
    const std::optional<WidgetAnswer>& answer = b.orders.answer;
    if (answer && answer->secure && s.hasFlag(answer->enFlagID)) initial = answerDigit(answer->answer, n);
    return initial;
}

int RoomRules::orderIndex(const ProgressState& s, size_t n) const {
    const BackRecord* b = model_.back(s.back);
    const std::optional<int> stored = storedTemp(s, orderKey(*b, n));
    return stored ? *stored : orderCreationIndex(s, *b, n);
}

RoomRules::Step RoomRules::orderStep(ProgressState& s, const std::string& key, Chain& chain) const {
    const BackRecord* b = model_.back(s.back);
    const OrderGroup& group = b->orders;
    const int n = keyNumber(key, 6);
    if (!ordersExist(s) || n < 0 || static_cast<size_t>(n) >= group.sprites.size()) {
        chain.end("\"" + key + "\" names no order slot of back " + std::to_string(s.back), true);
        return Step::End;
    }
    auto liftedAt = s.view.find("lifted");
    const int lifted = liftedAt == s.view.end() ? -1 : liftedAt->second;
    if (s.hasFlag(group.disableFlagID)) {
        chain.end("the order slots are locked", true);
        return Step::End;
    }
    bool changedProgress = false;
    if (lifted < 0) {
        bool put = false;
        if (orderIndex(s, n) == 0) {
            for (const SetItem& item : group.setItems) {
                if (item.needItemID != s.selected) continue;
                setFlag(s, item.enFlagID, chain);
                if (describing_)
                    chain.report.effects.push_back("puts " + itemName(s.selected) + " in slot " +
                                                   std::to_string(n));
                removeItem(s, s.selected, chain);
                setTemp(s, orderKey(*b, n), item.setIndex);
                put = changedProgress = true;
                break;
            }
        }
        if (!put && orderIndex(s, n) != 0) s.view["lifted"] = n;
    } else if (lifted == n) {
        s.view.erase("lifted");
    } else {
        const int a = orderIndex(s, lifted), c = orderIndex(s, n);
        setTemp(s, orderKey(*b, lifted), c);
        setTemp(s, orderKey(*b, n), a);
        s.view.erase("lifted");
    }
    if (!group.answer) {
        chain.end("the order slots have no answer", !changedProgress);
        return Step::End;
    }
    if (answerFlagsMissing(group.answer, s)) {
        chain.end("the order slots' answer needs flags that are not set", !changedProgress);
        return Step::End;
    }
    s.passcode.clear();
    for (size_t i = 0; i < group.sprites.size(); ++i) s.passcode += std::to_string(orderIndex(s, i));
    if (s.passcode == group.answer->answer) {
        if (group.answer->enFlagID > 0) chain.pendingFlags.push_back(group.answer->enFlagID);
        return Step::Continue;
    }
    chain.end("the order slots do not show the answer", !changedProgress);
    return Step::End;
}

// --- Rotating parts ---------------------------------------------------------------------------

std::vector<size_t> RoomRules::createdRotates(const ProgressState& s, const BackRecord& b) const {
    std::vector<size_t> out;
    for (size_t i = 0; i < b.rotates.size(); ++i) {
        const RotateEntry& r = b.rotates[i];
        if (s.hasFlag(r.removeFlagID)) continue;
        if (r.needFlagID != 0 && !s.hasFlag(r.needFlagID)) continue;
        out.push_back(i);
    }
    return out;
}

RoomRules::Step RoomRules::rotateStep(ProgressState& s, const std::string& key, Chain& chain) const {
    const int n = keyNumber(key, 7);
    if (n < 0 || static_cast<size_t>(n) >= createdRotates(s, *model_.back(s.back)).size()) {
        chain.end("\"" + key + "\" names no rotating part of back " + std::to_string(s.back));
        return Step::End;
    }
    return Step::Continue;
}

bool RoomRules::dragExists(const ProgressState& s) const {
    const BackRecord* b = model_.back(s.back);
    return b && b->drag.present && !(b->drag.removeFlagID && s.hasFlag(*b->drag.removeFlagID));
}

}  // namespace roomkit
