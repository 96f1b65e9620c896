#include "sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/RenderView.h"
#include "base/Log.h"
#include "render/Texture.h"
#include "sdl/FillStrips.h"

namespace tk {

// What a texture's renderer slot holds: the copy, or null when the copy could not be made (so it is
// not tried again every frame).
struct SdlRenderer::Upload {
    SDL_Texture* texture = nullptr;
};

namespace {

int roundToPixel(float value) {
    return static_cast<int>(std::lround(value));
}

SDL_Rect toSdl(const SdlRenderer::PixelRect& r) {
    return SDL_Rect{r.x, r.y, r.width, r.height};
}

SdlRenderer::PixelRect intersect(const SdlRenderer::PixelRect& a, const SdlRenderer::PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int top = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int bottom = std::min(a.y + a.height, b.y + b.height);
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

SDL_BlendMode toSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), self_(std::make_shared<const SdlRenderer*>(this)) {
    updateFit();
    // Pictures larger than this renderer's textures are refused from their header, never decoded.
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        Texture::setMaxSide(std::min(info.max_texture_width, info.max_texture_height));
    software_ = renderer_ && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderer::~SdlRenderer() {
    if (Director::isAlive() && Director::getInstance()->getRenderer() == this) {
        Director::getInstance()->setRenderer(nullptr);
    }
    pending_.clear();
    // Each release runs the slot's deleter, which takes the texture out of the set.
    const std::vector<Texture*> textures(uploaded_.begin(), uploaded_.end());
    for (Texture* texture : textures) texture->releaseRendererHandle();
    SDL_DestroyRenderer(renderer_);
}

void SdlRenderer::getOutputSize(int& width, int& height) const {
    width = height = 0;
    if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) {
        SDL_QueryTexture(target, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

void SdlRenderer::updateFit() {
    int width = 0, height = 0;
    getOutputSize(width, height);
    outputHeight_ = height;
    const RenderView* view = Director::isAlive() ? Director::getInstance()->getOpenGLView() : nullptr;
    if (!view) {
        originX_ = originBottom_ = 0.f;
        scaleX_ = scaleY_ = 1.f;
        designArea_ = {0, 0, width, height};
        return;
    }
    // The view works in frame units; the renderer may have more pixels than that (a high-density
    // window, or a screenshot target of another size).
    const Size& frame = view->getFrameSize();
    const float pixelsX = static_cast<float>(width) / frame.width;
    const float pixelsY = static_cast<float>(height) / frame.height;
    const Rect& viewport = view->getViewportRect();
    originX_ = viewport.origin.x * pixelsX;
    originBottom_ = viewport.origin.y * pixelsY;
    scaleX_ = view->getScaleX() * pixelsX;
    scaleY_ = view->getScaleY() * pixelsY;
    const int left = roundToPixel(originX_);
    const int right = roundToPixel(viewport.getMaxX() * pixelsX);
    const int top = roundToPixel(static_cast<float>(height) - viewport.getMaxY() * pixelsY);
    const int bottom = roundToPixel(static_cast<float>(height) - originBottom_);
    designArea_ = intersect({left, top, right - left, bottom - top}, {0, 0, width, height});
}

Vec2 SdlRenderer::designToPixels(const Vec2& p) const {
    return Vec2(originX_ + p.x * scaleX_,
                static_cast<float>(outputHeight_) - (originBottom_ + p.y * scaleY_));
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    pending_.clear();
    updateFit();
    clips_.clear();
    blend_ = BlendMode::Alpha;
    SDL_RenderSetClipRect(renderer_, nullptr);
    int width = 0, height = 0;
    getOutputSize(width, height);
    if (designArea_ != PixelRect{0, 0, width, height}) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        const SDL_Rect area = toSdl(designArea_);
        SDL_RenderFillRect(renderer_, &area);
    } else {
        SDL_SetRenderDrawColor(renderer_, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
        SDL_RenderClear(renderer_);
    }
    applyClip();
}

void SdlRenderer::endFrame() {
    flush();
    if (!clips_.empty()) {
        log("SdlRenderer: %zu clip rectangle(s) still open at the end of the frame", clips_.size());
        clips_.clear();
    }
}

void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::setBlendMode(BlendMode mode) {
    if (mode != blend_) flush();
    blend_ = mode;
}

void SdlRenderer::pushClipRect(const Rect& worldRect) {
    flush();
    const Vec2 topLeft = designToPixels(Vec2(worldRect.getMinX(), worldRect.getMaxY()));
    const Vec2 bottomRight = designToPixels(Vec2(worldRect.getMaxX(), worldRect.getMinY()));
    const int left = roundToPixel(topLeft.x);
    const int top = roundToPixel(topLeft.y);
    const PixelRect rect{left, top, std::max(0, roundToPixel(bottomRight.x) - left),
                         std::max(0, roundToPixel(bottomRight.y) - top)};
    clips_.push_back(intersect(rect, clips_.empty() ? designArea_ : clips_.back()));
    applyClip();
}

void SdlRenderer::popClipRect() {
    flush();
    if (clips_.empty()) {
        log("SdlRenderer: a clip rectangle was closed that was never opened");
        return;
    }
    clips_.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    const SDL_Rect clip = toSdl(clips_.empty() ? designArea_ : clips_.back());
    // An empty rectangle is not handed to SDL: drawTriangles skips drawing instead.
    if (clip.w > 0 && clip.h > 0) SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int count) {
    if (!vertices || count < 3) return;
    const PixelRect& clip = clips_.empty() ? designArea_ : clips_.back();
    if (clip.width <= 0 || clip.height <= 0) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(texture);
        if (!sdlTexture) return;
    }
    if (sdlTexture != pendingTexture_) flush();
    pendingTexture_ = sdlTexture;
    count -= count % 3;
    if (texture && software_ && count == 6 && blend_ == BlendMode::Alpha && drawsOpaque(*texture, vertices, clip)) {
        // Copied without blending, alone: the same pixels, and SDL scales it straight into the frame.
        flush();
        for (int i = 0; i < count; ++i) {
            const Vec2 p = designToPixels(vertices[i].position);
            pending_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, SDL_Color{255, 255, 255, 255},
                                          SDL_FPoint{vertices[i].texCoord.x, vertices[i].texCoord.y}});
        }
        opaqueCopy_ = true;
        flush();
        opaqueCopy_ = false;
        return;
    }
    const size_t first = pending_.size();
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = designToPixels(v.position);
        pending_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y},
                                      SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                      SDL_FPoint{v.texCoord.x, v.texCoord.y}});
    }
    if (!sdlTexture && software_ && count == 6) {
        SDL_Vertex rectangle[6];
        std::copy(pending_.begin() + static_cast<std::ptrdiff_t>(first), pending_.end(), rectangle);
        pending_.resize(first);
        if (!FillStrips::cut(rectangle, 6, pending_)) pending_.insert(pending_.end(), rectangle, rectangle + 6);
    }
}

