#pragma once

#include <map>
#include <string>

#include "Diagnostic.h"
#include "SourcePositions.h"

namespace roomkit {

class Room;

// Turns the locations of findings into the form editors and CI annotators jump to:
// "res/touch.plist:120:9: error: 5[2].warpID: the warp leads to back 51, ...". The file is named
// as found in the room, relative to the current folder when it lies inside it; a file the room does
// not have is named in the room's folder without a line.
class SourceLocator {
public:
    explicit SourceLocator(const Room& room);

    // "FILE:LINE:COLUMN" (or "FILE" for a file the room does not have).
    std::string where(const Location& location, tk::TextPosition known = {});
    // "FILE:LINE:COLUMN: severity: key.path: message".
    std::string line(const Diagnostic& diagnostic);

private:
    std::string shownPath(const std::string& fullPath) const;

    const Room& room_;
    std::map<std::string, SourcePositions> files_;
};

}  // namespace roomkit
