/*
 * Recognises six vertices that form an upright rectangle of one colour and works out which whole
 * pixels and texels it stands for. read tries two vertex orders and lets upright check the
 * geometry; the other methods then convert the edges it stored. Positions have y growing
 * downwards, so bottom is the larger value.
 */
#include "sdl/RectangleQuad.h"

#include <cmath>

namespace tk {

namespace {

bool samePoint(const SDL_FPoint& a, const SDL_FPoint& b) {
    return a.x == b.x && a.y == b.y;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// Compares exactly, without a tolerance: the two triangles must repeat their shared corners with
// identical values. Texture coordinates count only when a texture is drawn.
bool sameVertex(const SDL_Vertex& a, const SDL_Vertex& b, bool textured) {
    return samePoint(a.position, b.position) && sameColor(a.color, b.color) &&
           (!textured || samePoint(a.tex_coord, b.tex_coord));
}

bool oneColor(const SDL_Vertex* six) {
    for (int i = 1; i < 6; ++i) {
        if (!sameColor(six[0].color, six[i].color)) return false;
    }
    return true;
}

// Whether the four corners (vertex indices) make an upright rectangle, which goes into `quad`.
bool upright(const SDL_Vertex* v, int bottomLeft, int bottomRight, int topLeft, int topRight, RectangleQuad& quad) {
    // Three corners supply the edges and the return checks that all four agree with them. Mirrored
    // and zero-size rectangles fail the last two comparisons. The edges are written even when the
    // answer is false, so the caller must then drop `quad`.
    quad.left = v[bottomLeft].position.x;
    quad.bottom = v[bottomLeft].position.y;
    quad.right = v[bottomRight].position.x;
    quad.top = v[topLeft].position.y;
    return v[bottomRight].position.y == quad.bottom && v[topLeft].position.x == quad.left &&
           v[topRight].position.x == quad.right && v[topRight].position.y == quad.top && quad.left < quad.right &&
           quad.top < quad.bottom;
}

}  // namespace

// Reads v[0] to v[5] without a count, so the caller must pass at least six vertices.
std::optional<RectangleQuad> RectangleQuad::read(const SDL_Vertex* v, bool textured) {
    if (!oneColor(v)) return std::nullopt;
    RectangleQuad quad;
    quad.color = v[0].color;
    // Here the triangles share the diagonal from top-left to bottom-right, whose two ends also
    // supply the texture coordinates.
    if (sameVertex(v[2], v[3], textured) && sameVertex(v[1], v[4], textured)) {
        // bottom-left, bottom-right, top-left, top-left, bottom-right, top-right
        quad.corners = Corners::Sprite;
        if (!upright(v, 0, 1, 2, 5, quad)) return std::nullopt;
        quad.uvTopLeft = v[2].tex_coord;
        quad.uvBottomRight = v[1].tex_coord;
        return quad;
    }
    // The other diagonal, accepted without a texture only; the texture coordinates are not filled
    // in.
    if (!textured && sameVertex(v[0], v[3], false) && sameVertex(v[2], v[4], false)) {
        // bottom-left, bottom-right, top-right, bottom-left, top-right, top-left
        quad.corners = Corners::ColourLayer;
        if (!upright(v, 0, 1, 5, 2, quad)) return std::nullopt;
        return quad;
    }
    return std::nullopt;
}

// Drops the fraction of each edge and takes the width between the results: 10.7 to 20.2 gives x 10
// and width 10.
PixelRect RectangleQuad::rasterisedPixels() const {
    const int x0 = static_cast<int>(left);
    const int y0 = static_cast<int>(top);
    return {x0, y0, static_cast<int>(right) - x0, static_cast<int>(bottom) - y0};
}

// Keeps the pixels that lie wholly inside: 10.7 to 20.2 gives x 11 and width 9. Edges within one
// pixel, such as 10.2 to 10.8, would give -1, so the size is held at 0.
PixelRect RectangleQuad::innerPixels() const {
    const int x0 = static_cast<int>(std::ceil(left));
    const int y0 = static_cast<int>(std::ceil(top));
    const int x1 = static_cast<int>(std::floor(right));
    const int y1 = static_cast<int>(std::floor(bottom));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect RectangleQuad::sourceTexels(int textureWidth, int textureHeight) const {
    const float w = static_cast<float>(textureWidth);
    const float h = static_cast<float>(textureHeight);
    SDL_Rect texels;
    texels.x = static_cast<int>(uvTopLeft.x * w);
    texels.y = static_cast<int>(uvTopLeft.y * h);
    // Measured from the start already cut to a whole texel: 0.25 to 0.75 of 10 texels gives x 2
    // and 7.5 - 2, cut to 5.
    texels.w = static_cast<int>(uvBottomRight.x * w - static_cast<float>(texels.x));
    texels.h = static_cast<int>(uvBottomRight.y * h - static_cast<float>(texels.y));
    return texels;
}

PixelRect softwareRectPixels(const SDL_FRect& area, bool atLeastOne) {
    // Cuts the width itself, not the right edge as rasterisedPixels does: x 10.5 with width 9.7
    // gives 9 pixels here, but 10 there.
    PixelRect pixels{static_cast<int>(area.x), static_cast<int>(area.y), static_cast<int>(area.w),
                     static_cast<int>(area.h)};
    // Keeps an area thinner than a pixel from becoming empty: a width of 0.4 is cut to 0 and
    // raised to 1.
    if (atLeastOne) {
        pixels.width = std::max(pixels.width, 1);
        pixels.height = std::max(pixels.height, 1);
    }
    return pixels;
}

}  // namespace tk
