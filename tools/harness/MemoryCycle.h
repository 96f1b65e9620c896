#pragma once

#include <cstddef>
#include <string>
#include <vector>

class RoomSession;

// Takes the play scene through every back of the room and back to the one it was on, and counts what
// lives before and after: the engine's objects, the textures and the sprite frames. What a trip
// round the room leaves behind is a leak of the room view.
class MemoryCycle {
public:
    struct Counts {
        size_t objects = 0;
        size_t textures = 0;
        size_t frames = 0;
        bool operator==(const Counts&) const = default;
        std::string toText() const;
    };

    // The backs of back.plist, but those with an entry action (the ending would play).
    static std::vector<int> backsToVisit();
    // Whether the play scene shows nothing that would change the count by itself meanwhile: no
    // close-up, dialog, story, hint or information layer, test ad or video, nothing blocking it.
    static bool isQuiet(const RoomSession& session);
    // False, doing nothing, when the play scene is not quiet.
    static bool run(RoomSession& session, Counts& before, Counts& after);
    static Counts now();
};
