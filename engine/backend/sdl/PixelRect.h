#pragma once

#include <algorithm>

namespace tk {

// A rectangle of renderer pixels, x and y from the top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const PixelRect&) const = default;
    bool isEmpty() const { return width <= 0 || height <= 0; }
    int right() const { return x + width; }
    int bottom() const { return y + height; }
    bool contains(const PixelRect& other) const {
        return other.x >= x && other.y >= y && other.right() <= right() && other.bottom() <= bottom();
    }
};

inline PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.right(), b.right());
    const int bottom = std::min(a.bottom(), b.bottom());
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

// Whether the rectangles together cover every pixel of `area`. Gives up (false) on a pattern of
// pieces too fine to follow, so that a frame never spends long on it.
bool coveredTogether(const PixelRect& area, const PixelRect* covers, int count);

}  // namespace tk
