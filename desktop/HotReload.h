#pragma once

#include <string>
#include <vector>

// F5 in the window and "reload" in a play script: the room's content files are read again and the
// play scene, when it is on screen, rebuilds its current view (GameScene::reloadContent). The
// progress stays; pictures (the atlases) are not read again.
class HotReload {
public:
    struct Outcome {
        std::vector<std::string> failedFiles;  // kept their old content
        bool viewRebuilt = false;              // false outside the play scene
    };

    static Outcome run();
    // One line for the author: what was read and what was not.
    static std::string describe(const Outcome& outcome);
};
