/*
 * Works out, from a given progress state, the taps that would set the puzzles on screen to their
 * answers. plans hands the state to one method per kind of puzzle, and a method adds a plan only
 * if its puzzle can be solved from here. They share a pattern: check the conditions, turn the
 * answer text into targets, count the taps from the present setting and find spots that reach the
 * right parts. The taps are not played through: spots and settings are read from the starting
 * state, which stays unchanged.
 */
#include "WidgetPlanner.h"

#include <algorithm>
#include <functional>

namespace roomkit {

namespace {

// The custom action key that a taking record runs first, skipping empty slots.
const std::string& firstKey(const TouchRecord& t) {
    for (const std::string& key : t.customActionKeys) {
        if (!key.empty()) return key;
    }
    // With all slots empty this returns the empty first one. The result is a reference into the
    // record and lives no longer than it.
    return t.customActionKeys[0];
}

// The wanted value is a character code here, not a number as in the tests below, and is compared
// with the last character of the key.
bool isInputKey(const std::string& key, int c) {
    return keyHasPrefix(key, "input") && key.back() == c;
}
bool isLabelKey(const std::string& key, int n) {
    return keyHasPrefix(key, "label") && keyNumber(key, key.size() - 1) == n;
}
// The 7 is the length of "switch" plus one; the offsets for "slider" and "order" follow their
// prefixes in the same way.
bool isSwitchKey(const std::string& key, int n) {
    return keyHasPrefix(key, "switch") && keyNumber(key, 7) == n;
}
bool isSliderKey(const std::string& key, int n) {
    return keyHasPrefix(key, "slider") && keyNumber(key, 7) == n;
}
bool isOrderKey(const std::string& key, int n) {
    return keyHasPrefix(key, "order") && keyNumber(key, 6) == n;
}
// There is no number to compare; the unused parameter gives the test the same shape as the others,
// so that roomSpot can take it.
bool isDragKey(const std::string& key, int) {
    return key == "drag";
}

// Splits the answer from position at into one number per limit, each below its limit, trying short
// parts first and going back when the remainder does not fit. "112" with the limits 12 and 3 first
// tries 1, fails on the remaining "12", then yields 11 and 2. Seven digits at most keep std::stoi
// within range.
bool splitInto(const std::string& answer, size_t at, const std::vector<int>& limits, size_t i,
               std::vector<int>& out) {
    if (i == limits.size()) return at == answer.size();
    for (size_t length = 1; at + length <= answer.size() && length <= 7; ++length) {
        const std::string part = answer.substr(at, length);
        if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
        // Numbers have no leading zeros, so "0" may stand alone but "02" is no part.
        if (length > 1 && part[0] == '0') return false;
        const int value = std::stoi(part);
        // A longer part would only be a larger number, so there is no point in going on.
        if (value >= limits[i]) return false;
        out.push_back(value);
        if (splitInto(answer, at + length, limits, i + 1, out)) return true;
        out.pop_back();
    }
    return false;
}

// Chooses a text of each label so that, joined, they read the answer.
bool matchLabels(const std::string& answer, size_t at, const std::vector<RoomRules::LabelView>& labels,
                 size_t i, std::vector<size_t>& out) {
    // All labels are used up, which counts as a match only if the whole answer is read as well.
    if (i == labels.size()) return at == answer.size();
    const RoomRules::LabelView& v = labels[i];
    if (v.texts.empty()) {
        if (answer.compare(at, v.fixed.size(), v.fixed) != 0) return false;
        // A label without texts to choose from must match with its fixed text. The 0 is a
        // placeholder that keeps out in step with labels, so targets[i] belongs to label i.
        out.push_back(0);
        if (matchLabels(answer, at + v.fixed.size(), labels, i + 1, out)) return true;
        out.pop_back();
        return false;
    }
    // Texts may be prefixes of one another, so a text that fits here is dropped again when the
    // later labels cannot read the remainder.
    for (size_t k = 0; k < v.texts.size(); ++k) {
        const std::string& text = v.texts[k];
        if (answer.compare(at, text.size(), text) != 0) continue;
        out.push_back(k);
        if (matchLabels(answer, at + text.size(), labels, i + 1, out)) return true;
        out.pop_back();
    }
    return false;
}

PlannedTap roomTap(const TapRegion& r) {
    // The tap keeps a pointer to the region, so the regions must outlive the plan. The end point
    // equals the start, as nothing is dragged.
    return {PlannedTap::Kind::Room, r.x, r.y, r.x, r.y, &r};
}

void repeat(std::vector<PlannedTap>& taps, const PlannedTap& tap, int times) {
    for (int i = 0; i < times; ++i) taps.push_back(tap);
}

}  // namespace

// Gives one number per limit, or nullopt if the answer cannot be split that way; the first split
// found wins when several fit.
std::optional<std::vector<int>> splitAnswer(const std::string& answer, const std::vector<int>& limits) {
    std::vector<int> out;
    if (!splitInto(answer, 0, limits, 0, out)) return std::nullopt;
    return out;
}

WidgetPlanner::WidgetPlanner(const RoomRules& rules, const std::map<int, std::vector<TapRegion>>& roomRegions,
                             const std::map<int, std::vector<TapRegion>>& popupRegions)
    : rules_(rules), roomRegions_(roomRegions), popupRegions_(popupRegions) {}

// Finds a spot on the current back whose tap goes to a record with the wanted key. The rules are
// asked who takes the tap in this state, so a record that is covered by another or refuses the tap
// is not mistaken for a reachable one. Returns null if there is no such spot.
const TapRegion* WidgetPlanner::roomSpot(const ProgressState& s, KeyTest test, int wanted) const {
    auto regions = roomRegions_.find(s.back);
    if (regions == roomRegions_.end()) return nullptr;
    for (const TapRegion& r : regions->second) {
        const TouchRecord* t = rules_.recordTaking(s, r.x, r.y);
        if (t && test(firstKey(*t), wanted)) return &r;
    }
    return nullptr;
}

// The counterpart of roomSpot for the close-up: the regions are looked up by the item being shown,
// and the rules are asked for the popup's record.
const TapRegion* WidgetPlanner::popupSpot(const ProgressState& s, int label) const {
    auto regions = popupRegions_.find(s.showing);
    if (regions == popupRegions_.end()) return nullptr;
    for (const TapRegion& r : regions->second) {
        const PopupTouch* t = rules_.popupRecordTaking(s, r.x, r.y);
        if (t && keyHasPrefix(t->customActionKey, "label") && keyNumber(t->customActionKey, 6) == label)
            return &r;
    }
    return nullptr;
}

std::vector<WidgetPlan> WidgetPlanner::plans(const ProgressState& s) const {
    std::vector<WidgetPlan> out;
    plans(s, out);
    return out;
}

void WidgetPlanner::plans(const ProgressState& s, std::vector<WidgetPlan>& out) const {
    // The caller's vector is emptied first, so it can be reused from state to state without old
    // plans staying in it.
    out.clear();
    // While a close-up is showing, the room's puzzles are left out and just the labels of the
    // shown item are planned.
    if (s.showing != 0) {
        popupLabels(s, out);
        return;
    }
    // The methods below dereference the back without a check of their own, so this test must stay
    // ahead of them.
    if (!rules_.back(s.back)) return;
    keypad(s, out);
    switches(s, out);
    labels(s, out);
    sliders(s, out);
    orders(s, out);
    drag(s, out);
}

void WidgetPlanner::keypad(const ProgressState& s, std::vector<WidgetPlan>& out) const {
    const Keypad& k = rules_.back(s.back)->keypad;
    if (!k.present || !k.answer || k.answer->answer.empty() || s.hasFlag(k.disableFlagID)) return;
    if (k.answer->needFlagIDs && !s.allFlags(*k.answer->needFlagIDs)) return;
    // The plan types the answer from its first character, so digits already entered would spoil
    // it; an answer longer than maxLength cannot be entered at all.
    if (!s.passcode.empty() || static_cast<int>(k.answer->answer.size()) > k.maxLength) return;
    WidgetPlan plan{WidgetPlan::Keypad,
                    title([&] { return "enters " + k.answer->answer + " on the keypad"; }),
                    &k.answer->where,
                    {}};
    for (char c : k.answer->answer) {
        const TapRegion* spot = roomSpot(s, isInputKey, static_cast<unsigned char>(c));
        // One character without a reachable key makes the whole plan useless, so nothing is added.
        if (!spot) return;
        plan.taps.push_back(roomTap(*spot));
    }
    out.push_back(std::move(plan));
}

// Handles two kinds of switch puzzle. With useOrder the answer lists the switches to press in
// turn; without it the answer gives the final setting of each enabled switch.
void WidgetPlanner::switches(const ProgressState& s, std::vector<WidgetPlan>& out) const {
    const SwitchGroup& group = rules_.back(s.back)->switches;
    if (!rules_.switchesExist(s) || s.hasFlag(group.disableFlagID) || !group.answer) return;
    if (group.answer->needFlagIDs && !s.allFlags(*group.answer->needFlagIDs)) return;
    WidgetPlan plan{WidgetPlan::Switches,
                    title([&] { return "sets the switches to " + group.answer->answer; }),
                    &group.answer->where,
                    {}};
    if (group.useOrder) {
        if (!s.passcode.empty()) return;
        const std::vector<int> limits(group.answer->answer.size(), static_cast<int>(group.sprites.size()));
        std::optional<std::vector<int>> presses;
        // The answer does not say how many presses it holds, so the counts are tried upwards and
        // the fewest presses win. With 11 switches "102" fails as one number, then splits into 10
        // and 2, not 1, 0 and 2. With ten switches or fewer each digit is one press.
        for (size_t count = 1; count <= group.answer->answer.size() && !presses; ++count) {
            presses = splitAnswer(group.answer->answer,
                                  std::vector<int>(count, static_cast<int>(group.sprites.size())));
        }
        if (!presses) return;
        plan.title = title([&] { return "presses the switches in the order " + group.answer->answer; });
        for (int n : *presses) {
            const TapRegion* spot = roomSpot(s, isSwitchKey, n);
            if (!spot) return;
            plan.taps.push_back(roomTap(*spot));
        }
        out.push_back(std::move(plan));
        return;
    }
    std::vector<size_t> enabled;
    std::vector<int> limits;
    for (size_t n = 0; n < group.sprites.size(); ++n) {
        // Disabled switches have no number in the answer, so targets is indexed by place in
        // enabled while taps and sprites use the switch's own number n.
        if (!rules_.switchEnabled(s, n)) continue;
        enabled.push_back(n);
        limits.push_back(std::max(1, group.sprites[n].count));
    }
    const std::optional<std::vector<int>> targets = splitAnswer(group.answer->answer, limits);
    if (!targets) return;
    std::vector<std::pair<const TapRegion*, int>> taps;
    for (size_t i = 0; i < enabled.size(); ++i) {
        const size_t n = enabled[i];
        const SwitchEntry& e = group.sprites[n];
        if (e.count < 1) return;
        const int current = rules_.switchIndex(s, n);
        // Taps step forwards and wrap round: with 4 settings, from 3 to 1 takes (1 - 3 + 4) % 4 =
        // 2 taps. Adding the count keeps the difference from going negative.
        int times = ((*targets)[i] - current + e.count) % e.count;
        // A switch marked noReverse is planned with one tap at most; a target further away gives
        // up the plan.
        if (e.noReverse && times > 1) return;
        if (times == 0) continue;
        const TapRegion* spot = roomSpot(s, isSwitchKey, static_cast<int>(n));
        if (!spot) return;
        taps.emplace_back(spot, times);
    }
    if (taps.empty()) {
        // Already showing the answer: one full turn of a switch compares it again.
        for (size_t n : enabled) {
            // A full turn takes the switch through its other settings and back, which is not
            // planned for a noReverse switch.
            if (group.sprites[n].noReverse) continue;
            const TapRegion* spot = roomSpot(s, isSwitchKey, static_cast<int>(n));
            if (spot) {
                taps.emplace_back(spot, group.sprites[n].count);
                break;
            }
        }
        if (taps.empty()) return;
    }
    for (const auto& [spot, times] : taps) repeat(plan.taps, roomTap(*spot), times);
    out.push_back(std::move(plan));
}

void WidgetPlanner::labels(const ProgressState& s, std::vector<WidgetPlan>& out) const {
    const LabelGroup& group = rules_.back(s.back)->labels;
    if (!group.present || !group.answer || s.hasFlag(group.disableFlagID)) return;
    if (group.answer->needFlagIDs && !s.allFlags(*group.answer->needFlagIDs)) return;
    const std::vector<RoomRules::LabelView> views = rules_.roomLabels(s);
    std::vector<size_t> targets;
    // Without a choice of texts that reads the whole answer there is nothing to aim for; otherwise
    // targets holds one text index per label.
    if (views.empty() || !matchLabels(group.answer->answer, 0, views, 0, targets)) return;
    WidgetPlan plan{WidgetPlan::Labels,
                    title([&] { return "sets the labels to " + group.answer->answer; }),
                    &group.answer->where,
                    {}};
    std::vector<std::pair<const TapRegion*, int>> taps;
    for (size_t i = 0; i < views.size(); ++i) {
        // A fixed label takes no taps but still counts in the numbering, so i remains the label's
        // number in the keys.
        if (views[i].texts.empty()) continue;
        const int length = static_cast<int>(views[i].texts.size());
        // A current index past the last text is cut to the number of texts, which counts like
        // index 0 in the remainder below.
        const int current = static_cast<int>(std::min(views[i].current, views[i].texts.size()));
        // With 3 texts, from index 2 to 0 takes (0 - 2 + 6) % 3 = 1 tap.
        const int times = (static_cast<int>(targets[i]) - current + length * 2) % length;
        if (times == 0) continue;
        const TapRegion* spot = roomSpot(s, isLabelKey, static_cast<int>(i));
        if (!spot) return;
        taps.emplace_back(spot, times);
    }
    // The labels already read the answer. The first reachable label with texts is turned once all
    // the way round, so the plan still has taps and ends on the same texts.
    if (taps.empty()) {
        for (size_t i = 0; i < views.size(); ++i) {
            const TapRegion* spot =
                views[i].texts.empty() ? nullptr : roomSpot(s, isLabelKey, static_cast<int>(i));
            if (spot) {
                taps.emplace_back(spot, static_cast<int>(views[i].texts.size()));
                break;
            }
        }
        if (taps.empty()) return;
    }
    for (const auto& [spot, times] : taps) repeat(plan.taps, roomTap(*spot), times);
    out.push_back(std::move(plan));
}

void WidgetPlanner::sliders(const ProgressState& s, std::vector<WidgetPlan>& out) const {
    const SliderGroup& group = rules_.back(s.back)->sliders;
    if (!rules_.slidersExist(s) || !group.answer || group.answer->answer.empty()) return;
    std::vector<int> limits;
    // A slider's target must be one of its positions, so the number of positions is its limit.
    for (const SliderEntry& e : group.sprites) limits.push_back(static_cast<int>(e.positions.size()));
    const std::optional<std::vector<int>> targets = splitAnswer(group.answer->answer, limits);
    if (!targets) return;
    WidgetPlan plan{WidgetPlan::Sliders,
                    title([&] { return "slides the sliders to " + group.answer->answer; }),
                    &group.answer->where,
                    {}};
    std::vector<std::pair<const TapRegion*, int>> taps;
    for (size_t n = 0; n < group.sprites.size(); ++n) {
        const int count = limits[n];
        // The count cannot be 0 here: no number is below a limit of 0, so splitAnswer would have
        // failed.
        const int times = ((*targets)[n] - rules_.sliderPosition(s, n) + count) % count;
        if (times == 0) continue;
        const TapRegion* spot = roomSpot(s, isSliderKey, static_cast<int>(n));
        if (!spot) return;
        taps.emplace_back(spot, times);
    }
    if (taps.empty()) {
        const TapRegion* spot = roomSpot(s, isSliderKey, 0);
        if (!spot) return;
        // With every slider in place, slider 0 goes one full round. limits is not empty, since a
        // non-empty answer cannot be split into no numbers.
        taps.emplace_back(spot, limits[0]);
    }
    for (const auto& [spot, times] : taps) repeat(plan.taps, roomTap(*spot), times);
    out.push_back(std::move(plan));
}

void WidgetPlanner::orders(const ProgressState& s, std::vector<WidgetPlan>& out) const {
    const OrderGroup& group = rules_.back(s.back)->orders;
    if (!rules_.ordersExist(s) || s.hasFlag(group.disableFlagID) || !group.answer) return;
    if (group.answer->needFlagIDs && !s.allFlags(*group.answer->needFlagIDs)) return;
    const size_t count = group.sprites.size();
    const std::string& answer = group.answer->answer;
    // The answer has one digit per slot. A piece already lifted would turn the first planned tap
    // into a put-down, so the plan starts with none in hand.
    if (answer.size() != count || s.view.find(LocalStates::kLifted)) return;
    std::vector<int> current, target;
    for (size_t n = 0; n < count; ++n) {
        current.push_back(rules_.orderIndex(s, n));
        if (answer[n] < '0' || answer[n] > '9') return;
        target.push_back(answer[n] - '0');
    }
    // Swapping only rearranges the pieces that are there, so the answer must hold the same ones,
    // repeats included.
    if (!std::is_permutation(current.begin(), current.end(), target.begin())) return;
    std::vector<int> slots;
    // Puts the slots right from left to right, two taps per swap. From 2,0,1 to 0,1,2 slots 0 and
    // 1 are swapped, giving 0,2,1, then slots 1 and 2: the taps go to 0, 1, 1, 2. A slot that is
    // already right is not used as a source, so no swap undoes an earlier one.
    for (size_t i = 0; i < count; ++i) {
        if (current[i] == target[i]) continue;
        size_t j = i + 1;
        while (j < count && !(current[j] == target[i] && current[j] != target[j])) ++j;
        if (j == count) return;
        // Lift a piece first: a tap on an empty slot lifts nothing.
        if (current[i] != 0) {
            slots.push_back(static_cast<int>(i));
            slots.push_back(static_cast<int>(j));
        } else {
            // Slot j holds a piece here: its content equals target[i], which differs from the 0 in
            // slot i.
            slots.push_back(static_cast<int>(j));
            slots.push_back(static_cast<int>(i));
        }
        std::swap(current[i], current[j]);
    }
    // The pieces already stand as wanted, so a single tap on slot 0 makes up the plan, and only
    // while selected is 0.
    if (slots.empty()) {
        if (s.selected != 0) return;
        slots.push_back(0);
    }
    WidgetPlan plan{WidgetPlan::Orders,
                    title([&] { return "arranges the pieces as " + answer; }),
                    &group.answer->where,
                    {}};
    for (int n : slots) {
        const TapRegion* spot = roomSpot(s, isOrderKey, n);
        if (!spot) return;
        plan.taps.push_back(roomTap(*spot));
    }
    out.push_back(std::move(plan));
}

void WidgetPlanner::drag(const ProgressState& s, std::vector<WidgetPlan>& out) const {
    const BackRecord* b = rules_.back(s.back);
    // b is not null, because plans has checked the back before calling.
    if (!rules_.dragExists(s) || (b->drag.needFlagID > 0 && !s.hasFlag(b->drag.needFlagID))) return;
    const TapRegion* spot = roomSpot(s, isDragKey, 0);
    if (!spot) return;
    const RoomRules::DragGeometry g = rules_.dragGeometry(*b);
    // Aims at the middle of the goal, pulled back into the range the piece can move in.
    const float tx = std::clamp(g.goalX + g.goalW / 2, g.left, g.right);
    const float ty = std::clamp(g.goalY + g.goalH / 2, g.bottom, g.top);
    const float x1 = std::clamp(spot->x + tx - g.startX, 0.f, 1.f);
    // The finger moves by the same distance as the piece, less rideY, which is added to the
    // piece's height below. From a spot and start at 0.3 with rideY 0.1, a goal at 0.8 puts the
    // finger at 0.7.
    const float y1 = std::clamp(spot->y + ty - g.startY - g.rideY, 0.f, 1.f);
    // The finger may have been stopped at the edge of the view, so the piece's final place is
    // computed again from where the finger really ends. The plan is dropped if that place misses
    // the goal.
    const float px = std::clamp(g.startX + x1 - spot->x, g.left, g.right);
    const float py = std::clamp(g.startY + y1 - spot->y + g.rideY, g.bottom, g.top);
    if (px < g.goalX || px > g.goalX + g.goalW || py < g.goalY || py > g.goalY + g.goalH) return;
    WidgetPlan plan{
        WidgetPlan::Drag, title([&] { return "drags the piece into its goal"; }), &b->drag.where, {}};
    plan.taps.push_back({PlannedTap::Kind::Drag, spot->x, spot->y, x1, y1, spot});
    out.push_back(std::move(plan));
}

// Works as labels does, but on the item in the close-up: texts, answer and spots come from the
// item, and there is no flag to check.
void WidgetPlanner::popupLabels(const ProgressState& s, std::vector<WidgetPlan>& out) const {
    const ItemRecord* item = rules_.item(s.showing);
    if (!item || !item->labels.present || !item->labels.answer) return;
    const std::vector<RoomRules::LabelView> views = rules_.popupLabels(s);
    std::vector<size_t> targets;
    if (views.empty() || !matchLabels(item->labels.answer->answer, 0, views, 0, targets)) return;
    WidgetPlan plan{WidgetPlan::PopupLabels,
                    title([&] { return "sets the close-up's labels to " + item->labels.answer->answer; }),
                    &item->labels.answer->where,
                    {}};
    std::vector<std::pair<const TapRegion*, int>> taps;
    for (size_t i = 0; i < views.size(); ++i) {
        if (views[i].texts.empty()) continue;
        const int length = static_cast<int>(views[i].texts.size());
        const int current = static_cast<int>(std::min(views[i].current, views[i].texts.size()));
        // The same wrap-round count as for the room's labels: with 4 texts, from 3 to 1 takes (1 -
        // 3 + 8) % 4 = 2 taps.
        const int times = (static_cast<int>(targets[i]) - current + length * 2) % length;
        if (times == 0) continue;
        const TapRegion* spot = popupSpot(s, static_cast<int>(i));
        if (!spot) return;
        taps.emplace_back(spot, times);
    }
    if (taps.empty()) {
        // As in the room, labels that already read the answer get one full round of the first
        // reachable label; the loop ends as soon as one is found.
        for (size_t i = 0; i < views.size() && taps.empty(); ++i) {
            const TapRegion* spot = views[i].texts.empty() ? nullptr : popupSpot(s, static_cast<int>(i));
            if (spot) taps.emplace_back(spot, static_cast<int>(views[i].texts.size()));
        }
        if (taps.empty()) return;
    }
    // These taps are of the kind Popup and carry no region pointer, unlike those made by roomTap.
    for (const auto& [spot, times] : taps)
        repeat(plan.taps, {PlannedTap::Kind::Popup, spot->x, spot->y, 0, 0}, times);
    out.push_back(std::move(plan));
}

}  // namespace roomkit
