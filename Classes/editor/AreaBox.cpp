/*
 * Does the geometry of area editing on plain values, with no state of its own: which handle a
 * point hits, and what box a drag leaves. Resized and newly drawn boxes pass through tidy(), which
 * keeps them in the view, at a smallest size and rounded. Moved boxes take a separate path,
 * because their size must not change.
 */
#include "editor/AreaBox.h"

#include <algorithm>
#include <cmath>

namespace area_edit {

// For example 0.12345678 becomes 1234.5678, then 1235, then 0.1235.
double rounded(double fraction) {
    return std::round(fraction * 10000.0) / 10000.0;
}

// Corners go before the body, and top left before the others: on a box smaller than the grab
// distance several corners are in reach, and this order decides.
AreaHandle handleAt(const AreaBox& box, double px, double py, double grabX, double grabY) {
    const bool nearLeft = std::abs(px - box.x) <= grabX;
    const bool nearRight = std::abs(px - (box.x + box.width)) <= grabX;
    const bool nearBottom = std::abs(py - box.y) <= grabY;
    const bool nearTop = std::abs(py - (box.y + box.height)) <= grabY;
    if (nearTop && nearLeft) return AreaHandle::TopLeft;
    if (nearTop && nearRight) return AreaHandle::TopRight;
    if (nearBottom && nearLeft) return AreaHandle::BottomLeft;
    if (nearBottom && nearRight) return AreaHandle::BottomRight;
    return box.contains(px, py) ? AreaHandle::Body : AreaHandle::None;
}

namespace {

// The lower edges are limited first and leave room for kMinSide, so the limits of the upper edges
// are in order.
AreaBox tidy(double left, double bottom, double right, double top) {
    left = std::clamp(left, 0.0, 1.0 - kMinSide);
    bottom = std::clamp(bottom, 0.0, 1.0 - kMinSide);
    right = std::clamp(right, left + kMinSide, 1.0);
    top = std::clamp(top, bottom + kMinSide, 1.0);
    const double x = rounded(left), y = rounded(bottom);
    // The size is measured from the rounded corner, so the far edge lands on its own rounded
    // value. With edges at 0.12344 and 0.32346, x is 0.1234 and the width 0.2001, which ends at
    // 0.3235; the unrounded difference would give 0.2000.
    return AreaBox{x, y, rounded(right - x), rounded(top - y)};
}

}  // namespace

AreaBox dragged(const AreaBox& start, AreaHandle handle, double dx, double dy) {
    double left = start.x, bottom = start.y, right = start.x + start.width, top = start.y + start.height;
    switch (handle) {
        case AreaHandle::Body: {
            // A moved box keeps its size exactly: it stops at the edges of the view.
            const double mx = std::clamp(dx, -left, 1.0 - right);
            const double my = std::clamp(dy, -bottom, 1.0 - top);
            // Clamped again because rounding can push the box out: a width of 0.33334 at the right
            // edge starts at 0.66666, which rounds to 0.6667 and would end at 1.00004.
            return AreaBox{std::clamp(rounded(left + mx), 0.0, std::max(0.0, 1.0 - start.width)),
                           std::clamp(rounded(bottom + my), 0.0, std::max(0.0, 1.0 - start.height)),
                           start.width, start.height};
        }
        // The two edges of the grabbed corner stop kMinSide short of the opposite ones, so a box
        // cannot turn inside out. With the right edge at 0.5, a left edge pulled to 0.6 stops at
        // 0.49.
        case AreaHandle::BottomLeft:
            return tidy(std::min(left + dx, right - kMinSide), std::min(bottom + dy, top - kMinSide), right,
                        top);
        case AreaHandle::BottomRight:
            return tidy(left, std::min(bottom + dy, top - kMinSide), std::max(right + dx, left + kMinSide),
                        top);
        case AreaHandle::TopLeft:
            return tidy(std::min(left + dx, right - kMinSide), bottom, right,
                        std::max(top + dy, bottom + kMinSide));
        case AreaHandle::TopRight:
            return tidy(left, bottom, std::max(right + dx, left + kMinSide),
                        std::max(top + dy, bottom + kMinSide));
        case AreaHandle::None:
            break;
    }
    return start;
}

// The corners may come in either order, and even two equal points give a box with sides of
// kMinSide.
AreaBox spanning(double x1, double y1, double x2, double y2) {
    return tidy(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

}  // namespace area_edit
