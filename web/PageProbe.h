#pragma once

#include <string>

// What the page's test asks the running game, as JSON: where to click (the centre of what shows,
// in the canvas's CSS pixels from its top-left corner), and whether the game is busy.
class PageProbe {
public:
    // `what`: "button TEXT", "arrow left|center|right", "room X Y" (fractions of the room view from
    // its lower left corner, as play scripts give them) or "node NAME". {"x":..,"y":..}, or
    // {"error":"..."} when it does not show now.
    static std::string find(const std::string& what);
    // {"busy":"..."}: what keeps the game from being settled, "" when nothing does.
    static std::string busy();
};
