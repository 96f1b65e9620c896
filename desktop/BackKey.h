#pragma once

#include <string>

// What Esc (or a phone's back key) does in the window, as a tap on the button that goes back: the
// front-most dialog's closing button ("CLOSE", "NO", "Close ×", "Cancel", or its only button), the
// close-up's close button, or, in the room, the centre arrow, which leads from a close-up back to
// its wall. A story, a rewarded video (closing it early loses the reward) and a dialog without such
// a button are left as they are. Whatever blocks the player's taps blocks these too.
class BackKey {
public:
    // Does it; returns what was done ("" for nothing).
    static std::string press();
    // Whether a button's text says it closes its dialog.
    static bool isClosingText(const std::string& text);
};
