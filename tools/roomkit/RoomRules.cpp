/*
 * Resolves the text keys of the room's content into slot numbers once, then applies warps, arrows,
 * item boxes and flag changes to a ProgressState through those numbers. The constructor must
 * register the keys before it asks tempSlot for them, because a key that is not registered yields
 * a slot that drops writes. Player actions check the state first and return an Invalid report
 * without changing it; otherwise they change the state in place and describe the effects. Changes
 * of back go through warp, which rebuilds the view, and that rebuild is also where the ending can
 * begin.
 */
#include "RoomRules.h"

#include <algorithm>
#include <cctype>

#include "RoomRulesChain.h"

namespace roomkit {

int keyNumber(const std::string& key, size_t start) {
    // The cast matters because isdigit is undefined for negative char values, which bytes above
    // 127 can be. The bounds test comes first, so a start past the end gives -1 without reading
    // the key.
    if (start >= key.size() || !std::isdigit(static_cast<unsigned char>(key[start]))) return -1;
    long long value = 0;
    for (size_t i = start; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])); ++i) {
        value = value * 10 + (key[i] - '0');
        // Stopping here keeps a long run of digits from overflowing: 1000001 and a number of
        // thirty digits both come back as 1000000.
        if (value > 1000000) return 1000000;
    }
    return static_cast<int>(value);
}

bool keyHasPrefix(const std::string& key, const char* prefix) {
    // Searching backwards from position 0 can match only at the start, so the rest of the key is
    // not scanned.
    return key.rfind(prefix, 0) == 0;
}

// Both arguments are kept as references, and the rules hold pointers to the model's records, so
// room and model must outlive this object and the records must stay where they are.
RoomRules::RoomRules(const Room& room, const RoomModel& model, std::string language)
    : room_(room), model_(model), language_(std::move(language)) {
    auto slot = [](std::map<std::string, size_t>& slots, const std::string& key) {
        // The size before insertion becomes the number, and emplace ignores a key already present.
        // Registering a, b, a gives a slot 0 and b slot 1, with no gap.
        slots.emplace(key, slots.size());
    };
    // This pass has to cover all backs before any widget key is sorted, since a condition on one
    // back may read the flag of a widget on another.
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
            // A widget key that a condition reads stays in the condition list alone, so the value
            // the widget writes is the one the condition sees.
            if (!conditionTemps_.count(key)) slot(widgetTemps_, key);
        }
    }
    for (const auto& [id, item] : model_.items()) {
        for (size_t n = 0; n < item.labels.labels.size(); ++n) {
            // The 1 after "label" marks an item's label and the 0 above a back's, so item 5 and
            // back 5 do not share a slot.
            const std::string key = "label_1_" + std::to_string(id) + "_" + std::to_string(n);
            if (!conditionTemps_.count(key)) slot(widgetTemps_, key);
        }
    }
    auto other = [&](const std::optional<FlagKeyValues>& need) {
        if (!need) return -1;
        // at() would throw for an unknown key, but the first pass registered every needOtherFlag
        // key.
        return static_cast<int>(trackedOthers_.at(need->key));
    };
    for (const auto& [id, back] : model_.backs()) {
        BackRules b;
        b.record = &back;
        for (const TouchRecord& t : back.touches) {
            TouchRules r;
            if (t.needTemporaryFlag) r.needTemp = tempSlot(t.needTemporaryFlag->key);
            // When no condition or widget uses the key, the slot's list is None and setTemp later
            // ignores the write.
            if (t.setTemporaryFlag) r.setTemp = tempSlot(t.setTemporaryFlag->key);
            r.needOther = other(t.needOtherFlag);
            if (t.setOtherFlag) {
                auto tracked = trackedOthers_.find(t.setOtherFlag->key);
                // A flag that no condition reads keeps -1, which setOther skips.
                if (tracked != trackedOthers_.end()) r.setOther = static_cast<int>(tracked->second);
            }
            for (int k = 0; k < 3; ++k) r.actions[k] = readActionKey(t.customActionKeys[k]);
            // Rules and areas are appended in the order of back.touches. touchRules finds its
            // entry by the record's offset in that list, so skipping or reordering one here would
            // pair records with the wrong rules.
            b.touches.push_back(r);
            b.areas.push_back(t.area);
        }
        for (int a = 0; a < 3; ++a) {
            if (!back.arrows[a]) continue;
            // List order is kept, so when a key occurs twice the later value wins as the arrow is
            // taken.
            for (const FlagKeyValue& t : back.arrows[a]->setTemporaryFlags)
                b.arrowTemps[a].emplace_back(tempSlot(t.key), t.value);
        }
        // These key texts must match the ones registered above letter for letter; otherwise
        // tempSlot returns an empty slot and the widget's state is lost.
        const std::string place = std::to_string(id) + "_";
        for (size_t n = 0; n < back.switches.sprites.size(); ++n)
            b.switches.push_back(tempSlot(switchKey(back, n)));
        for (size_t n = 0; n < back.labels.labels.size(); ++n)
            b.labels.push_back(tempSlot("label_0_" + place + std::to_string(n)));
        for (size_t n = 0; n < back.sliders.sprites.size(); ++n)
            b.sliders.push_back(tempSlot("slide_" + place + std::to_string(n)));
        for (size_t n = 0; n < back.orders.sprites.size(); ++n)
            b.orders.push_back(tempSlot(orderKey(back, n)));
        b.shownMysteries = back.shownMysteries();
        b.isClear = back.customActionKey == "clear";
        b.view = backSize(id);
        b.piece = room_.frameSize(back.drag.name);
        b.drag = measureDrag(back);
        // The index is taken before the push, when the size equals the position the new entry will
        // get.
        backIndex_.add(id, static_cast<uint32_t>(backs_.size()));
        backs_.push_back(std::move(b));
    }
    for (const auto& [id, item] : model_.items()) {
        ItemRules r;
        r.record = &item;
        for (size_t n = 0; n < item.labels.labels.size(); ++n)
            r.labels.push_back(tempSlot("label_1_" + std::to_string(id) + "_" + std::to_string(n)));
        for (const PopupTouch& t : item.touches) r.touches.push_back(readActionKey(t.customActionKey));
        itemIndex_.add(id, static_cast<uint32_t>(items_.size()));
        items_.push_back(std::move(r));
    }
}