bool SdlRenderer::drawsOpaque(const Texture& texture, const Vertex* vertices, const PixelRect& clip) const {
    float left = 1e30f, right = -1e30f, top = 1e30f, bottom = -1e30f;
    float uMin = 2.f, uMax = -1.f, vMin = 2.f, vMax = -1.f;
    Vec2 corners[6];
    for (int i = 0; i < 6; ++i) {
        const Vertex& v = vertices[i];
        if (v.color.r != 255 || v.color.g != 255 || v.color.b != 255 || v.color.a != 255) return false;
        corners[i] = designToPixels(v.position);
        left = std::min(left, corners[i].x);
        right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
        uMin = std::min(uMin, v.texCoord.x);
        uMax = std::max(uMax, v.texCoord.x);
        vMin = std::min(vMin, v.texCoord.y);
        vMax = std::max(vMax, v.texCoord.y);
    }
    // An upright rectangle wholly inside the clip, so SDL neither clips nor slants it.
    for (const Vec2& c : corners) {
        if ((c.x != left && c.x != right) || (c.y != top && c.y != bottom)) return false;
    }
    if (left < static_cast<float>(clip.x) || top < static_cast<float>(clip.y) ||
        right > static_cast<float>(clip.x + clip.width) || bottom > static_cast<float>(clip.y + clip.height))
        return false;
    const float width = static_cast<float>(texture.getPixelsWide());
    const float height = static_cast<float>(texture.getPixelsHigh());
    const int x0 = static_cast<int>(std::floor(uMin * width));
    const int y0 = static_cast<int>(std::floor(vMin * height));
    const int x1 = static_cast<int>(std::ceil(uMax * width));
    const int y1 = static_cast<int>(std::ceil(vMax * height));
    return texture.isOpaque(TexelRect{x0, y0, x1 - x0, y1 - y0});
}

