#pragma once

#include <string>
#include <vector>

#include "TrimmedImage.h"

namespace atlas {

// Where one frame landed: the atlas it went to and its top-left corner there.
struct Placement {
    size_t image = 0;  // index into the packed images
    int atlas = 0;
    int x = 0;
    int y = 0;
};

struct PackResult {
    std::vector<Placement> placements;
    std::vector<int> widths;  // per atlas: the picture's size, the used area rounded up to 4
    std::vector<int> heights;
    std::string error;  // not empty when the frames do not fit
};

// Packs frames into at most atlasCount atlases (as many as they need when atlasCount is 0) of at most maxSize x maxSize pixels, with padding
// pixels between frames. Frames are never rotated. Larger frames go first and each atlas is filled
// as far as it goes before the next is begun; the order of the input does not change the result.
class AtlasPacker {
public:
    AtlasPacker(int atlasCount, int maxSize, int padding);
    PackResult pack(const std::vector<TrimmedImage>& images) const;

private:
    int atlasCount_;
    int maxSize_;
    int padding_;
};

}  // namespace atlas
