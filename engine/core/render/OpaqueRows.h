#pragma once

#include <cstdint>
#include <vector>

#include "render/Renderer.h"

namespace tk {

// Where a texture's pixels are wholly opaque, row by row: each row's runs of at least kMinRun
// texels of alpha 255. A renderer may copy such a rectangle without blending, which gives the same
// pixels; SDL's software renderer then scales it straight into the frame instead of through a
// scratch copy of the drawn size (5 MB for a room's back at 1080 x 1920). Shorter runs are not kept:
// small pictures cost little either way.
class OpaqueRows {
public:
    static constexpr int kMinRun = 256;

    struct Run {
        int row = 0;
        int left = 0;   // first texel
        int right = 0;  // one past the last
    };

    // The runs of `rows` rows of 8-bit RGBA, `width` texels each, the first being row `top`.
    static void find(const uint8_t* rgba, int width, int top, int rows, std::vector<Run>& out);

    void setHeight(int height);
    void add(const Run& run);
    // Every texel of the rectangle has alpha 255 (false for a rectangle outside the texture).
    bool covers(const TexelRect& rect) const;
    bool empty() const { return rows_.empty(); }

private:
    std::vector<std::vector<Run>> rows_;
};

}  // namespace tk
