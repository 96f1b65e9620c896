/*
 * Collects a frame as a list of steps and plays it back in one go. Draw calls become pixel
 * vertices, and each quad becomes a step that may be cheaper than triangles. drawSteps() then
 * walks the list backwards to drop what is hidden, settles the pending clear and hands the rest to
 * SDL in order. Steps point into vertices_ by index and name textures by raw pointer, so a
 * texture's deleter draws the collected steps before it destroys the texture. beginFrame() must
 * come first: it refreshes the fit, the base clip and the clear.
 */
#include "sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/RenderView.h"
#include "base/Log.h"
#include "render/Texture.h"
#include "sdl/RectangleQuad.h"
#include "sdl/TranslucentFills.h"

namespace tk {

// What a texture's renderer slot holds: the copy, or null when the copy could not be made (so it is
// not tried again every frame).
struct SdlRenderer::Upload {
    SDL_Texture* texture = nullptr;
};

// One thing the frame draws, kept until its end.
struct SdlRenderer::Step {
    enum class Kind {
        Triangles,        // vertices_[first, first + count) through SDL_RenderGeometry
        Fill,             // SDL_RenderFillRectF of `area`, unblended
        FillPixels,       // SDL_RenderFillRect of `pixels`, unblended
        Copy,             // SDL_RenderCopyF of `source` to `area`, unblended
        TranslucentFill,  // `pixels` blended with `color` (TranslucentFills), else the triangles
    };
    Kind kind = Kind::Triangles;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    // Taken when the step is collected, so clips pushed or popped later do not affect it.
    PixelRect clip;
    size_t first = 0;  // Triangles, TranslucentFill: vertices_[first, first + count)
    size_t count = 0;
    SDL_FRect area{};
    SDL_Rect source{};
    PixelRect pixels;
    SDL_Color color{};
    PixelRect reach;  // every pixel it may change lies in here
    PixelRect hides;  // every pixel in here it gives an opaque colour of its own (empty: none)
    bool left = false;  // covered by what comes later
};

namespace {

// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3. Rectangles that share an edge round it
// to the same pixel, so no gap opens between them.
int roundToPixel(float value) {
    return static_cast<int>(std::lround(value));
}

SDL_Rect toSdl(const SdlRenderer::PixelRect& r) {
    return SDL_Rect{r.x, r.y, r.width, r.height};
}

SDL_BlendMode toSdl(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

// The pixels a batch of triangles may touch: their bounding box, a pixel wider on every side.
PixelRect boundsOf(const SDL_Vertex* vertices, size_t count) {
    // The box starts from the first vertex, so count must be at least 1.
    float left = vertices[0].position.x, right = left;
    float top = vertices[0].position.y, bottom = top;
    for (size_t i = 1; i < count; ++i) {
        left = std::min(left, vertices[i].position.x);
        right = std::max(right, vertices[i].position.x);
        top = std::min(top, vertices[i].position.y);
        bottom = std::max(bottom, vertices[i].position.y);
    }
    // Far outside any picture, the conversion to int would overflow; such a batch reaches everything.
    constexpr float kFar = 1e6f;
    // The box given here runs from -2^28 to 2^28 on both axes, which leaves room in an int for x +
    // width.
    if (!(left > -kFar && right < kFar && top > -kFar && bottom < kFar)) return {-(1 << 28), -(1 << 28), 1 << 29, 1 << 29};
    // For example, left 10.2 and right 19.5 give x0 = 10 - 1 = 9 and a width of 20 + 1 - 9 = 12.
    const int x0 = static_cast<int>(std::floor(left)) - 1;
    const int y0 = static_cast<int>(std::floor(top)) - 1;
    return {x0, y0, static_cast<int>(std::ceil(right)) + 1 - x0, static_cast<int>(std::ceil(bottom)) + 1 - y0};
}

// A negative `by` shrinks: 10 pixels grown by -2 leave 6, starting 2 further in. The size is not
// clamped, so a small rectangle can come out negative.
PixelRect grown(const PixelRect& r, int by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// White leaves a texture's colours as they are when multiplied in. Alpha is not looked at here;
// addQuad() tests it separately.
bool isWhite(const SDL_Color& c) {
    return c.r == 255 && c.g == 255 && c.b == 255;
}

// The format of the pictures into which SDL's software renderer fills a translucent triangle
// before blending it: the target's own when it has alpha, else ARGB8888. 0 when it is unknown.
uint32_t triangleFillFormat(SDL_Renderer* renderer, SDL_Surface* target) {
    // Without a given target the window's own surface is asked. A renderer with neither ends at 0,
    // and then no TranslucentFills is made.
    if (!target) {
        SDL_Window* window = SDL_RenderGetWindow(renderer);
        target = window ? SDL_GetWindowSurface(window) : nullptr;
    }
    if (!target || !target->format) return 0;
    return target->format->Amask ? target->format->format : static_cast<uint32_t>(SDL_PIXELFORMAT_ARGB8888);
}

}  // namespace

// self_ owns just a small cell that holds this pointer. Capture providers keep it weakly, so they
// notice when the renderer has gone.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* softwareTarget)
    : renderer_(renderer), self_(std::make_shared<const SdlRenderer*>(this)) {
    // Gives getDesignArea() and designToPixels() usable values before the first beginFrame().
    updateFit();
    // Pictures larger than this renderer's textures are refused from their header, never decoded.
    SDL_RendererInfo info{};
    if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
        // A reported size of 0 counts as no stated limit and leaves the side limit alone.
        if (info.max_texture_width > 0 && info.max_texture_height > 0)
            Texture::setMaxSide(std::min(info.max_texture_width, info.max_texture_height));
        software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    }
    // fills_ stays null on an accelerated renderer or when the format is unknown; addQuad() then
    // keeps translucent layers as triangles.
    if (software_) {
        if (const uint32_t format = triangleFillFormat(renderer_, softwareTarget))
            fills_ = std::make_unique<TranslucentFills>(renderer_, format);
    }
}

SdlRenderer::~SdlRenderer() {
    // Another renderer may have been set in the meantime, and that one must stay.
    if (Director::isAlive() && Director::getInstance()->getRenderer() == this) {
        Director::getInstance()->setRenderer(nullptr);
    }
    // With no steps left, the deleters run below find nothing to draw and simply destroy their
    // textures.
    steps_.clear();
    // Each release runs the slot's deleter, which takes the texture out of the set.
    const std::vector<Texture*> textures(uploaded_.begin(), uploaded_.end());
    // The loop runs over a copy because each deleter erases from uploaded_, which would invalidate
    // an iterator into the set.
    for (Texture* texture : textures) texture->releaseRendererHandle();
    // The fills were made with renderer_, so they go before it. The textures had to go first too,
    // as SDL destroys a renderer's remaining textures with it and the deleters would then destroy
    // them twice.
    fills_.reset();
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

// Works out the pixels per design unit and the design area in two stages: frame units to pixels,
// then the view's own scale on top. designToPixels(), the base clip and the clear rest on the
// result.
void SdlRenderer::updateFit() {
    int width = 0, height = 0;
    getOutputSize(width, height);
    outputHeight_ = height;
    const RenderView* view = Director::isAlive() ? Director::getInstance()->getOpenGLView() : nullptr;
    if (!view) {
        // The empty fit: designToPixels() then only flips y, and the whole output is the design
        // area.
        originX_ = originBottom_ = 0.f;
        scaleX_ = scaleY_ = 1.f;
        designArea_ = {0, 0, width, height};
        return;
    }
    // The view works in frame units; the renderer may have more pixels than that (a high-density
    // window, or a screenshot target of another size).
    const Size& frame = view->getFrameSize();
    // For example, a frame 800 units wide on an output of 1600 pixels gives 2; with a view scale
    // of 1.5, scaleX_ becomes 3 pixels per design unit.
    const float pixelsX = static_cast<float>(width) / frame.width;
    const float pixelsY = static_cast<float>(height) / frame.height;
    const Rect& viewport = view->getViewportRect();
    originX_ = viewport.origin.x * pixelsX;
    originBottom_ = viewport.origin.y * pixelsY;
    scaleX_ = view->getScaleX() * pixelsX;
    scaleY_ = view->getScaleY() * pixelsY;
    // The edges are rounded, not the size, so that the design area and the bars beside it meet on
    // the same pixel.
    const int left = roundToPixel(originX_);
    const int right = roundToPixel(viewport.getMaxX() * pixelsX);
    // The viewport counts y from the bottom and pixels count from the top, so its upper edge is
    // taken from the height: 1080 high with a viewport from 60 to 1000 gives top 80 and bottom
    // 1020.
    const int top = roundToPixel(static_cast<float>(height) - viewport.getMaxY() * pixelsY);
    const int bottom = roundToPixel(static_cast<float>(height) - originBottom_);
    // A viewport larger than the output is cut to it, so the base clip never leaves the picture.
    designArea_ = intersect({left, top, right - left, bottom - top}, {0, 0, width, height});
}

// Flips y with the height kept by updateFit(): at height 720, origin 0 and scale 2, design y = 100
// lands on 720 - 200 = 520.
Vec2 SdlRenderer::designToPixels(const Vec2& p) const {
    return Vec2(originX_ + p.x * scaleX_,
                static_cast<float>(outputHeight_) - (originBottom_ + p.y * scaleY_));
}

void SdlRenderer::beginFrame(const Color4B& clearColor) {
    steps_.clear();
    vertices_.clear();
    updateFit();
    clips_.clear();
    blend_ = BlendMode::Alpha;
    // The clear is only noted here. drawSteps() makes it once it knows whether opaque steps cover
    // the design area.
    clearPending_ = true;
    clearColor_ = clearColor;
}

void SdlRenderer::endFrame() {
    // Clips still open do no harm to the drawing, since each step carries its own.
    drawSteps();
    if (!clips_.empty()) {
        log("SdlRenderer: %zu clip rectangle(s) still open at the end of the frame", clips_.size());
        clips_.clear();
    }
}

// Steps are handed to SDL by endFrame(), so that has to run before this for the frame to be seen.
void SdlRenderer::present() {
    SDL_RenderPresent(renderer_);
}

void SdlRenderer::setBlendMode(BlendMode mode) {
    // Affects the draw calls that follow; steps already collected keep the mode they were given.
    blend_ = mode;
}

void SdlRenderer::pushClipRect(const Rect& worldRect) {
    // The largest design y is the smallest pixel y, so the top left corner pairs min x with max y.
    const Vec2 topLeft = designToPixels(Vec2(worldRect.getMinX(), worldRect.getMaxY()));
    const Vec2 bottomRight = designToPixels(Vec2(worldRect.getMaxX(), worldRect.getMinY()));
    const int left = roundToPixel(topLeft.x);
    const int top = roundToPixel(topLeft.y);
    // A rectangle with swapped corners would give a negative size; it becomes an empty clip
    // instead, under which drawTriangles() draws nothing.
    const PixelRect rect{left, top, std::max(0, roundToPixel(bottomRight.x) - left),
                         std::max(0, roundToPixel(bottomRight.y) - top)};
    // Cut to the clip around it, so a nested clip can narrow the area but never widen it. The
    // outermost one is cut to the design area.
    clips_.push_back(intersect(rect, currentClip()));
}

void SdlRenderer::popClipRect() {
    if (clips_.empty()) {
        log("SdlRenderer: a clip rectangle was closed that was never opened");
        return;
    }
    clips_.pop_back();
}

void SdlRenderer::drawTriangles(Texture* texture, const Vertex* vertices, int count) {
    if (!vertices || count < 3) return;
    // An empty clip draws nothing (SDL would take an empty rectangle as no clip at all).
    if (currentClip().isEmpty()) return;
    SDL_Texture* sdlTexture = nullptr;
    if (texture) {
        sdlTexture = textureFor(texture);
        // Without its texture the shape is left out, as passing null on would draw it in plain
        // colour.
        if (!sdlTexture) return;
    }
    // Vertices that do not complete a triangle are dropped: 8 become 6.
    count -= count % 3;
    // Steps keep this index, not a pointer, because vertices_ may move in memory as the frame
    // grows.
    const size_t first = vertices_.size();
    for (int i = 0; i < count; ++i) {
        const Vertex& v = vertices[i];
        const Vec2 p = designToPixels(v.position);
        vertices_.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y},
                                       SDL_Color{v.color.r, v.color.g, v.color.b, v.color.a},
                                       SDL_FPoint{v.texCoord.x, v.texCoord.y}});
    }
    // Nine vertices cannot be split into quads and become one step that hides nothing. Twelve are
    // taken as two groups of six, and each group is examined by itself.
    if (count % 6 != 0) {
        addTriangles(sdlTexture, toSdl(blend_), first, static_cast<size_t>(count), PixelRect{});
        return;
    }
    for (size_t quad = first; quad < vertices_.size(); quad += 6) addQuad(texture, sdlTexture, quad);
}

