#pragma once

#include <string>

// The keys of the window beside Esc (BackKey), each a tap on what a player would tap, so that
// whatever blocks the player's taps blocks them too:
// - Left and Right: the bottom bar's arrows; Down and Backspace: its centre arrow (back);
// - 1 to 7: the item boxes of the top bar, from the left;
// - Space and Enter: the next message of a story in front, or the default button of the dialog in
//   front (its only button, or the one of two that does not close it: "OK", "YES");
// - H: the hint button.
class GameKeys {
public:
    enum class Key { Left, Right, Back, Item, Advance, Hint };

    // Does it (item: the box from 0); returns what was done ("" for nothing).
    static std::string press(Key key, int item = 0);
};
