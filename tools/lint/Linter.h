#pragma once

#include <string>

#include "Diagnostics.h"
#include "Room.h"
#include "RoomModel.h"
#include "TextCheck.h"

namespace roomlint {

struct LintOptions {
    ScreenSize screen;
    // Kept for callers that still pass it; the lint does not search the room.
    size_t maxStates = 200000;
    // Told of each message and hint as the game draws it; may be empty.
    TextCheck::LayoutListener layouts;
};

// Runs every check of tamarku-lint on an open room.
class Linter {
public:
    static roomkit::Diagnostics run(const roomkit::Room& room, const roomkit::RoomModel& model,
                                    const LintOptions& options);
};

}  // namespace roomlint
