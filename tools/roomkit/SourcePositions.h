#pragma once

#include <map>
#include <string>

#include "base/TextPosition.h"

namespace roomkit {

// Where each value of a property-list file stands in its text, by the key path a Location names
// ("5[3].needItemIDs[0]"): a dictionary's member at its <key>, an array's element at its element.
class SourcePositions {
public:
    // Reads the file; a file that is missing or not XML has no positions.
    static SourcePositions ofFile(const std::string& path);
    static SourcePositions ofText(const std::string& text);

    // The value at `path`, or else the nearest value around it that the file has ("5[3]" for
    // "5[3].warpID" when the record has no warpID); the file's top value for "".
    tk::TextPosition find(const std::string& path) const;

private:
    std::map<std::string, size_t> offsets_;
    std::string text_;
};

}  // namespace roomkit
