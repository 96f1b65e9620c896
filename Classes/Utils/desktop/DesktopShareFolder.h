#pragma once

#include <string>

// Where the desktop host's shares go: the text and a copy of the image, side by side in the
// "shared" folder of the writable folder, as TARGET-N.txt and TARGET-N.png (N counts up from 1, so
// no share replaces another).
class DesktopShareFolder {
public:
    static constexpr const char* kFolderName = "shared";

    // target: "menu", "twitter", "facebook" or "line". imagePath may be empty. Returns the path of
    // the text file written, or "" when nothing could be written (logged).
    static std::string share(const std::string& target, const std::string& text,
                             const std::string& imagePath);
    static std::string getFolderPath();
};
