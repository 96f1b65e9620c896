#pragma once

#include <string>
#include <vector>

#include "plist/PlistValue.h"

namespace tk {

// The list of sprite atlases a room loads, from the room's own "atlases.plist":
//
//   <dict>
//     <key>formatVersion</key> <integer>1</integer>
//     <key>atlases</key> <array><string>walls.plist</string> <string>items.plist</string></array>
//   </dict>
//
// Each entry is an atlas property list (docs/atlas-format.md) whose picture is the one its metadata
// names. A room without the file loads "atlas0.plist" to "atlas7.plist" with "atlas0.png" to
// "atlas7.png".
struct AtlasManifest {
    static constexpr const char* kFileName = "atlases.plist";
    static constexpr int kFormatVersion = 1;
    static constexpr int kDefaultAtlasCount = 8;

    struct Atlas {
        std::string plist;
        std::string texture;  // "" for the one the atlas names
    };

    // The atlases of the manifest `file` (the room's on the search paths unless told), named as paths
    // beside it. Without the file: the default list. A manifest that cannot be used is logged and the
    // default list is taken; entries that are not names of property lists are logged and left out.
    static std::vector<Atlas> read(const std::string& file = kFileName);
    // The same from a manifest already read; `problems` gets one line per thing left out, and a
    // manifest unusable as a whole gives the default list. `folder` ("" or ending in '/') is put
    // before each name.
    static std::vector<Atlas> fromManifest(const PlistMap& manifest, std::vector<std::string>& problems,
                                           const std::string& folder = "");
    static std::vector<Atlas> defaultList();

    // The pictures of the atlases that `folder` lists (or atlas0 to atlas7), as paths in it, for
    // tools that measure them; atlases or pictures that are missing are left out.
    static std::vector<std::string> pictureFiles(const std::string& folder);

    // The manifest that lists `plists` in order, for writers of rooms.
    static PlistMap make(const std::vector<std::string>& plists);
};

}  // namespace tk
