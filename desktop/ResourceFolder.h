#pragma once

#include <string>

// The folder a room is read from: the content property lists either in the folder itself or in its
// "res" subfolder (the game puts "res" on its search path), the atlases beside them.
class ResourceFolder {
public:
    // Whether the folder holds a room ("back.plist" in it or in its "res" subfolder).
    static bool holdsRoom(const std::string& folder);

    // The bundled room for a program in `executableFolder`: the installed copy
    // (`installedRelativePath` from the program's folder), else the source tree's "Resources" in the
    // nearest folder above the program that has one. "" when neither holds a room.
    static std::string findBundled(const std::string& executableFolder,
                                   const std::string& installedRelativePath);

    // The folder of the game's own files in a bundled room's folder ("" when it has none).
    static std::string gameFolderOf(const std::string& bundledFolder);

    // The executable's own folder ("" when it cannot be told).
    static std::string executableFolder();
};
