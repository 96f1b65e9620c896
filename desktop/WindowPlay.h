#pragma once

#include <ostream>

struct ProgramOptions;

// `tamarku` in a window: the game with sound, the mouse or a finger as the touch, Esc as the back
// key, F11 for full screen, the host's alerts as the desktop's message boxes and links opened in
// the desktop's browser.
class WindowPlay {
public:
    // The program's exit code: 0 when the window was closed, 1 when no window could be opened, 2 when
    // the save folder cannot be used.
    static int run(const ProgramOptions& options, std::ostream& err);
};
