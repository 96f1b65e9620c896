#pragma once

#include <set>

#include "Room.h"
#include "RoomModel.h"

namespace roomlint {

// The flags that a shortest play sets on its way to the escape and then through the minigame, found
// by the same search as tamarku-solve's (stopped at the first way found).
struct SolutionFlags {
    bool found = false;
    bool minigameFound = false;
    std::set<int> flags;

    static SolutionFlags find(const roomkit::Room& room, const roomkit::RoomModel& model, size_t maxStates);
};

}  // namespace roomlint
