/*
 * Turns a stream of renderer calls into SDL vertex batches once, so that draw() can repeat the
 * frame with SDL calls alone. The calls between beginFrame() and endFrame() convert positions,
 * clips and textures and append to the batches; blend_ and clips_ hold the state that the next
 * triangles take on. Textures are copied at first use and kept across frames until the destructor.
 */
#include "PlainSdlFrame.h"

#include <algorithm>

#include "render/Texture.h"

PlainSdlFrame::PlainSdlFrame(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height) {}

PlainSdlFrame::~PlainSdlFrame() {
    // The copies belong to the SDL renderer, so it must still exist here.
    for (const auto& [texture, copy] : textures_) SDL_DestroyTexture(copy);
}

void PlainSdlFrame::beginFrame(const tk::Color4B& clearColor) {
    clearColor_ = clearColor;
    batches_.clear();
    clips_.clear();
    blend_ = tk::BlendMode::Alpha;
}

SDL_Texture* PlainSdlFrame::textureFor(tk::Texture* texture) {
    if (!texture) return nullptr;
    if (auto it = textures_.find(texture); it != textures_.end()) return it->second;
    const tk::Image* image = texture->getImage();
    SDL_Texture* copy = nullptr;
    if (image && !image->isEmpty()) {
        copy = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                 image->getWidth(), image->getHeight());
        if (copy) {
            // The pitch is four bytes a pixel with no padding between rows: a width of 100 gives
            // 400.
            SDL_UpdateTexture(copy, nullptr, image->getPixels().data(), image->getWidth() * 4);
            // Smooth scaling, as the game's pictures are drawn.
            SDL_SetTextureScaleMode(copy, SDL_ScaleModeLinear);
        }
    }
    // A null result is stored too, so a texture without pixels is looked at only once.
    textures_[texture] = copy;
    return copy;
}

void PlainSdlFrame::drawTriangles(tk::Texture* texture, const tk::Vertex* vertices, int count) {
    SDL_Texture* copy = textureFor(texture);
    const SDL_BlendMode blend = blend_ == tk::BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    const bool clipped = !clips_.empty();
    const SDL_Rect clip = clipped ? clips_.back() : SDL_Rect{};
    // Only the last batch is a candidate. Joining an earlier one with the same state would change
    // the order in which overlapping quads are drawn.
    const bool joins = !batches_.empty() && batches_.back().texture == copy &&
                       batches_.back().blend == blend && batches_.back().clipped == clipped &&
                       (!clipped || SDL_RectEquals(&batches_.back().clip, &clip));
    if (!joins) batches_.push_back(Batch{copy, blend, clipped, clip, {}});
    std::vector<SDL_Vertex>& out = batches_.back().vertices;
    for (int i = 0; i < count; ++i) {
        const tk::Vertex& v = vertices[i];
        // The design area fills the picture: one unit a pixel, y downwards.
        out.push_back(SDL_Vertex{{v.position.x, static_cast<float>(height_) - v.position.y},
                                 {v.color.r, v.color.g, v.color.b, v.color.a},
                                 {v.texCoord.x, v.texCoord.y}});
    }
}

void PlainSdlFrame::pushClipRect(const tk::Rect& worldRect) {
    // SDL wants the top edge, counted from the top: with a height of 1920, a rectangle at y 100
    // that is 200 high starts at 1920 - 300 = 1620.
    SDL_Rect rect{static_cast<int>(worldRect.origin.x),
                  height_ - static_cast<int>(worldRect.origin.y + worldRect.size.height),
                  static_cast<int>(worldRect.size.width), static_cast<int>(worldRect.size.height)};
    if (!clips_.empty()) {
        SDL_Rect both{};
        // Rectangles that do not meet become 0 by 0, which draw() skips.
        if (!SDL_IntersectRect(&rect, &clips_.back(), &both)) both = SDL_Rect{0, 0, 0, 0};
        rect = both;
    }
    clips_.push_back(rect);
}

void PlainSdlFrame::popClipRect() {
    if (!clips_.empty()) clips_.pop_back();
}

void PlainSdlFrame::draw() const {
    // A leading batch without a clip sets none itself, so it depends on this reset; the previous
    // draw() may have ended with a clip set.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer_);
    // Renderer state changes only where the batches change it.
    const Batch* previous = nullptr;
    for (const Batch& batch : batches_) {
        // A skipped batch does not become previous, because it has set no renderer state.
        if (batch.clipped && (batch.clip.w <= 0 || batch.clip.h <= 0)) continue;
        const bool sameClip = previous && previous->clipped == batch.clipped &&
                              (!batch.clipped || SDL_RectEquals(&previous->clip, &batch.clip));
        // For batches with no clip, clip A, clip A and no clip, this runs at the second and the
        // fourth.
        if (!sameClip && (previous || batch.clipped))
            SDL_RenderSetClipRect(renderer_, batch.clipped ? &batch.clip : nullptr);
        previous = &batch;
        // SDL_RenderGeometry takes the blend mode from the texture, or from the renderer when
        // there is no texture.
        if (batch.texture) {
            SDL_SetTextureBlendMode(batch.texture, batch.blend);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, batch.blend);
        }
        SDL_RenderGeometry(renderer_, batch.texture, batch.vertices.data(),
                           static_cast<int>(batch.vertices.size()), nullptr, 0);
    }
}
