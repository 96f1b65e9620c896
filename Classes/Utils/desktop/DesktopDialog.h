#pragma once

#include <string>
#include <vector>

// A dialog of the desktop host waiting for the player: a native alert or a house alert.
struct DesktopDialog {
    int id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};
