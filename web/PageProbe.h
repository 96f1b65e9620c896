#pragma once

#include <string>

// What the page's test asks the running game, as JSON: where to click for a button or an arrow
// (the centre of what shows, in the canvas's CSS pixels from its top-left corner), and whether the
// game is busy.
class PageProbe {
public:
    // `what`: "button TEXT" or "arrow left|center|right". {"x":..,"y":..}, or {"error":"..."} when
    // it does not show now.
    static std::string find(const std::string& what);
    // {"busy":"..."}: what keeps the game from being settled, "" when nothing does.
    static std::string busy();
};
