#pragma once

#include <SDL.h>

#include <optional>

#include "sdl/PixelRect.h"

namespace tk {

// Six vertices, already in renderer pixels, that draw one upright rectangle of one colour, as the
// scene graph hands them over in one of its two corner orders. SDL's software renderer treats the
// two differently: it recognises the sprites' order as a rectangle (and copies or fills it), and
// rasterises the colour layers' order as two triangles. Drawing either in another way that gives
// the same pixels must follow what SDL would have done.
struct RectangleQuad {
    enum class Corners {
        // TexturedQuad's: bottom-left, bottom-right, top-left; top-left, bottom-right, top-right.
        Sprite,
        // LayerColor's: bottom-left, bottom-right, top-right; bottom-left, top-right, top-left.
        ColourLayer,
    };
    Corners corners = Corners::Sprite;
    float left = 0.f;
    float top = 0.f;
    float right = 0.f;
    float bottom = 0.f;
    SDL_Color color{};
    SDL_FPoint uvTopLeft{};
    SDL_FPoint uvBottomRight{};

    // The rectangle, when the vertices are one in either order (left of right and above bottom, not
    // mirrored), the colour the same at every corner, and shared corners the same vertex.
    static std::optional<RectangleQuad> read(const SDL_Vertex* six, bool textured);

    // The rectangle as SDL_RenderFillRectF and SDL_RenderCopyF take it.
    SDL_FRect area() const { return SDL_FRect{left, top, right - left, bottom - top}; }
    // The pixels SDL's software rasteriser fills for the two triangles: it cuts the corners to whole
    // pixels first, then takes the pixels whose centres lie inside.
    PixelRect rasterisedPixels() const;
    // The pixels lying wholly inside: drawn by any renderer, whatever its rounding.
    PixelRect innerPixels() const;
    // The texels SDL's software renderer copies for the sprites' order (its own rounding), over a
    // texture of the size.
    SDL_Rect sourceTexels(int textureWidth, int textureHeight) const;
};

// The pixels that SDL's software renderer writes for SDL_RenderFillRectF and SDL_RenderCopyF of
// `area`: corner and size each cut to whole pixels, a fill at least one pixel wide and high.
PixelRect softwareRectPixels(const SDL_FRect& area, bool atLeastOne);

}  // namespace tk
