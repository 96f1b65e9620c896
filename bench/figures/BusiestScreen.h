#pragma once

#include <string>

class RoomSession;

// The busiest screen of the bundled room, reached through its walkthrough: after the escape, in the
// minigame (its counter in the top bar), the bookshelf close-up (back 40: the open glass case, the
// figurines, the nose buttons, sparkles) with the open notebook's close-up over it and both bars.
class BusiestScreen {
public:
    // Plays a new game up to the minigame and opens the screen. False with the reason otherwise.
    static bool reach(RoomSession& session, const std::string& walkthroughPath, std::string& problem);
    // Closes the close-up and goes to the north wall (back 4).
    static bool leaveForTheWalls(RoomSession& session, std::string& problem);
};
