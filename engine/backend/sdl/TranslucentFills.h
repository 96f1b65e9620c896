#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "sdl/PixelRect.h"

namespace tk {

// Translucent flat rectangles for SDL's software renderer, with the pixels its two triangles would
// give and a fraction of the work. For each triangle SDL fills a picture as large as the triangle's
// bounding box and blends it over the frame (a full-screen shade: two screens of blending and two
// of clearing); here rows of a picture of the colour, in the format of SDL's, are blended over the
// rectangle once, by the same blitter. The pictures are kept for the next frames.
class TranslucentFills {
public:
    // `format` is that of SDL's pictures: the frame's own when it has alpha, else ARGB8888.
    TranslucentFills(SDL_Renderer* renderer, uint32_t format);
    ~TranslucentFills();
    TranslucentFills(const TranslucentFills&) = delete;
    TranslucentFills& operator=(const TranslucentFills&) = delete;

    // Blends `color` over the pixels of `area` (clipped as the renderer clips). False when no
    // picture could be made: the caller draws the triangles instead.
    bool fill(const PixelRect& area, const SDL_Color& color);

private:
    struct Strip {
        SDL_Color color{};
        SDL_Texture* texture = nullptr;
        int width = 0;
        unsigned lastUse = 0;
    };
    SDL_Texture* stripFor(const SDL_Color& color, int width);

    SDL_Renderer* renderer_;
    uint32_t format_;
    std::vector<Strip> strips_;
    unsigned uses_ = 0;
};

}  // namespace tk
