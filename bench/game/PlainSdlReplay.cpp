/*
 * Builds from a recorded frame all that SDL needs to draw it again, then draws it as often as
 * asked. The constructor copies the textures, maps positions and clips to pixels, and gathers
 * neighbouring draws of equal state into runs, so the recorder is not needed afterwards. The
 * recorded textures must still be alive while it runs, since their pixels are read there.
 * drawFrame() walks the runs in recorded order, and the destructor frees the SDL textures.
 */
#include "PlainSdlReplay.h"

#include <SDL.h>

#include <cmath>

#include "render/Image.h"
#include "render/Texture.h"

namespace {

// The pixels of a texture: decoded again from its file, or as it holds them.
tk::Image pixelsOf(tk::Texture* texture) {
    if (const tk::Image* image = texture->getImage()) return *image;
    return tk::Image::load(texture->getKey());
}

}  // namespace

PlainSdlReplay::PlainSdlReplay(const FrameRecorder& frame, SDL_Renderer* renderer, int height, float scale,
                               float originX, float originBottom)
    : renderer_(renderer) {
    // Without a renderer the replay stays empty, with no textures and no runs.
    if (!renderer_) return;
    clear_[0] = frame.clearColor().r;
    clear_[1] = frame.clearColor().g;
    clear_[2] = frame.clearColor().b;
    clear_[3] = frame.clearColor().a;
    // Scales, shifts and turns y downwards. With scale 2, height 1920, originX 10 and originBottom
    // 20, the point (100, 50) lands at x 10 + 200 = 210 and y 1920 - (20 + 100) = 1800.
    auto toPixels = [&](const tk::Vec2& p) {
        return SDL_FPoint{originX + p.x * scale, static_cast<float>(height) - (originBottom + p.y * scale)};
    };
    for (const FrameRecorder::Draw& draw : frame.draws()) {
        SDL_Texture* texture = nullptr;
        if (draw.texture) {
            auto it = textures_.find(draw.texture);
            if (it == textures_.end()) {
                const tk::Image image = pixelsOf(draw.texture);
                texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                            image.getWidth(), image.getHeight());
                if (texture) {
                    SDL_UpdateTexture(texture, nullptr, image.getPixels().data(), image.getWidth() * 4);
                    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
                }
                // A failed creation is stored as null, so later draws of that texture do not try
                // again.
                it = textures_.emplace(draw.texture, texture).first;
            }
            texture = it->second;
            // Triangles whose texture could not be made are left out; going on with null would
            // draw them as plain coloured shapes, as is right only for draws recorded without a
            // texture.
            if (!texture) continue;
        }
        const int blend = draw.blend == tk::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        int clip[4] = {0, 0, 0, 0};
        if (draw.clipped) {
            // The largest y is the top edge once y points downwards.
            const SDL_FPoint topLeft = toPixels(tk::Vec2(draw.clip.getMinX(), draw.clip.getMaxY()));
            const SDL_FPoint bottomRight = toPixels(tk::Vec2(draw.clip.getMaxX(), draw.clip.getMinY()));
            clip[0] = static_cast<int>(std::lround(topLeft.x));
            clip[1] = static_cast<int>(std::lround(topLeft.y));
            // The size is the difference of the rounded edges, so clips that share an edge still
            // meet: 10.4 to 20.6 becomes 10 to 21, which is 11 wide.
            clip[2] = static_cast<int>(std::lround(bottomRight.x)) - clip[0];
            clip[3] = static_cast<int>(std::lround(bottomRight.y)) - clip[1];
        }
        // Comparing with the last run alone keeps the drawing order.
        if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend ||
            runs_.back().clipped != draw.clipped ||
            (draw.clipped && !std::equal(clip, clip + 4, runs_.back().clip))) {
            Run run;
            run.texture = texture;
            run.blend = blend;
            run.clipped = draw.clipped;
            std::copy(clip, clip + 4, run.clip);
            runs_.push_back(std::move(run));
        }
        for (const tk::Vertex& v : draw.vertices) {
            runs_.back().vertices.push_back(SDL_Vertex{toPixels(v.position),
                                                       SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                                       SDL_FPoint{v.texCoord.x, v.texCoord.y}});
        }
    }
}

PlainSdlReplay::~PlainSdlReplay() {
    for (const auto& [key, texture] : textures_) {
        // Entries for textures that could not be created are null.
        if (texture) SDL_DestroyTexture(texture);
    }
}

void PlainSdlReplay::drawFrame() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clear_[0], clear_[1], clear_[2], clear_[3]);
    SDL_RenderClear(renderer_);
    for (const Run& run : runs_) {
        if (run.clipped) {
            // An empty clip lets nothing through, so the run is skipped.
            if (run.clip[2] <= 0 || run.clip[3] <= 0) continue;
            const SDL_Rect clip{run.clip[0], run.clip[1], run.clip[2], run.clip[3]};
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        if (run.texture) {
            SDL_SetTextureBlendMode(run.texture, static_cast<SDL_BlendMode>(run.blend));
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, static_cast<SDL_BlendMode>(run.blend));
        }
        // Without indices, each three vertices in turn form a triangle.
        SDL_RenderGeometry(renderer_, run.texture, run.vertices.data(), static_cast<int>(run.vertices.size()),
                           nullptr, 0);
    }
    uint8_t pixel[4];
    const SDL_Rect one{0, 0, 1, 1};
    // The value read is not used; the read makes SDL carry out the queued drawing before this
    // returns.
    SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}
