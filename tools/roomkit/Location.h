#pragma once

#include <string>

namespace roomkit {

// Where a value of the room lives: the content file as the game names it ("touch.plist") and the
// key path inside it ("5[3].needItemIDs[0]"). An empty path stands for the whole file.
struct Location {
    std::string file;
    std::string path;

    // "touch.plist: 5[3].needItemIDs[0]", or "touch.plist" for the whole file.
    std::string str() const { return path.empty() ? file : file + ": " + path; }

    Location child(const std::string& key) const;
    Location index(size_t i) const;
};

}  // namespace roomkit
