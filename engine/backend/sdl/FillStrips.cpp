#include "sdl/FillStrips.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace tk {

namespace {

bool sameColour(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Which corner of the rectangle a vertex is: bit 0 right, bit 1 bottom.
int cornerOf(const SDL_Vertex& v, float left, float top) {
    return (v.position.x == left ? 0 : 1) | (v.position.y == top ? 0 : 2);
}

}  // namespace

int FillStrips::rowsFor(float width) {
    const int bytesPerRow = 4 * std::max(1, static_cast<int>(std::ceil(width)) + 1);
    return std::clamp(kScratchBytes / bytesPerRow, 1, kMaxRows);
}

bool FillStrips::cut(const SDL_Vertex* vertices, int count, std::vector<SDL_Vertex>& out) {
    if (count != 6) return false;
    float left = vertices[0].position.x, right = left, top = vertices[0].position.y, bottom = top;
    for (int i = 0; i < count; ++i) {
        if (!sameColour(vertices[i].color, vertices[0].color)) return false;
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        top = std::min(top, vertices[i].position.y);
        bottom = std::max(bottom, vertices[i].position.y);
    }
    // Every vertex a corner, each triangle three corners, the two split along one diagonal.
    int corners[6];
    int missing[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        int seen = 0;
        for (int i = 3 * t; i < 3 * t + 3; ++i) {
            const SDL_FPoint& p = vertices[i].position;
            if ((p.x != left && p.x != right) || (p.y != top && p.y != bottom)) return false;
            corners[i] = cornerOf(vertices[i], left, top);
            seen |= 1 << corners[i];
        }
        if (__builtin_popcount(static_cast<unsigned>(seen)) != 3) return false;
        missing[t] = __builtin_ctz(static_cast<unsigned>(~seen & 0xf));
    }
    if ((missing[0] ^ missing[1]) != 3) return false;
    // Split along the diagonal from the top-left corner, SDL fills it as a rectangle itself, with
    // no scratch picture.
    if (missing[0] == 1 || missing[0] == 2) return false;
    // SDL drops the fraction of a position; the cuts are whole rows, strictly inside.
    const int firstRow = static_cast<int>(top);
    const int endRow = static_cast<int>(bottom);
    const int stripRows = rowsFor(right - left);
    if (left == right || endRow - firstRow <= stripRows) return false;
    // Each strip repeats the rectangle's corners in its order, so SDL takes it the same way.
    float stripTop = top;
    for (int cutRow = firstRow + stripRows;; cutRow += stripRows) {
        const float stripBottom = cutRow < endRow ? static_cast<float>(cutRow) : bottom;
        for (int i = 0; i < 6; ++i) {
            SDL_Vertex v = vertices[i];
            v.position.x = corners[i] & 1 ? right : left;
            v.position.y = corners[i] & 2 ? stripBottom : stripTop;
            out.push_back(v);
        }
        if (cutRow >= endRow) break;
        stripTop = stripBottom;
    }
    return true;
}

}  // namespace tk
