#pragma once

#include <string>

#include "RoomModel.h"

namespace roomlint {

// Draws the room's layout as an SVG picture: every back as a box, its arrows as solid lines and the
// warps of its touch areas as dashed ones, laid out in columns by how many moves from back 4 a back
// is. Backs nothing leads to stand in the last column; warps to missing backs end in a red box.
class MapWriter {
public:
    static std::string svg(const roomkit::RoomModel& model);
};

}  // namespace roomlint