void SdlRenderer::addQuad(Texture* texture, SDL_Texture* sdlTexture, size_t first) {
    // Stays valid throughout the method, since nothing here or in addTriangles() adds to
    // vertices_.
    const SDL_Vertex* six = vertices_.data() + first;
    bool invisible = true;
    for (int i = 0; i < 6; ++i) invisible = invisible && six[i].color.a == 0;
    if (invisible) return;  // blended or added at alpha 0, it changes no pixel
    const std::optional<RectangleQuad> quad = RectangleQuad::read(six, sdlTexture != nullptr);
    const PixelRect& clip = currentClip();
    // Additive drawing needs the pixels below it, so it can neither hide them nor go unblended.
    // Shapes that are not read as a rectangle stay triangles as well.
    if (!quad || blend_ != BlendMode::Alpha) {
        addTriangles(sdlTexture, toSdl(blend_), first, 6, PixelRect{});
        return;
    }
    const bool opaqueColor = quad->color.a == 255;
    const bool sprite = quad->corners == RectangleQuad::Corners::Sprite;
    SDL_Rect texels{};
    bool opaqueTexels = false;
    // Only an untinted picture at full alpha shows its texels unchanged, so the opacity of the
    // texels is asked for in that case alone.
    if (sdlTexture && isWhite(quad->color) && opaqueColor) {
        int width = 0, height = 0;
        SDL_QueryTexture(sdlTexture, nullptr, nullptr, &width, &height);
        texels = quad->sourceTexels(width, height);
        opaqueTexels = texels.w > 0 && texels.h > 0 && texture->isOpaque(texels.x, texels.y, texels.w, texels.h);
    }
    Step step;
    step.clip = clip;
    step.color = quad->color;
    if (!software_) {
        // Accelerated: triangles still, unblended where that is exact (a flat opaque colour). An
        // opaque picture keeps blending (sampling between texels may reach past its edge) and hides
        // only what lies well inside it.
        if (!sdlTexture && opaqueColor) {
            addTriangles(nullptr, SDL_BLENDMODE_NONE, first, 6, intersect(quad->innerPixels(), clip));
        } else if (opaqueTexels) {
            // Linear sampling mixes in texels up to half a texel away, which is scale / 2 pixels.
            // 32 texels over 64 pixels give scale 2 and a margin of 1 + 1 = 2. The larger of the
            // two axes counts for both.
            const float scale = std::max((quad->right - quad->left) / static_cast<float>(texels.w),
                                         (quad->bottom - quad->top) / static_cast<float>(texels.h));
            const int margin = static_cast<int>(std::ceil(scale / 2.f)) + 1;
            addTriangles(sdlTexture, SDL_BLENDMODE_BLEND, first, 6,
                         intersect(grown(quad->innerPixels(), -margin), clip));
        } else {
            addTriangles(sdlTexture, SDL_BLENDMODE_BLEND, first, 6, PixelRect{});
        }
        return;
    }
    if (!sprite) {
        // A colour layer: SDL would rasterise its two triangles.
        step.pixels = intersect(quad->rasterisedPixels(), clip);
        // Nothing of the layer is left inside the clip, so no step is needed.
        if (step.pixels.isEmpty()) return;
        step.reach = step.pixels;
        if (opaqueColor) {
            step.kind = Step::Kind::FillPixels;
            step.hides = step.pixels;
        } else if (fills_) {
            step.kind = Step::Kind::TranslucentFill;
            step.first = first;  // the triangles, should the fill fail
            step.count = 6;
        } else {
            addTriangles(nullptr, SDL_BLENDMODE_BLEND, first, 6, PixelRect{});
            return;
        }
        steps_.push_back(step);
        return;
    }
    // The sprites' order: SDL would fill or copy the rectangle.
    step.area = quad->area();
    // What is neither a flat opaque colour nor an opaque picture falls through to blended
    // triangles below.
    if (!sdlTexture && opaqueColor) {
        step.kind = Step::Kind::Fill;
        step.hides = intersect(softwareRectPixels(step.area, true), clip);
    } else if (opaqueTexels) {
        step.kind = Step::Kind::Copy;
        step.texture = sdlTexture;
        step.source = texels;
        const PixelRect target = softwareRectPixels(step.area, false);
        // At one texel per pixel the whole target counts as hidden. Scaled, a pixel is held back
        // on every side: 32 texels over 40 pixels hide 38.
        const bool scaled = target.width != texels.w || target.height != texels.h;
        step.hides = intersect(scaled ? grown(target, -1) : target, clip);
    } else {
        addTriangles(sdlTexture, SDL_BLENDMODE_BLEND, first, 6, PixelRect{});
        return;
    }
    // One pixel wider than the fill, so that a step is dropped only when its surroundings are
    // covered as well.
    step.reach = intersect(grown(softwareRectPixels(step.area, true), 1), clip);
    steps_.push_back(step);
}

