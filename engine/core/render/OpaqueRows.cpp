/*
 * Finds long opaque runs in rows of RGBA and tells from them whether a rectangle is opaque
 * throughout. find() is static and only collects runs; setHeight() has to come before add(), which
 * drops runs of rows outside that height.
 */
#include "render/OpaqueRows.h"

namespace tk {

void OpaqueRows::find(const uint8_t* rgba, int width, int top, int rows, std::vector<Run>& out) {
    for (int row = 0; row < rows; ++row) {
        const uint8_t* alpha = rgba + static_cast<size_t>(row) * static_cast<size_t>(width) * 4 + 3;
        int x = 0;
        while (x < width) {
            while (x < width && alpha[static_cast<size_t>(x) * 4] != 255) ++x;
            const int left = x;
            while (x < width && alpha[static_cast<size_t>(x) * 4] == 255) ++x;
            // Keeps a run of 256 texels and drops one of 255, so covers() may say false of opaque
            // texels.
            if (x - left >= kMinRun) out.push_back(Run{top + row, left, x});
        }
    }
}

void OpaqueRows::setHeight(int height) {
    rows_.assign(static_cast<size_t>(height > 0 ? height : 0), {});
}

void OpaqueRows::add(const Run& run) {
    if (run.row >= 0 && static_cast<size_t>(run.row) < rows_.size()) rows_[static_cast<size_t>(run.row)].push_back(run);
}

bool OpaqueRows::covers(const TexelRect& rect) const {
    if (rect.width <= 0 || rect.height <= 0 || rect.y < 0 || rect.x < 0 ||
        static_cast<size_t>(rect.y) + static_cast<size_t>(rect.height) > rows_.size())
        return false;
    for (int y = rect.y; y < rect.y + rect.height; ++y) {
        bool covered = false;
        for (const Run& run : rows_[static_cast<size_t>(y)]) {
            // One run must span the whole width: 0 to 300 covers x 40 with width 260, as `right`
            // is one past the end.
            if (run.left <= rect.x && run.right >= rect.x + rect.width) {
                covered = true;
                break;
            }
        }
        if (!covered) return false;
    }
    return true;
}

}  // namespace tk
