#include "ProgressState.h"

#include <algorithm>

namespace roomkit {

namespace {

void putInt(std::string& out, int v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void putMap(std::string& out, const std::map<std::string, int>& map) {
    putInt(out, static_cast<int>(map.size()));
    for (const auto& [k, v] : map) {
        out += k;
        out += '\0';
        putInt(out, v);
    }
}

// Slots that were never set at the end do not count, so a state whose list is shorter is the same.
void putSlots(std::string& out, const std::vector<int>& slots) {
    size_t used = slots.size();
    while (used > 0 && slots[used - 1] == ProgressState::kUnset) --used;
    putInt(out, static_cast<int>(used));
    for (size_t i = 0; i < used; ++i) putInt(out, slots[i]);
}

}  // namespace

bool ProgressState::hasFlag(int id) const {
    return id > 0 && std::binary_search(flags.begin(), flags.end(), id);
}

void ProgressState::setFlag(int id) {
    auto it = std::lower_bound(flags.begin(), flags.end(), id);
    if (it == flags.end() || *it != id) flags.insert(it, id);
}

void ProgressState::removeFlag(int id) {
    auto it = std::lower_bound(flags.begin(), flags.end(), id);
    if (it != flags.end() && *it == id) flags.erase(it);
}

bool ProgressState::hasItem(int id) const {
    return std::find(items.begin(), items.end(), id) != items.end();
}

bool ProgressState::allFlags(const std::vector<int>& ids) const {
    return std::all_of(ids.begin(), ids.end(), [this](int id) { return hasFlag(id); });
}

std::string ProgressState::key(int asBack, bool withView) const {
    std::string out;
    out.reserve(64 + 4 * (flags.size() + items.size()));
    putInt(out, asBack);
    putInt(out, static_cast<int>(flags.size()));
    for (int f : flags) putInt(out, f);
    std::vector<int> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    putInt(out, static_cast<int>(sorted.size()));
    for (int i : sorted) putInt(out, i);
    putInt(out, showing);
    putInt(out, angle);
    putSlots(out, temps);
    putSlots(out, others);
    putMap(out, popup);
    if (withView) {
        putMap(out, view);
        out += passcode;
        out += '\0';
    }
    putInt(out, found);
    out += static_cast<char>(phase);
    return out;
}

}  // namespace roomkit
