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
    // Where the page's own button of `side` CSS pixels may lie over the game (TapFreeSpot, `gap`
    // from the right edge and from what is above it): {"x":..,"y":..,"side":..}, its top-left corner
    // in CSS pixels from the canvas's, or {"error":"..."} when nowhere at that edge is free.
    static std::string buttonSpot(float side, float gap);
};