RoomRules::TempSlot RoomRules::tempSlot(const std::string& key) const {
    // Conditions are searched first, in line with the registration rule that gives a shared key to
    // their list.
    if (auto it = conditionTemps_.find(key); it != conditionTemps_.end())
        return {TempSlot::List::Condition, static_cast<uint32_t>(it->second)};
    if (auto w = widgetTemps_.find(key); w != widgetTemps_.end())
        return {TempSlot::List::Widget, static_cast<uint32_t>(w->second)};
    return {};
}

RoomRules::ActionKey RoomRules::readActionKey(const std::string& key) {
    using Kind = ActionKey::Kind;
    if (key.empty()) return {Kind::None, -1};
    if (keyHasPrefix(key, "input")) return {Kind::Input, -1};
    // Takes the last character alone as the number: "label_0_3" gives 3, and a key that ends in a
    // letter gives -1.
    if (keyHasPrefix(key, "label")) return {Kind::Label, keyNumber(key, key.size() - 1)};
    // "switch_" has seven characters, so the digits start at 7; a bare "switch" is shorter than
    // that and gives -1. The slider, rotate and order keys below follow the same scheme, with 6
    // for "order_".
    if (keyHasPrefix(key, "switch")) return {Kind::Switch, keyNumber(key, 7)};
    if (key == "drag") return {Kind::Drag, -1};
    if (keyHasPrefix(key, "slider")) return {Kind::Slider, keyNumber(key, 7)};
    if (keyHasPrefix(key, "rotate")) return {Kind::Rotate, keyNumber(key, 7)};
    if (keyHasPrefix(key, "order")) return {Kind::Order, keyNumber(key, 6)};
    if (key == "aircon" || key == "pc" || key == "pig_run" || key == "cloud") return {Kind::Show, -1};
    if (key == "message") return {Kind::Message, -1};
    if (keyHasPrefix(key, "house")) return {Kind::Advert, -1};
    // Keeps a key that matches nothing apart from an empty one, which is None.
    return {Kind::Unknown, -1};
}

ProgressState RoomRules::newGame() const {
    ProgressState s;
    // The back has to be set before buildView, which looks up its rules from s.back.
    s.back = RoomModel::kStartBack;
    buildView(s);
    return s;
}

