#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace roomkit {

// The flags of a progress state: a bit per flag for the IDs below 256, which is where rooms number
// their flags, and a sorted list for any other ID. Copying one allocates nothing unless an ID lies
// outside the bits.
class FlagSet {
public:
    static constexpr int kBits = 256;

    bool has(int id) const {
        if (inBits(id)) return (words_[static_cast<size_t>(id) >> 6] >> (id & 63)) & 1u;
        return std::binary_search(extra_.begin(), extra_.end(), id);
    }
    void set(int id) {
        if (inBits(id)) {
            words_[static_cast<size_t>(id) >> 6] |= uint64_t{1} << (id & 63);
            return;
        }
        auto it = std::lower_bound(extra_.begin(), extra_.end(), id);
        if (it == extra_.end() || *it != id) extra_.insert(it, id);
    }
    void remove(int id) {
        if (inBits(id)) {
            words_[static_cast<size_t>(id) >> 6] &= ~(uint64_t{1} << (id & 63));
            return;
        }
        auto it = std::lower_bound(extra_.begin(), extra_.end(), id);
        if (it != extra_.end() && *it == id) extra_.erase(it);
    }
    bool empty() const { return extra_.empty() && std::all_of(words_.begin(), words_.end(), [](uint64_t w) { return w == 0; }); }

    // Calls f(id) for every flag, in ascending order.
    template <class F>
    void forEach(F f) const {
        auto it = extra_.begin();
        for (; it != extra_.end() && *it < 0; ++it) f(*it);
        for (size_t w = 0; w < words_.size(); ++w) {
            for (uint64_t bits = words_[w]; bits != 0; bits &= bits - 1) {
                f(static_cast<int>(w * 64 + static_cast<size_t>(__builtin_ctzll(bits))));
            }
        }
        for (; it != extra_.end(); ++it) f(*it);
    }
    std::vector<int> list() const {
        std::vector<int> out;
        forEach([&](int id) { out.push_back(id); });
        return out;
    }

    // Whether `after` has a flag of `among` that `before` lacks, other than `except`.
    static bool gainsAnyOf(const FlagSet& before, const FlagSet& after, const FlagSet& among, int except) {
        for (size_t w = 0; w < before.words_.size(); ++w) {
            uint64_t gained = after.words_[w] & ~before.words_[w] & among.words_[w];
            if (inBits(except) && static_cast<size_t>(except) >> 6 == w) gained &= ~(uint64_t{1} << (except & 63));
            if (gained) return true;
        }
        for (int f : after.extra_) {
            if (f != except && among.has(f) && !before.has(f)) return true;
        }
        return false;
    }

    const std::array<uint64_t, kBits / 64>& words() const { return words_; }
    const std::vector<int>& extra() const { return extra_; }
    bool operator==(const FlagSet& other) const = default;

private:
    static bool inBits(int id) { return id >= 0 && id < kBits; }

    std::array<uint64_t, kBits / 64> words_{};
    std::vector<int> extra_;
};

}  // namespace roomkit