void SdlRenderer::flush() {
    if (pending_.empty()) return;
    if (pendingTexture_) {
        SDL_SetTextureBlendMode(pendingTexture_, opaqueCopy_ ? SDL_BLENDMODE_NONE : toSdl(blend_));
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, toSdl(blend_));
    }
    if (SDL_RenderGeometry(renderer_, pendingTexture_, pending_.data(), static_cast<int>(pending_.size()),
                           nullptr, 0) != 0 &&
        !loggedDrawFailure_) {
        loggedDrawFailure_ = true;
        warn("SdlRenderer: triangles cannot be drawn: %s", SDL_GetError());
    }
    pending_.clear();
}

bool SdlRenderer::createTexture(Texture& texture) {
    const int width = texture.getPixelsWide();
    const int height = texture.getPixelsHigh();
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        (width > info.max_texture_width || height > info.max_texture_height)) {
        log("SdlRenderer: texture \"%s\" is %d x %d, over this renderer's limit of %d x %d; pack it into smaller "
            "atlases",
            texture.getKey().c_str(), width, height, info.max_texture_width, info.max_texture_height);
    }
    auto* upload = new Upload();
    upload->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!upload->texture) {
        log("SdlRenderer: texture \"%s\" of %d x %d cannot be made: %s", texture.getKey().c_str(), width, height,
            SDL_GetError());
    } else {
        SDL_SetTextureScaleMode(upload->texture, SDL_ScaleModeLinear);
    }
    // A copy that cannot be made is kept as null, so it is not tried again every frame.
    Texture* owner = &texture;
    texture.setRendererHandle(this, upload, [this, owner](void* handle) {
        auto* dying = static_cast<Upload*>(handle);
        if (dying->texture && dying->texture == pendingTexture_) {
            flush();
            pendingTexture_ = nullptr;
        }
        if (dying->texture) SDL_DestroyTexture(dying->texture);
        delete dying;
        uploaded_.erase(owner);
    });
    uploaded_.insert(owner);
    return true;
}

bool SdlRenderer::updateTexture(Texture& texture, const TexelRect& rect, const uint8_t* rgba, int pitch) {
    auto* upload = static_cast<Upload*>(texture.getRendererHandle(this));
    if (!upload || !upload->texture) return false;
    const SDL_Rect area{rect.x, rect.y, rect.width, rect.height};
    if (SDL_UpdateTexture(upload->texture, &area, rgba, pitch) != 0) {
        log("SdlRenderer: texture \"%s\" cannot be filled: %s", texture.getKey().c_str(), SDL_GetError());
        SDL_DestroyTexture(upload->texture);
        upload->texture = nullptr;
        return false;
    }
    return true;
}

SDL_Texture* SdlRenderer::textureFor(Texture* texture) {
    auto uploaded = [this, texture]() -> SDL_Texture* {
        auto* upload = static_cast<Upload*>(texture->getRendererHandle(this));
        return upload ? upload->texture : nullptr;
    };
    if (texture->getRendererHandle(this) && !texture->isHandingBands()) return uploaded();
    // Not here yet, or not whole: what is left is decoded now (the texture logs a failure once).
    texture->handPixelsTo(*this, true);
    return texture->isHandingBands() ? nullptr : uploaded();
}

Image SdlRenderer::readPixels(const PixelRect& area) const {
    int width = 0, height = 0;
    getOutputSize(width, height);
    if (area.width <= 0 || area.height <= 0 || intersect(area, {0, 0, width, height}) != area) {
        warn("SdlRenderer: %d x %d pixels at (%d, %d) cannot be read from a picture of %d x %d", area.width,
            area.height, area.x, area.y, width, height);
        return Image();
    }
    Image image(area.width, area.height);
    const SDL_Rect rect = toSdl(area);
    if (SDL_RenderReadPixels(renderer_, &rect, SDL_PIXELFORMAT_RGBA32, image.getPixels().data(),
                             area.width * 4) != 0) {
        warn("SdlRenderer: the frame cannot be read: %s", SDL_GetError());
        return Image();
    }
    PixelBuffer& pixels = image.getPixels();
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return image;
}

bool SdlRenderer::saveDesignArea(const std::string& path) const {
    const Image image = readDesignArea();
    return !image.isEmpty() && image.savePng(path);
}

Director::CaptureProvider SdlRenderer::makeCaptureProvider() const {
    std::weak_ptr<const SdlRenderer*> weak = self_;
    return [weak](const std::string& path) {
        const std::shared_ptr<const SdlRenderer*> self = weak.lock();
        if (!self) {
            log("captureScreen: the renderer has gone; \"%s\" is not written", path.c_str());
            return false;
        }
        return (*self)->saveDesignArea(path);
    };
}

}  // namespace tk
