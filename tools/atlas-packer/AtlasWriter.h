#pragma once

#include <string>
#include <vector>

#include "AtlasPacker.h"
#include "TrimmedImage.h"

namespace atlas {

// Writes the atlases of a pack result: "<prefix>N.png" and "<prefix>N.plist" in the format that
// the game's sprite-frame cache reads (docs/atlas-format.md, version 1).
class AtlasWriter {
public:
    explicit AtlasWriter(std::string prefix);
    // False when a file cannot be written; the reason goes to error.
    bool write(const std::string& folder, const std::vector<TrimmedImage>& images, const PackResult& pack,
               std::string& error) const;
    // The property list of one atlas, as text.
    std::string plistText(int atlasIndex, const std::vector<TrimmedImage>& images, const PackResult& pack) const;

private:
    std::string prefix_;
};

}  // namespace atlas