// The common way into the list for everything drawn as triangles. It takes the clip in force now,
// and `hides` must name only pixels these triangles make fully opaque.
void SdlRenderer::addTriangles(SDL_Texture* texture, int blend, size_t first, size_t count,
                               const PixelRect& hides) {
    Step step;
    step.kind = Step::Kind::Triangles;
    step.texture = texture;
    step.blend = static_cast<SDL_BlendMode>(blend);
    step.clip = currentClip();
    step.first = first;
    step.count = count;
    step.reach = intersect(boundsOf(vertices_.data() + first, count), step.clip);
    step.hides = hides;
    steps_.push_back(step);
}

// Draws and empties the list. It normally runs from endFrame(), but also in the middle of a frame
// when a texture in use is released, so it must leave the state fit for further steps.
void SdlRenderer::drawSteps() {
    // From the last step back: a step whose pixels the opaque steps after it cover is left out.
    std::vector<PixelRect> hiding;
    for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) {
        step->left = step->reach.isEmpty() ||
                     coveredTogether(step->reach, hiding.data(), static_cast<int>(hiding.size()));
        // A step that is left out adds nothing here, because its pixels are covered already.
        if (!step->left && !step->hides.isEmpty()) hiding.push_back(step->hides);
    }
    // Made once per frame. A second call in the same frame must not wipe what the first one drew.
    if (clearPending_) {
        clearPending_ = false;
        int width = 0, height = 0;
        getOutputSize(width, height);
        const bool covered = coveredTogether(designArea_, hiding.data(), static_cast<int>(hiding.size()));
        // The clip may still be that of the last step drawn, and the fill of the design area below
        // would be cut by it.
        SDL_RenderSetClipRect(renderer_, nullptr);
        // With letterbox bars the whole output is cleared to black first, then the design area
        // gets the clear colour. The bars need this even when the design area is covered.
        if (designArea_ != PixelRect{0, 0, width, height}) {
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
            SDL_RenderClear(renderer_);
            if (!covered) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
                SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
                const SDL_Rect area = toSdl(designArea_);
                SDL_RenderFillRect(renderer_, &area);
            }
        } else if (!covered) {
            SDL_SetRenderDrawColor(renderer_, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
            SDL_RenderClear(renderer_);
        }
        // Stands for no clip set. Steps come with a clip that is not empty, so the first one
        // differs from it and sets SDL's clip again.
        sdlClip_ = PixelRect{};
    }
    for (size_t i = 0; i < steps_.size(); ++i) {
        if (steps_[i].left) continue;
        // Skipping dropped steps lets triangles on either side of them join one batch.
        size_t next = i + 1;
        while (next < steps_.size() && steps_[next].left) ++next;
        // The last step gets null, which makes drawStep() send the batch it has gathered.
        drawStep(steps_[i], next < steps_.size() ? &steps_[next] : nullptr);
    }
    // vertices_ is kept until the next beginFrame(); steps added later in this frame index behind
    // what is there.
    steps_.clear();
    batch_.clear();
}

