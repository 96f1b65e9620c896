/*
 * Stores search states as words in large blocks and finds them again by key through a hash table
 * with linear probing. add appends the words, notes their offset under the next number and enters
 * that number in the table; find probes the table and compares the real key words. The hash given
 * to find and add must be hashWords of the key, because grow computes it anew from the stored
 * words.
 */
#include "StateStore.h"

#include <algorithm>

namespace roomkit {

namespace {

uint64_t entry(uint64_t hash, uint32_t n) {
    // The + 1 keeps the entry of state 0 with a zero high half from looking like an empty slot.
    return (hash & 0xffffffff00000000ull) | (uint64_t{n} + 1);
}

}  // namespace

void StateStore::clear() {
    blocks_.clear();
    offsets_.clear();
    // The table size must stay a power of two, since size - 1 serves as the mask for slots.
    table_.assign(size_t{1} << 12, 0);
}

StateStore::StateStore() {
    clear();
}

uint32_t StateStore::find(std::span<const uint32_t> key, uint64_t hash) const {
    const size_t mask = table_.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        const uint64_t e = table_[i];
        // An empty slot always turns up, because add keeps the table at most half full.
        if (e == 0) return kNone;
        if ((e ^ hash) >> 32) continue;
        const uint32_t n = static_cast<uint32_t>(e) - 1;
        if (hasKey(n, key)) return n;
    }
}

uint32_t StateStore::add(std::span<const uint32_t> key, uint64_t hash, std::span<const uint32_t> rest) {
    // This must come before the new offset is pushed: grow enters every state in offsets_, and the
    // new one would get two slots.
    if ((offsets_.size() + 1) * 2 > table_.size()) grow();
    const size_t length = 1 + key.size() + rest.size();
    // Every state starts inside its block's numbering; one longer than a block has a block of its own.
    if (blocks_.empty() || (!blocks_.back().empty() && blocks_.back().size() + length > kBlockWords)) {
        blocks_.emplace_back();
        blocks_.back().reserve(std::max(kBlockWords, length));
    }
    std::vector<uint32_t>& block = blocks_.back();
    // Offsets number blocks in steps of kBlockWords even if a block is longer, so at can divide to
    // find the block: the second block starts at 1048576.
    const uint64_t base = (blocks_.size() - 1) * kBlockWords;
    offsets_.push_back(base + block.size());
    block.push_back(static_cast<uint32_t>(key.size()));
    block.insert(block.end(), key.begin(), key.end());
    block.insert(block.end(), rest.begin(), rest.end());
    const uint32_t n = static_cast<uint32_t>(offsets_.size() - 1);
    const size_t mask = table_.size() - 1;
    size_t i = hash & mask;
    while (table_[i] != 0) i = (i + 1) & mask;
    table_[i] = entry(hash, n);
    return n;
}

void StateStore::grow() {
    std::vector<uint64_t> old(table_.size() * 2, 0);
    old.swap(table_);
    const size_t mask = table_.size() - 1;
    for (uint32_t n = 0; n < offsets_.size(); ++n) {
        const uint32_t* stored = at(n);
        const uint64_t hash = hashWords(stored + 1, stored[0]);
        size_t i = hash & mask;
        while (table_[i] != 0) i = (i + 1) & mask;
        table_[i] = entry(hash, n);
    }
}

ProgressState StateStore::state(uint32_t n) const {
    const uint32_t* stored = at(n);
    return ProgressState::read(stored + 1, stored + 1 + stored[0]);
}

}  // namespace roomkit
