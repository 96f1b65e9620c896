#pragma once

#include <string>
#include <vector>

namespace roomkit {

// A sprite frame the game itself shows and ships in its own atlases (the "game" folder beside the
// bundled room), so a room need not bring it.
struct GameFrame {
    std::string name;
    std::string shownBy;  // what shows it, for the author
    // Whether a room may bring its own picture of that name to restyle the game (the arrows, the
    // close button, the title's and the clear scene's pictures, the ending). Otherwise the name
    // belongs to a staged scene of the game's own room, and a room that reuses it changes that scene.
    bool roomMayReplace = false;
};

// Files the game's code names that it finds in the room's folder, so every room brings them:
// the sounds of the bars, the dialogs and the ending, the two particle files, the image files of the
// title, the information layer and the ad stand-ins, and the fonts' faces ("fonts/faces.plist").
// tamarku-room new copies them from the bundled room.
struct GameFiles {
    static const std::vector<std::string>& roomMustBring();
};

class GameFrames {
public:
    static const std::vector<GameFrame>& all();
    // Null when the game brings no frame of that name.
    static const GameFrame* find(const std::string& name);
};

}  // namespace roomkit
