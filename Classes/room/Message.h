#pragma once

#include <string>

// One message of a story sequence, shown by StoryLayer.
struct Message {
    // 0: full screen, 1: a cut-in band across the middle.
    int type = 1;
    std::string text;
    // Six hexadecimal digits; empty gives "000000".
    std::string backColor;
    // Six hexadecimal digits; empty gives "ffffff".
    std::string textColor;
    // Played with the message for Japanese players; may be empty.
    std::string sound;
};