ProgressState RoomRules::afterEscape(const ProgressState& escaped) const {
    // Starts from a fresh state and copies over flags, items, other flags and found entries.
    // Temporary flags, widget states, the selection and the close-up are not carried over.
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
    // Tests the flag rather than the phase, so the answer follows the saved flags.
    return s.hasFlag(model_.minigame().startFlagID);
}

tk::Size RoomRules::backSize(int back) const {
    const tk::Size size = room_.frameSize("back_" + std::to_string(back) + ".png");
    if (size.width <= 0 || size.height <= 0) return tk::Size(1.f, 1.1f);
    return size;
}

std::string RoomRules::itemName(int id) const {
    const ItemRecord* item = this->item(id);
    if (!item || item->name.empty()) return "item " + std::to_string(id);
    return "item " + std::to_string(id) + " (" + item->name + ")";
}

void RoomRules::buildView(ProgressState& s) const {
    // Cleared before the lookup, so even an unknown back leaves no passcode or view state from the
    // previous one.
    s.passcode.clear();
    s.view.clear();
    const BackRules* b = backRules(s.back);
    if (!b) return;
    const BackRecord& record = *b->record;
    // Widgets that store their state when they are made.
    if (switchesExist(s)) {
        for (size_t n = 0; n < record.switches.sprites.size(); ++n) {
            // A switch without memory, or one not enabled now, leaves its stored value untouched.
            // Values are stored as the loop runs, so later switches are evaluated on a state that
            // already holds the earlier ones.
            if (record.switches.sprites[n].memory && switchEnabled(s, n)) {
                setTemp(s, b->switches[n], switchCreationIndex(s, *b, n));
            }
        }
    }
    if (ordersExist(s)) {
        for (size_t n = 0; n < record.orders.sprites.size(); ++n)
            setTemp(s, b->orders[n], orderCreationIndex(s, *b, n));
    }
    // The entry action that ends the game.
    if (b->isClear && !isPlayingMinigame(s) && s.hasFlag(RoomModel::kEndingFlags[0]) &&
        s.hasFlag(RoomModel::kEndingFlags[1]) && s.phase == Phase::Main) {
        // Requiring phase Main means a view rebuilt after the escape, or in the minigame, does not
        // start the ending again.
        s.phase = Phase::Escaped;
    }
}

void RoomRules::warp(ProgressState& s, int back, Chain& chain) const {
    // Checked before anything is written, so a warp to an unknown back leaves the state as it was.
    if (!backRules(back)) {
        chain.broken("moves to back " + std::to_string(back) + ", which is not in back.plist");
        return;
    }
    s.back = back;
    if (describing_) chain.report.effects.push_back("back " + std::to_string(back));
    // Runs even when the target is the current back, which clears a half-typed passcode there.
    rebuild(s, chain);
}

void RoomRules::rebuild(ProgressState& s, Chain& chain) const {
    // buildView changes the phase without reporting it, so comparing before and after is how the
    // ending is noticed, and its pages are counted once.
    const bool wasEscaped = s.phase == Phase::Escaped;
    buildView(s);
    if (!wasEscaped && s.phase == Phase::Escaped) {
        // The ending's two stories: two pages, then three.
        if (describing_) chain.report.effects.push_back("the ending plays: escaped");
        chain.report.messagePages += 5;
    }
}

void RoomRules::setFlag(ProgressState& s, int id, Chain& chain) const {
    // IDs of zero or less stand for no flag. Skipping a flag already set means flagsSet counts new
    // progress: setting flag 7 twice adds 1.
    if (id <= 0 || s.hasFlag(id)) return;
    s.setFlag(id);
    if (describing_) chain.report.effects.push_back("flag " + std::to_string(id));
    ++chain.report.flagsSet;
}

namespace {

void store(SmallInts& slots, size_t slot, int value) {
    // Grows the list on first use and fills the gap with kUnset. Storing into slot 3 of a
    // one-entry list leaves slots 1 and 2 unset.
    if (slots.size() <= slot) slots.resize(slot + 1, ProgressState::kUnset);
    slots[slot] = value;
}

std::optional<int> stored(const SmallInts& slots, size_t slot) {
    // A slot beyond the end reads the same as an unset one, so lists need no sizing in advance.
    if (slot >= slots.size() || slots[slot] == ProgressState::kUnset) return std::nullopt;
    return slots[slot];
}

}  // namespace

