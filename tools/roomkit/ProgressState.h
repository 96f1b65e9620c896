#pragma once

#include <cstdint>
#include <map>
#include <string>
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
    std::map<std::string, int> view;   // widget state that lives until the view is rebuilt
    std::map<std::string, int> popup;  // widget state that lives until the close-up changes
    std::string passcode;
    int found = 0;
    Phase phase = Phase::Main;

    bool hasFlag(int id) const { return id > 0 && flags.has(id); }
    void setFlag(int id);
    void removeFlag(int id);
    bool hasItem(int id) const;
    // Whether every listed flag is set (true for an empty list).
    bool allFlags(const std::vector<int>& ids) const;

    // A 64-bit key that two states share exactly when they allow the same play (up to a collision
    // of the hash, about n^2 / 2^65 for n states: 3e-8 for a million). Left out are the order of the
    // item boxes (no rule reads it), the selected item (the player can change it before any tap) and
    // the widgets' stored states (a puzzle can be set to its answer from any of them).
    uint64_t key() const { return key(back, true); }
    // The same with another back in its place, for states that stand for several views; without the
    // view's own widget states and the passcode when walking away clears them anyway.
    uint64_t key(int asBack, bool withView) const;
};

}  // namespace roomkit