void SdlRenderer::drawStep(const Step& step, const Step* next) {
    // batch_ is empty whenever the clip changes, since triangles wait only for a next step with
    // the same clip.
    if (step.clip != sdlClip_) {
        const SDL_Rect clip = toSdl(step.clip);
        SDL_RenderSetClipRect(renderer_, &clip);
        sdlClip_ = step.clip;
    }
    switch (step.kind) {
        case Step::Kind::Triangles: {
            batch_.insert(batch_.end(), vertices_.begin() + static_cast<std::ptrdiff_t>(step.first),
                          vertices_.begin() + static_cast<std::ptrdiff_t>(step.first + step.count));
            // Triangles of the same texture, blending and clip go to SDL together.
            if (next && next->kind == Step::Kind::Triangles && next->texture == step.texture &&
                next->blend == step.blend && next->clip == step.clip)
                return;
            // SDL takes the blending of textured triangles from the texture and that of plain ones
            // from the renderer's draw mode.
            if (step.texture) {
                SDL_SetTextureBlendMode(step.texture, step.blend);
            } else {
                SDL_SetRenderDrawBlendMode(renderer_, step.blend);
            }
            if (SDL_RenderGeometry(renderer_, step.texture, batch_.data(), static_cast<int>(batch_.size()),
                                   nullptr, 0) != 0 &&
                !loggedDrawFailure_) {
                // Logged once per renderer, as a failure would likely come back with every batch
                // of every frame.
                loggedDrawFailure_ = true;
                warn("SdlRenderer: triangles cannot be drawn: %s", SDL_GetError());
            }
            batch_.clear();
            break;
        }
        case Step::Kind::Fill:
            // The draw mode and colour belong to the renderer and last from step to step, so they
            // are set anew each time.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, step.color.r, step.color.g, step.color.b, step.color.a);
            SDL_RenderFillRectF(renderer_, &step.area);
            break;
        case Step::Kind::FillPixels: {
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, step.color.r, step.color.g, step.color.b, step.color.a);
            const SDL_Rect pixels = toSdl(step.pixels);
            SDL_RenderFillRect(renderer_, &pixels);
            break;
        }
        case Step::Kind::Copy:
            SDL_SetTextureBlendMode(step.texture, SDL_BLENDMODE_NONE);
            // Colour and alpha modulation are kept in the texture, and the copy must show its
            // texels unchanged.
            SDL_SetTextureColorMod(step.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(step.texture, 255);
            SDL_RenderCopyF(renderer_, step.texture, &step.source, &step.area);
            break;
        case Step::Kind::TranslucentFill:
            // A step of this kind is made only when fills_ exists. If the fill reports failure,
            // the layer's own two triangles are blended instead.
            if (!fills_->fill(step.pixels, step.color)) {
                SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(renderer_, nullptr, vertices_.data() + step.first, static_cast<int>(step.count),
                                   nullptr, 0);
            }
            break;
    }
}

