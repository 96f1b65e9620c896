#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace roompack {

// Where the program is, to find the bundled room and the game beside it.
struct RoomCommandPlace {
    std::string executableFolder;
    std::string installedResources;  // the bundled room from the program's folder, when installed
};

// tamarku-room new|build|play|frames (see --help). Exit status: 0 done (build: no error found),
// 1 a step failed or the lint or the solver found errors, 2 unusable options.
int runRoomCommand(const std::vector<std::string>& args, const RoomCommandPlace& place, std::ostream& out,
                   std::ostream& err);

}  // namespace roompack
