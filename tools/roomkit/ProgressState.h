#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "FlagSet.h"

namespace roomkit {

enum class Phase : uint8_t {
    Main,             // playing towards the escape
    Escaped,          // the ending of a "clear" back has started: the clear scene follows
    Minigame,         // after the escape, hunting the mysteries
    MinigameCleared,  // the last mystery was found: the clear scene follows
};

// Everything of the player's progress that decides what a tap can do: the flags, the items, the
// selection and the close-up, the temporary and other flags that some rule reads, the widget states
// of the current view and close-up, the passcode buffer, the mysteries found and the current back.
// A short list of small integers kept inside the state, so copying a state seldom allocates.
using SmallInts = boost::container::small_vector<int, 6>;

// Widget states that live until the view is rebuilt or the close-up changes, by a small key: a
// switch's or a label's number, or the lifted order piece. Kept sorted by key.
class LocalStates {
public:
    static int switchKey(int n) { return n; }
    static int labelKey(int n) { return kLabels + n; }
    static constexpr int kLifted = 0x7fffffff;

    const int* find(int key) const {
        for (const auto& [k, v] : entries_) {
            if (k == key) return &v;
        }
        return nullptr;
    }
    void set(int key, int value);
    void erase(int key);
    void clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    size_t size() const { return entries_.size(); }
    const std::pair<int, int>* begin() const { return entries_.data(); }
    const std::pair<int, int>* end() const { return entries_.data() + entries_.size(); }
    bool operator==(const LocalStates& other) const { return entries_ == other.entries_; }

private:
    static constexpr int kLabels = 1 << 24;
    boost::container::small_vector<std::pair<int, int>, 3> entries_;
};

// A node key of the search written out: the exact words that two states share when they allow the
// same play, so that equal keys mean equal states, with no hash collision to fear.
using KeyWords = boost::container::small_vector<uint32_t, 40>;

struct ProgressState {
    int back = 0;
    FlagSet flags;
    SmallInts items;  // in item-bar order
    int selected = 0;
    int showing = 0;  // the item whose close-up is open, 0 for none
    int angle = 0;
    // Temporary flags that a condition reads, temporary flags where widgets keep their state, and the
    // other flags that a condition reads, each in the slots the rules give their keys; kUnset where
    // a flag was never set.
    SmallInts temps, widgets, others;
    static constexpr int kUnset = INT32_MIN;
    LocalStates view;   // widget state that lives until the view is rebuilt
    LocalStates popup;  // widget state that lives until the close-up changes
    std::string passcode;
    int found = 0;
    Phase phase = Phase::Main;

    bool hasFlag(int id) const { return id > 0 && flags.has(id); }
    void setFlag(int id);
    void removeFlag(int id);
    bool hasItem(int id) const;
    // Whether every listed flag is set (true for an empty list).
    bool allFlags(const std::vector<int>& ids) const;

    // Writes the key under which two states are the same exactly when they allow the same play. Left
    // out are the order of the item boxes (no rule reads it), the selected item (the player can
    // change it before any tap) and the widgets' stored states (a puzzle can be set to its answer
    // from any of them). `asBack` stands in for the back, for states that stand for several views;
    // without `withView` the view's own widget states and the passcode, which walking away clears.
    void writeKey(KeyWords& out, int asBack, bool withView) const;
    KeyWords key() const {
        KeyWords out;
        writeKey(out, back, true);
        return out;
    }

    // The rest of the state, which the key leaves out, as words; `read` makes the state again from
    // its key and its rest.
    void writeRest(std::vector<uint32_t>& out, bool withView) const;
    static ProgressState read(const uint32_t* key, const uint32_t* rest);
    // The flags of a written key: whether it has flag `id`, and every flag it has, in order.
    static bool keyHasFlag(const uint32_t* key, int id);
    static FlagSet keyFlags(const uint32_t* key);
    static Phase keyPhase(const uint32_t* key) { return static_cast<Phase>(key[kViewAndPhase] >> 1); }
    static bool keyHasView(const uint32_t* key) { return key[kViewAndPhase] & 1u; }
    // The bits of the flags below FlagSet::kBits, 32 a word, up to the last word with one set.
    static std::span<const uint32_t> keyFlagBits(const uint32_t* key) {
        return {key + kFlagWords, key[kFlagWordCount]};
    }
    static bool keyHasOtherFlags(const uint32_t* key) { return key[kFlagWords + key[kFlagWordCount]] != 0; }
    // The first words of a key: the back it stands for, withView and the phase, the close-up, its
    // angle, the mysteries found, the count of flag bit words and those words (ProgressState.cpp
    // tells the rest).
    enum KeyWord : size_t { kBack, kViewAndPhase, kShowing, kAngle, kFound, kFlagWordCount, kFlagWords };
    // Whether the key `after` has a flag of `among` that the key `before` lacks, other than `except`.
    static bool keyGainsAnyOf(const uint32_t* before, const uint32_t* after, const FlagSet& among,
                              int except);
};

// A 64-bit hash of key words.
uint64_t hashWords(const uint32_t* words, size_t count);

}  // namespace roomkit
