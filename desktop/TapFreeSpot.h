#pragma once

#include <optional>

#include "base/Types.h"

// A square of the screen that holds nothing the player taps or reads, for a button of the host's own
// over the game (the browser page's full-screen button). Taken as taken: every enabled button on
// screen (also those under an open dialog, so that the square does not jump while one is open), the
// host's banners, panels and native video frames, the room view whole (its touch areas, close-ups
// and mysteries change as the game goes on) and the minigame's counter. A layer that takes taps
// anywhere (a dialog's shade, the story) loses nothing to a corner of it and does not count.
class TapFreeSpot {
public:
    // The highest free square of that side at the screen's right edge, `gap` from the edge and from
    // what lies above it, in design units; none when the whole edge is taken.
    static std::optional<tk::Rect> atRightEdge(float side, float gap);
};
