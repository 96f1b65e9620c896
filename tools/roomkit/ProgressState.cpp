#include "ProgressState.h"

#include <algorithm>
#include <string_view>

namespace roomkit {

namespace {

// splitmix64's finaliser: every input bit reaches every output bit.
uint64_t mix(uint64_t v) {
    v += 0x9e3779b97f4a7c15ull;
    v = (v ^ (v >> 30)) * 0xbf58476d1ce4e5b9ull;
    v = (v ^ (v >> 27)) * 0x94d049bb133111ebull;
    return v ^ (v >> 31);
}

struct Hasher {
    uint64_t h = 0x6a09e667f3bcc908ull;
    void add(uint64_t v) { h = mix(h ^ v); }
    void addInt(int v) { add(static_cast<uint32_t>(v)); }
    void addText(std::string_view text) {
        add(text.size());
        uint64_t word = 0;
        size_t n = 0;
        for (char c : text) {
            word = (word << 8) | static_cast<unsigned char>(c);
            if (++n == 8) {
                add(word);
                word = 0;
                n = 0;
            }
        }
        if (n) add(word);
    }
    void addMap(const std::map<std::string, int>& map) {
        add(map.size());
        for (const auto& [k, v] : map) {
            addText(k);
            addInt(v);
        }
    }
    // Slots that were never set at the end do not count, so a state whose list is shorter is the same.
    void addSlots(const SmallInts& slots) {
        size_t used = slots.size();
        while (used > 0 && slots[used - 1] == ProgressState::kUnset) --used;
        add(used);
        for (size_t i = 0; i < used; ++i) addInt(slots[i]);
    }
};

}  // namespace

void ProgressState::setFlag(int id) {
    flags.set(id);
}

void ProgressState::removeFlag(int id) {
    flags.remove(id);
}

bool ProgressState::hasItem(int id) const {
    return std::find(items.begin(), items.end(), id) != items.end();
}

bool ProgressState::allFlags(const std::vector<int>& ids) const {
    return std::all_of(ids.begin(), ids.end(), [this](int id) { return hasFlag(id); });
}

uint64_t ProgressState::key(int asBack, bool withView) const {
    Hasher h;
    h.addInt(asBack);
    for (uint64_t word : flags.words()) h.add(word);
    h.add(flags.extra().size());
    for (int f : flags.extra()) h.addInt(f);
    // The items are a set: their mixed IDs are summed, whatever the order of the boxes.
    uint64_t itemSum = 0;
    for (int i : items) itemSum += mix(static_cast<uint32_t>(i) ^ 0x5bd1e995u);
    h.add(items.size());
    h.add(itemSum);
    h.addInt(showing);
    h.addInt(angle);
    h.addSlots(temps);
    h.addSlots(others);
    h.addMap(popup);
    if (withView) {
        h.addMap(view);
        h.addText(passcode);
    }
    h.addInt(found);
    h.add(static_cast<uint64_t>(phase));
    return h.h;
}

}  // namespace roomkit
