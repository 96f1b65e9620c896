#include "RoomRules.h"

#include <algorithm>
#include <cctype>

#include "RoomRulesChain.h"

namespace roomkit {

int keyNumber(const std::string& key, size_t start) {
    if (start >= key.size() || !std::isdigit(static_cast<unsigned char>(key[start]))) return -1;
    long long value = 0;
    for (size_t i = start; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])); ++i) {
        value = value * 10 + (key[i] - '0');
        if (value > 1000000) return 1000000;
    }
    return static_cast<int>(value);
}

bool keyHasPrefix(const std::string& key, const char* prefix) {
    return key.rfind(prefix, 0) == 0;
}

RoomRules::RoomRules(const Room& room, const RoomModel& model, std::string language)
    : room_(room), model_(model), language_(std::move(language)) {
    auto slot = [](std::map<std::string, size_t>& slots, const std::string& key) {
        slots.emplace(key, slots.size());
    };
    for (const auto& [id, back] : model_.backs()) {
        for (const TouchRecord& t : back.touches) {
            if (t.needTemporaryFlag) slot(conditionTemps_, t.needTemporaryFlag->key);
            if (t.needOtherFlag) slot(trackedOthers_, t.needOtherFlag->key);
        }
    }
    for (const auto& [id, back] : model_.backs()) {
        std::vector<std::string> keys;
        for (size_t n = 0; n < back.switches.sprites.size(); ++n) keys.push_back(switchKey(back, n));
        for (size_t n = 0; n < back.labels.labels.size(); ++n) {
            keys.push_back("label_0_" + std::to_string(id) + "_" + std::to_string(n));
        }
        for (size_t n = 0; n < back.sliders.sprites.size(); ++n) {
            keys.push_back("slide_" + std::to_string(id) + "_" + std::to_string(n));
        }
        for (size_t n = 0; n < back.orders.sprites.size(); ++n) keys.push_back(orderKey(back, n));
        for (const std::string& key : keys) {
            if (!conditionTemps_.count(key)) slot(widgetTemps_, key);
        }
    }
    for (const auto& [id, item] : model_.items()) {
        for (size_t n = 0; n < item.labels.labels.size(); ++n) {
            const std::string key = "label_1_" + std::to_string(id) + "_" + std::to_string(n);
            if (!conditionTemps_.count(key)) slot(widgetTemps_, key);
        }
    }
}

ProgressState RoomRules::newGame() const {
    ProgressState s;
    s.back = RoomModel::kStartBack;
    buildView(s);
    return s;
}

ProgressState RoomRules::afterEscape(const ProgressState& escaped) const {
    ProgressState s;
    s.flags = escaped.flags;
    s.setFlag(model_.minigame().startFlagID);
    s.items = escaped.items;
    s.others = escaped.others;
    s.found = escaped.found;
    s.back = RoomModel::kStartBack;
    s.phase = Phase::Minigame;
    buildView(s);
    return s;
}

bool RoomRules::isPlayingMinigame(const ProgressState& s) const {
    return s.hasFlag(model_.minigame().startFlagID);
}

tk::Size RoomRules::backSize(int back) const {
    const tk::Size size = room_.frameSize("back_" + std::to_string(back) + ".png");
    if (size.width <= 0 || size.height <= 0) return tk::Size(1.f, 1.1f);
    return size;
}

std::string RoomRules::itemName(int id) const {
    const ItemRecord* item = model_.item(id);
    if (!item || item->name.empty()) return "item " + std::to_string(id);
    return "item " + std::to_string(id) + " (" + item->name + ")";
}

void RoomRules::buildView(ProgressState& s) const {
    s.passcode.clear();
    s.view.clear();
    const BackRecord* b = model_.back(s.back);
    if (!b) return;
    // Widgets that store their state when they are made.
    if (switchesExist(s)) {
        for (size_t n = 0; n < b->switches.sprites.size(); ++n) {
            if (b->switches.sprites[n].memory && switchEnabled(s, n)) {
                setTemp(s, switchKey(*b, n), switchCreationIndex(s, *b, n));
            }
        }
    }
    if (ordersExist(s)) {
        for (size_t n = 0; n < b->orders.sprites.size(); ++n)
            setTemp(s, orderKey(*b, n), orderCreationIndex(s, *b, n));
    }
    // The entry action that ends the game.
    if (b->customActionKey == "clear" && !isPlayingMinigame(s) && s.hasFlag(RoomModel::kEndingFlags[0]) &&
        s.hasFlag(RoomModel::kEndingFlags[1]) && s.phase == Phase::Main) {
        s.phase = Phase::Escaped;
    }
}

void RoomRules::warp(ProgressState& s, int back, Chain& chain) const {
    if (!model_.back(back)) {
        chain.broken("moves to back " + std::to_string(back) + ", which is not in back.plist");
        return;
    }
    s.back = back;
    if (describing_) chain.report.effects.push_back("back " + std::to_string(back));
    rebuild(s, chain);
}

void RoomRules::rebuild(ProgressState& s, Chain& chain) const {
    const bool wasEscaped = s.phase == Phase::Escaped;
    buildView(s);
    if (!wasEscaped && s.phase == Phase::Escaped) {
        // The ending's two stories: two pages, then three.
        if (describing_) chain.report.effects.push_back("the ending plays: escaped");
        chain.report.messagePages += 5;
    }
}

