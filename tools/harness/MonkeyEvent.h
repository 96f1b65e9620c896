#pragma once

#include <string>

#include "base/Types.h"

// One thing the monkey bot does, as one line of its log, so that a run can be played again from its
// log: a tap or a drag at design points, a trip to the background, or a pause; then some frames;
// then, when `settle` is set, frames until the screen takes taps again. A replant starts the game
// afresh on an empty save folder and plays the first `commands` commands of the walkthrough.
struct MonkeyEvent {
    enum class Kind { Tap, Drag, Background, Wait, Replant };

    Kind kind = Kind::Wait;
    tk::Vec2 from;
    tk::Vec2 to;           // the end of a drag
    double seconds = 0.0;  // a pause, or the time in the background
    int frames = 1;        // frames after the event
    int commands = 0;      // of a replant
    bool settle = false;
    std::string why;  // what the bot aimed at; a comment in the log

    // "tap 540 960 frames=3 settle=0 # button START"
    std::string toLine() const;
    // False for a line toLine() did not write; blank lines and comment lines are not events either.
    static bool fromLine(const std::string& line, MonkeyEvent& event);
};
