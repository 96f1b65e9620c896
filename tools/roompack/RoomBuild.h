#pragma once

#include <ostream>
#include <string>

namespace roompack {

// "tamarku-room build": renders the drawings of art/ (SVG with rsvg-convert; PNG as they are) into
// .build/frames/, packs them with the game's packer into the room's atlases beside the content, writes
// the list of atlases ("atlases.plist"), then runs the lint and the solver. A drawing whose picture
// is newer than it is not rendered again, and the atlases are not packed again when no picture
// changed.
struct BuildOptions {
    std::string folder;
    std::string art;   // the drawings; "" for the room's art/
    std::string work;  // the rendered pictures and what they were made from; "" for the room's .build/
    int maxAtlasSide = 4096;
    int jobs = 1;  // drawings rendered at once
    bool check = true;  // run the lint and the solver
    // The bundled room: the frames the game brings (GameFrames) go into the game's own atlases in
    // the room's "game" folder, the others into the room's.
    bool gameAtlases = false;
};

class RoomBuild {
public:
    // 0 when the room builds and the lint and the solver find no error, 1 when they find one or a
    // step fails, 2 when the folder holds no room.
    static int run(const BuildOptions& options, std::ostream& out, std::ostream& err);
};

}  // namespace roompack
