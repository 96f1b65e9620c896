/*
 * Checks two promises of a stored progress state: it comes back from the store as it went in, and
 * two states share a key exactly when play cannot tell them apart. A state is split into key
 * words, by which the store finds it, and the remaining words. The view can be part of the key or
 * not, and both choices are tested. busyState supplies one well-filled state, which the tests copy
 * and change.
 */
#include <gtest/gtest.h>

#include "ProgressState.h"
#include "StateStore.h"

using roomkit::KeyWords;
using roomkit::LocalStates;
using roomkit::Phase;
using roomkit::ProgressState;

namespace {

// The values sit on edges: flags 63 and 64 lie either side of a word boundary, 300 and 1 << 30 far
// above the others, and -4 below zero. The items are out of order, and temps has an unset slot at
// both ends, because the one in front is kept and the one at the end is not.
ProgressState busyState() {
    ProgressState s;
    s.back = 1007;
    for (int f : {1, 37, 63, 64, 200, 255}) s.setFlag(f);
    s.setFlag(-4);
    s.setFlag(300);
    s.setFlag(1 << 30);
    s.items = {9, 2, 5};
    s.selected = 5;
    s.showing = 2;
    s.angle = 3;
    s.temps = {ProgressState::kUnset, 7, -1, ProgressState::kUnset};
    s.widgets = {0, 4};
    s.others = {12};
    s.view.set(LocalStates::kLifted, 2);
    s.view.set(LocalStates::switchKey(1), 3);
    s.view.set(LocalStates::labelKey(0), 1);
    s.popup.set(LocalStates::labelKey(2), 5);
    s.passcode = "31415";
    s.found = 6;
    s.phase = Phase::Minigame;
    return s;
}

KeyWords key(const ProgressState& s, bool withView = true) {
    KeyWords out;
    s.writeKey(out, s.back, withView);
    return out;
}

// Leaves temps out, as the store drops unset slots at its end; the caller compares it with the
// trimmed list.
void expectSameState(const ProgressState& a, const ProgressState& b) {
    EXPECT_EQ(a.back, b.back);
    EXPECT_EQ(a.flags.list(), b.flags.list());
    EXPECT_EQ(a.items, b.items);
    EXPECT_EQ(a.selected, b.selected);
    EXPECT_EQ(a.showing, b.showing);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.widgets, b.widgets);
    EXPECT_EQ(a.others, b.others);
    EXPECT_TRUE(a.view == b.view);
    EXPECT_TRUE(a.popup == b.popup);
    EXPECT_EQ(a.passcode, b.passcode);
    EXPECT_EQ(a.found, b.found);
    EXPECT_EQ(a.phase, b.phase);
}

}  // namespace

TEST(ProgressState, KeptStatesComeBackWhole) {
    // Every passcode length against the four bytes of a word, with and without the view in the key.
    for (const char* passcode : {"", "1", "12", "123", "1234", "12345"}) {
        for (bool withView : {true, false}) {
            SCOPED_TRACE(std::string(passcode) + (withView ? " with the view" : " without"));
            ProgressState s = busyState();
            s.passcode = passcode;
            roomkit::StateStore store;
            KeyWords k;
            // The key is written for back 1000 while the state stands at 1007, and the state read
            // back must say 1007, so the stored words have to carry the state's own back too.
            s.writeKey(k, 1000, withView);
            std::vector<uint32_t> rest;
            // Takes the same withView as the key: when the key leaves out the view and the
            // passcode, they have to travel here or they would be missing from the state read
            // back.
            s.writeRest(rest, withView);
            const uint64_t hash = roomkit::hashWords(k.data(), k.size());
            const uint32_t n = store.add({k.data(), k.size()}, hash, rest);
            EXPECT_EQ(store.find({k.data(), k.size()}, hash), n);
            ProgressState back = store.state(n);
            // Unset slots at the end of a list are not kept: the state allows the same play.
            s.temps.pop_back();
            // {unset, 7, -1, unset} comes back as {unset, 7, -1}: -1 is a value like another, and
            // the gap in front holds the places of those after it.
            EXPECT_EQ(back.temps, s.temps);
            expectSameState(back, s);
            for (int f : {1, 37, 63, 64, 200, 255, 300, 1 << 30})
                EXPECT_TRUE(ProgressState::keyHasFlag(store.key(n), f)) << f;
            // Mostly neighbours of set flags, which a wrong shift or word would turn up, and -4,
            // which the state was given but the key must not report.
            for (int f : {0, 2, 65, 256, 301, -4})
                EXPECT_FALSE(ProgressState::keyHasFlag(store.key(n), f)) << f;
            EXPECT_EQ(ProgressState::keyFlags(store.key(n)).list(), s.flags.list());
        }
    }
}

// If a part that matters were missing from the key, two different situations would be taken for
// one; if a needless part were in it, one situation would be stored several times. So {9, 2, 5}
// and {5, 9, 2} must give the same key, and one item fewer another.
TEST(ProgressState, KeysTellApartExactlyWhatPlayCanTellApart) {
    const ProgressState base = busyState();
    struct Change {
        const char* what;
        // A plain function pointer, so the lambdas in the table must capture nothing.
        void (*apply)(ProgressState&);
        bool sameKey;
    } changes[] = {
        {"the item boxes in another order",
         [](ProgressState& s) {
             s.items = {5, 9, 2};
         },
         true},
        {"another item selected", [](ProgressState& s) { s.selected = 9; }, true},
        {"widgets' stored states", [](ProgressState& s) { s.widgets = {1}; }, true},
        {"an unset slot more", [](ProgressState& s) { s.others.push_back(ProgressState::kUnset); }, true},
        {"a flag more", [](ProgressState& s) { s.setFlag(2); }, false},
        {"a flag outside the bits more", [](ProgressState& s) { s.setFlag(999); }, false},
        {"an item fewer", [](ProgressState& s) { s.items.pop_back(); }, false},
        {"another item", [](ProgressState& s) { s.items[0] = 8; }, false},
        {"another close-up", [](ProgressState& s) { s.showing = 9; }, false},
        {"another angle", [](ProgressState& s) { s.angle = 0; }, false},
        {"a temporary flag", [](ProgressState& s) { s.temps[0] = 1; }, false},
        {"an other flag", [](ProgressState& s) { s.others[0] = 11; }, false},
        {"a close-up label", [](ProgressState& s) { s.popup.set(LocalStates::labelKey(2), 6); }, false},
        {"a view switch", [](ProgressState& s) { s.view.erase(LocalStates::switchKey(1)); }, false},
        {"the passcode", [](ProgressState& s) { s.passcode = "31416"; }, false},
        {"a longer passcode", [](ProgressState& s) { s.passcode += '9'; }, false},
        {"a mystery more", [](ProgressState& s) { ++s.found; }, false},
        {"the phase", [](ProgressState& s) { s.phase = Phase::MinigameCleared; }, false},
        {"the back", [](ProgressState& s) { s.back = 1008; }, false},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        ProgressState changed = base;
        c.apply(changed);
        EXPECT_EQ(key(changed) == key(base), c.sameKey);
    }
    // Without the view, its widget states and the passcode make no difference.
    ProgressState walked = base;
    walked.view.clear();
    walked.passcode.clear();
    EXPECT_TRUE(key(walked, false) == key(base, false));
    // Gives the line above its meaning: the same two states do differ once the view is in the key.
    EXPECT_FALSE(key(walked, true) == key(base, true));
}