void RoomRules::setTemp(ProgressState& s, TempSlot slot, int value) const {
    // Conditions read an unset flag as 0, so 0 is kept as unset.
    if (slot.list == TempSlot::List::Condition) {
        store(s.temps, slot.index, value == 0 ? ProgressState::kUnset : value);
    } else if (slot.list == TempSlot::List::Widget) {
        // Here 0 is stored as it is, so storedTemp can tell a widget set to 0 from one never set.
        // In a condition slot both come back as nothing.
        store(s.widgets, slot.index, value);
    }
}

void RoomRules::setOther(ProgressState& s, int slot, int value) const {
    if (slot >= 0) store(s.others, static_cast<size_t>(slot), value == 0 ? ProgressState::kUnset : value);
}

int RoomRules::otherValue(const ProgressState& s, int slot) const {
    return slot < 0 ? 0 : stored(s.others, static_cast<size_t>(slot)).value_or(0);
}

int RoomRules::tempValue(const ProgressState& s, TempSlot slot) const {
    return storedTemp(s, slot).value_or(0);
}

std::optional<int> RoomRules::storedTemp(const ProgressState& s, TempSlot slot) const {
    if (slot.list == TempSlot::List::Condition) return stored(s.temps, slot.index);
    if (slot.list == TempSlot::List::Widget) return stored(s.widgets, slot.index);
    return std::nullopt;
}

void RoomRules::giveItem(ProgressState& s, int itemID, Chain& chain) const {
    // An item already held has no effect at all; its close-up does not open either.
    if (s.hasItem(itemID)) return;
    s.items.push_back(itemID);
    if (describing_) chain.report.effects.push_back("gets " + itemName(itemID));
    openPopup(s, itemID);
}

void RoomRules::removeItem(ProgressState& s, int itemID, Chain& chain) const {
    auto it = std::find(s.items.begin(), s.items.end(), itemID);
    if (it == s.items.end()) return;
    s.items.erase(it);
    // Without this, tapSelectedBox could open the close-up of an item that is gone. s.showing is
    // left alone, so a close-up already open stays open.
    if (s.selected == itemID) s.selected = 0;
    if (describing_) chain.report.effects.push_back("uses up " + itemName(itemID));
}

void RoomRules::openPopup(ProgressState& s, int itemID) const {
    s.showing = itemID;
    // Angle and label states belong to the item shown before and must not carry over to the next
    // one.
    s.angle = 0;
    s.popup.clear();
}

StepReport RoomRules::arrow(ProgressState& s, int which) const {
    StepReport report;
    Chain chain(report, describing_);
    const BackRules* b = backRules(s.back);
    // The order of these tests matters: the back is checked before its record is read, and the
    // range 0 to 2 before it indexes the arrows. An open close-up blocks arrows, so after giveItem
    // the popup has to be closed first.
    if (s.showing != 0 || !b || which < 0 || which > 2 || !b->record->arrows[which]) {
        report.outcome = StepReport::Outcome::Invalid;
        return report;
    }
    const ArrowRecord& a = *b->record->arrows[which];
    report.taken = &a.where;
    // Set before the warp, so the view of the new back is built with these values in place. They
    // also remain when the arrow names no back.
    for (const auto& [slot, value] : b->arrowTemps[which]) setTemp(s, slot, value);
    if (a.warpID <= 0) {
        chain.broken("the arrow names no back to go to");
        return report;
    }
    warp(s, a.warpID, chain);
    return report;
}

StepReport RoomRules::selectItem(ProgressState& s, int itemID) const {
    StepReport report;
    // An item that is open in the close-up cannot be selected, nor can the current selection be
    // selected again.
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
    // Copied because the selection is cleared in both branches, while the popup and the effect
    // text still need the ID.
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
    // Resets the same fields as openPopup, so a closed state keeps nothing of the item that was
    // shown.
    s.angle = 0;
    s.popup.clear();
    if (describing_) report.effects.push_back("closes the close-up");
    return report;
}

int RoomRules::messagePages(const MessageRecord& m, bool popup) const {
    // Builds the page sequence for the chosen language and counts it, so the total can depend on
    // the language given to the constructor.
    return static_cast<int>(popup ? m.popupSequence(language_).size() : m.roomSequence(language_).size());
}

}  // namespace roomkit
