#include "sdl/PixelRect.h"

namespace tk {

namespace {

// What is left of `area` after each cover from `first` on takes its part away, split into at most
// four rectangles per cover; `budget` bounds the pieces looked at.
bool coveredFrom(const PixelRect& area, const PixelRect* covers, int first, int count, int& budget) {
    if (area.isEmpty()) return true;
    if (--budget < 0) return false;
    for (int i = first; i < count; ++i) {
        const PixelRect& cover = covers[i];
        const PixelRect common = intersect(area, cover);
        if (common.isEmpty()) continue;
        if (common == area) return true;
        // The parts of `area` above, below, left and right of the common part.
        const PixelRect pieces[4] = {
            {area.x, area.y, area.width, common.y - area.y},
            {area.x, common.bottom(), area.width, area.bottom() - common.bottom()},
            {area.x, common.y, common.x - area.x, common.height},
            {common.right(), common.y, area.right() - common.right(), common.height},
        };
        for (const PixelRect& piece : pieces) {
            if (!coveredFrom(piece, covers, i + 1, count, budget)) return false;
        }
        return true;
    }
    return false;
}

}  // namespace

bool coveredTogether(const PixelRect& area, const PixelRect* covers, int count) {
    int budget = 256;
    return coveredFrom(area, covers, 0, count, budget);
}

}  // namespace tk