void RoomRules::setFlag(ProgressState& s, int id, Chain& chain) const {
    if (id <= 0 || s.hasFlag(id)) return;
    s.setFlag(id);
    if (describing_) chain.report.effects.push_back("flag " + std::to_string(id));
    ++chain.report.flagsSet;
}

namespace {

void store(SmallInts& slots, size_t slot, int value) {
    if (slots.size() <= slot) slots.resize(slot + 1, ProgressState::kUnset);
    slots[slot] = value;
}

std::optional<int> stored(const SmallInts& slots, size_t slot) {
    if (slot >= slots.size() || slots[slot] == ProgressState::kUnset) return std::nullopt;
    return slots[slot];
}

}  // namespace

void RoomRules::setTemp(ProgressState& s, const std::string& key, int value) const {
    // Conditions read an unset flag as 0, so 0 is kept as unset.
    if (auto it = conditionTemps_.find(key); it != conditionTemps_.end()) {
        store(s.temps, it->second, value == 0 ? ProgressState::kUnset : value);
    } else if (auto w = widgetTemps_.find(key); w != widgetTemps_.end()) {
        store(s.widgets, w->second, value);
    }
}

void RoomRules::setOther(ProgressState& s, const std::string& key, int value) const {
    if (auto it = trackedOthers_.find(key); it != trackedOthers_.end()) {
        store(s.others, it->second, value == 0 ? ProgressState::kUnset : value);
    }
}

int RoomRules::otherValue(const ProgressState& s, const std::string& key) const {
    auto it = trackedOthers_.find(key);
    return it == trackedOthers_.end() ? 0 : stored(s.others, it->second).value_or(0);
}

int RoomRules::tempValue(const ProgressState& s, const std::string& key) const {
    return storedTemp(s, key).value_or(0);
}

std::optional<int> RoomRules::storedTemp(const ProgressState& s, const std::string& key) const {
    if (auto it = conditionTemps_.find(key); it != conditionTemps_.end()) return stored(s.temps, it->second);
    if (auto w = widgetTemps_.find(key); w != widgetTemps_.end()) return stored(s.widgets, w->second);
    return std::nullopt;
}

void RoomRules::giveItem(ProgressState& s, int itemID, Chain& chain) const {
    if (s.hasItem(itemID)) return;
    s.items.push_back(itemID);
    if (describing_) chain.report.effects.push_back("gets " + itemName(itemID));
    openPopup(s, itemID);
}

void RoomRules::removeItem(ProgressState& s, int itemID, Chain& chain) const {
    auto it = std::find(s.items.begin(), s.items.end(), itemID);
    if (it == s.items.end()) return;
    s.items.erase(it);
    if (s.selected == itemID) s.selected = 0;
    if (describing_) chain.report.effects.push_back("uses up " + itemName(itemID));
}

void RoomRules::openPopup(ProgressState& s, int itemID) const {
    s.showing = itemID;
    s.angle = 0;
    s.popup.clear();
}

StepReport RoomRules::arrow(ProgressState& s, int which) const {
    StepReport report;
    Chain chain(report);
    const BackRecord* b = model_.back(s.back);
    if (s.showing != 0 || !b || which < 0 || which > 2 || !b->arrows[which]) {
        report.outcome = StepReport::Outcome::Invalid;
        return report;
    }
    const ArrowRecord& a = *b->arrows[which];
    report.taken = &a.where;
    for (const FlagKeyValue& t : a.setTemporaryFlags) setTemp(s, t.key, t.value);
    if (a.warpID <= 0) {
        chain.broken("the arrow names no back to go to");
        return report;
    }
    warp(s, a.warpID, chain);
    return report;
}

StepReport RoomRules::selectItem(ProgressState& s, int itemID) const {
    StepReport report;
    if (!s.hasItem(itemID) || itemID == s.selected || itemID == s.showing) {
        report.outcome = StepReport::Outcome::Invalid;
        return report;
    }
    s.selected = itemID;
    if (describing_) report.effects.push_back("selects " + itemName(itemID));
    return report;
}

StepReport RoomRules::tapSelectedBox(ProgressState& s) const {
    StepReport report;
    if (s.selected == 0) {
        report.outcome = StepReport::Outcome::Invalid;
        return report;
    }
    const int item = s.selected;
    s.selected = 0;
    if (s.showing < 1) {
        openPopup(s, item);
        if (describing_) report.effects.push_back("opens the close-up of " + itemName(item));
    } else {
        if (describing_) report.effects.push_back("deselects " + itemName(item));
    }
    return report;
}

StepReport RoomRules::closePopup(ProgressState& s) const {
    StepReport report;
    if (s.showing == 0) {
        report.outcome = StepReport::Outcome::Invalid;
        return report;
    }
    s.showing = 0;
    s.angle = 0;
    s.popup.clear();
    if (describing_) report.effects.push_back("closes the close-up");
    return report;
}

int RoomRules::messagePages(const MessageRecord& m, bool popup) const {
    return static_cast<int>(popup ? m.popupSequence(language_).size() : m.roomSequence(language_).size());
}

}  // namespace roomkit
