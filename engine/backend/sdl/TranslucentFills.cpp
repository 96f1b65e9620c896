/*
 * Fills a rectangle by copying a prepared one-colour texture over it in bands. fill() asks
 * stripFor() for a strip at least as wide as the area, and stripFor() returns a kept one or builds
 * and stores it. The strips belong to this object, and a counter of requests tells which was used
 * longest ago.
 */
#include "sdl/TranslucentFills.h"

#include <algorithm>

namespace tk {

namespace {
constexpr int kStripRows = 32;
constexpr size_t kMaxStrips = 8;
}  // namespace

TranslucentFills::TranslucentFills(SDL_Renderer* renderer, uint32_t format)
    : renderer_(renderer), format_(format) {}

// Must run while the renderer still exists, because SDL destroys a renderer's textures along with
// it.
TranslucentFills::~TranslucentFills() {
    for (Strip& strip : strips_) SDL_DestroyTexture(strip.texture);
}

SDL_Texture* TranslucentFills::stripFor(const SDL_Color& color, int width) {
    ++uses_;
    for (Strip& strip : strips_) {
        if (strip.color.r == color.r && strip.color.g == color.g && strip.color.b == color.b &&
            strip.color.a == color.a && strip.width >= width) {
            strip.lastUse = uses_;
            return strip.texture;
        }
    }
    // Rounds up to a multiple of 256: 540 becomes 768, while 256 stays 256.
    width = (width + 255) / 256 * 256;  // a strip serves narrower rectangles of its colour too
    SDL_PixelFormat* format = SDL_AllocFormat(format_);
    if (!format) return nullptr;
    const Uint32 pixel = SDL_MapRGBA(format, color.r, color.g, color.b, color.a);
    SDL_FreeFormat(format);
    const std::vector<Uint32> pixels(static_cast<size_t>(width) * kStripRows, pixel);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_STATIC, width, kStripRows);
    if (!texture) return nullptr;
    if (SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The new strip is complete before the oldest is dropped, so a failed creation leaves the kept
    // ones alone.
    if (strips_.size() >= kMaxStrips) {
        auto oldest = std::min_element(strips_.begin(), strips_.end(),
                                       [](const Strip& a, const Strip& b) { return a.lastUse < b.lastUse; });
        SDL_DestroyTexture(oldest->texture);
        strips_.erase(oldest);
    }
    strips_.push_back(Strip{color, texture, width, uses_});
    return texture;
}

bool TranslucentFills::fill(const PixelRect& area, const SDL_Color& color) {
    if (area.isEmpty()) return true;
    SDL_Texture* strip = stripFor(color, area.width);
    if (!strip) return false;
    // The last band takes what is left: a height of 70 is drawn as 32, 32 and 6 rows.
    for (int y = area.y; y < area.bottom(); y += kStripRows) {
        const int rows = std::min(kStripRows, area.bottom() - y);
        const SDL_Rect source{0, 0, area.width, rows};
        const SDL_Rect target{area.x, y, area.width, rows};
        SDL_RenderCopy(renderer_, strip, &source, &target);
    }
    return true;
}

}  // namespace tk