void SdlRenderer::prepareTexture(Texture& texture) {
    textureFor(&texture);
}

// Finds or makes this renderer's copy. A slot whose copy failed also counts as found and gives
// null, so the failure is logged once and the shape is left out from then on.
SDL_Texture* SdlRenderer::textureFor(Texture* texture) {
    if (void* handle = texture->getRendererHandle(this)) return static_cast<Upload*>(handle)->texture;
    const Image* image = texture->getImage();
    if (!image || image->isEmpty()) return nullptr;  // the texture logs why, once
    SDL_RendererInfo info{};
    // This only tells the reason; the attempt below still decides whether the texture can be made.
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 &&
        (image->getWidth() > info.max_texture_width || image->getHeight() > info.max_texture_height)) {
        log("SdlRenderer: texture \"%s\" is %d x %d, over this renderer's limit of %d x %d; pack it into smaller "
            "atlases",
            texture->getKey().c_str(), image->getWidth(), image->getHeight(), info.max_texture_width,
            info.max_texture_height);
    }
    auto* upload = new Upload();
    // RGBA32 means the bytes R, G, B, A in memory order on any machine. A row therefore takes
    // width * 4 bytes, 1024 for 256 pixels.
    upload->texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                        image->getWidth(), image->getHeight());
    if (!upload->texture) {
        log("SdlRenderer: texture \"%s\" of %d x %d cannot be made: %s", texture->getKey().c_str(),
            image->getWidth(), image->getHeight(), SDL_GetError());
    } else if (SDL_UpdateTexture(upload->texture, nullptr, image->getPixels().data(),
                                 image->getWidth() * 4) != 0) {
        log("SdlRenderer: texture \"%s\" cannot be filled: %s", texture->getKey().c_str(), SDL_GetError());
        // A texture without its pixels must not be drawn, so it goes and the slot keeps null.
        SDL_DestroyTexture(upload->texture);
        upload->texture = nullptr;
    } else {
        SDL_SetTextureScaleMode(upload->texture, SDL_ScaleModeLinear);
        // SDL holds the pixels now; a second copy of every atlas would double the game's memory.
        texture->releaseDecodedPixels();
    }
    // The deleter uses this renderer, which must still exist when it runs; the destructor sees to
    // that by releasing every slot first.
    texture->setRendererHandle(this, upload, [this, texture](void* handle) {
        auto* dying = static_cast<Upload*>(handle);
        // What the frame has collected so far is drawn while the texture still exists.
        if (dying->texture) {
            for (const Step& step : steps_) {
                if (step.texture == dying->texture) {
                    // drawSteps() empties steps_, so the loop has to stop right after it.
                    drawSteps();
                    break;
                }
            }
        }
        if (dying->texture) SDL_DestroyTexture(dying->texture);
        delete dying;
        uploaded_.erase(texture);
    });
    uploaded_.insert(texture);
    return upload->texture;
}

Image SdlRenderer::readPixels(const PixelRect& area) const {
    int width = 0, height = 0;
    getOutputSize(width, height);
    // The area must lie wholly inside the picture. 100 pixels from x = 750 in one 800 wide
    // intersect to 50, differ from what was asked and are refused.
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
    // Alpha is the fourth byte of each pixel, hence the start at 3 and the stride of 4.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return image;
}

bool SdlRenderer::saveDesignArea(const std::string& path) const {
    const Image image = readDesignArea();
    return !image.isEmpty() && image.savePng(path);
}

Director::CaptureProvider SdlRenderer::makeCaptureProvider() const {
    // The provider may outlive the renderer, so it holds a weak reference and no plain `this`.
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
