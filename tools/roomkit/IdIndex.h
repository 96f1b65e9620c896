#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace roomkit {

// Positions of records by their content ID: a table for the small IDs that rooms use, a map for
// any other, so that looking a record up in a step costs an index rather than a tree search.
class IdIndex {
public:
    static constexpr int kTableSize = 1 << 16;

    void add(int id, uint32_t position) {
        if (id >= 0 && id < kTableSize) {
            if (table_.size() <= static_cast<size_t>(id)) table_.resize(static_cast<size_t>(id) + 1, kNone);
            table_[static_cast<size_t>(id)] = position;
        } else {
            others_[id] = position;
        }
    }
    // The position of `id`, or kNone.
    uint32_t find(int id) const {
        if (id >= 0 && id < kTableSize) {
            return static_cast<size_t>(id) < table_.size() ? table_[static_cast<size_t>(id)] : kNone;
        }
        auto it = others_.find(id);
        return it == others_.end() ? kNone : it->second;
    }
    static constexpr uint32_t kNone = UINT32_MAX;

private:
    std::vector<uint32_t> table_;
    std::unordered_map<int, uint32_t> others_;
};

}  // namespace roomkit
