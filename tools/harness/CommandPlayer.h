#pragma once

#include <string>

#include "PlayScript.h"
#include "base/Types.h"

class RoomSession;

// Carries out the commands of a play script (desktop/PlayScript.h) one at a time on a RoomSession, as
// a player would, so that a harness can look at the game after each (the program's ScriptPlayer
// plays a whole script): every tap is a touch down, one frame, a touch up and one more frame. A command that
// cannot be done (a button that is not on screen, an arrow the back does not show) or an
// expectation that does not hold is an error, reported with the script line.
class CommandPlayer {
public:
    explicit CommandPlayer(RoomSession& session) : session_(session) {}

    // "" when the command was done, else what went wrong.
    std::string run(const playscript::Command& command);

    // Frames until nothing blocks the screen (at most 60 s of game time), then a few more. False
    // when something still blocks it.
    bool settle();

    // The longest time a screen may take no tap before it counts as stuck.
    static constexpr double kMaxBlockedSeconds = 60.0;

private:
    std::string tapAt(const tk::Vec2& point);
    std::string expect(const playscript::Command& command);

    RoomSession& session_;
};
