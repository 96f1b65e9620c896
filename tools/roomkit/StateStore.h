#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "ProgressState.h"

namespace roomkit {

// The progress states of a search, each kept once as words: its node key, which decides whether a
// new state is one seen before, and the rest of the state, from which it is made again when needed.
// A table of hashes finds a key; the keys themselves are compared, so two states are never taken
// for one. About a hundred bytes a state where the state itself takes several hundred.
class StateStore {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    StateStore();

    void clear();
    size_t size() const { return offsets_.size(); }
    // The state whose key is `key` (with its hash), or kNone.
    uint32_t find(std::span<const uint32_t> key, uint64_t hash) const;
    // Brings the table's slot for `hash` towards the processor, for a find soon after.
    void prefetch(uint64_t hash) const { __builtin_prefetch(&table_[hash & (table_.size() - 1)]); }
    // Keeps a state under `key`, which must not be kept yet, with the rest of its words
    // (ProgressState::writeRest); returns its number.
    uint32_t add(std::span<const uint32_t> key, uint64_t hash, std::span<const uint32_t> rest);
    // The key words of state `n`, as ProgressState::writeKey wrote them.
    const uint32_t* key(uint32_t n) const { return at(n) + 1; }
    bool hasKey(uint32_t n, std::span<const uint32_t> key) const {
        const uint32_t* stored = at(n);
        return stored[0] == key.size() && std::equal(key.begin(), key.end(), stored + 1);
    }
    ProgressState state(uint32_t n) const;

private:
    static constexpr size_t kBlockWords = size_t{1} << 20;
    const uint32_t* at(uint32_t n) const {
        const uint64_t o = offsets_[n];
        return blocks_[o / kBlockWords].data() + o % kBlockWords;
    }
    void grow();

    // Each state as [key length][key words][rest words], in blocks that are never moved.
    std::vector<std::vector<uint32_t>> blocks_;
    std::vector<uint64_t> offsets_;
    // Open addressing: the hash's high half and the state's number + 1; 0 for an empty slot.
    std::vector<uint64_t> table_;
};

}  // namespace roomkit
