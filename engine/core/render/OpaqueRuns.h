#pragma once

#include <cstdint>
#include <vector>

namespace tk {

class Image;

// Where a picture is fully opaque (alpha 255), row by row, so that a renderer can tell which
// rectangles of it cover what lies below them completely and may be copied without blending. Made
// once when the picture is decoded; kept when its pixels are let go.
class OpaqueRuns {
public:
    OpaqueRuns() = default;
    explicit OpaqueRuns(const Image& image);

    // Whether every texel of the rectangle (x right and y down from the top-left texel) is opaque.
    // False for an empty rectangle and for one reaching outside the picture.
    bool covers(int x, int y, int width, int height) const;

private:
    int width_ = 0;
    int height_ = 0;
    // For each row, where its runs begin in runs_; one entry more at the end.
    std::vector<uint32_t> rowStarts_;
    // Each row's opaque runs, left to right, as pairs of the first texel and the one after the last.
    std::vector<uint16_t> runs_;
};

}  // namespace tk
