#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "app/Director.h"
#include "render/Image.h"
#include "render/Renderer.h"
#include "sdl/PixelRect.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace tk {

// Draws the scene graph's triangles with an SDL renderer: a window's, or an offscreen one.
//
// Design units become renderer pixels by the fit of the director's render view, taken afresh at
// every frame: the design area fills the view's viewport, the letterbox bars beside it stay black,
// and nothing is drawn outside the design area. Without a view, one design unit is one pixel from the
// bottom-left corner. Textures are uploaded on first use and kept in each texture's renderer slot
// until the texture or the renderer goes.
//
// A frame is collected and drawn at its end, so that what a later opaque rectangle covers is not
// drawn at all (nor the clear under it). Triangles that follow one another with the same texture,
// blending and clip go to SDL in one call. Upright rectangles of one colour that are opaque are
// drawn without blending; with SDL's software renderer, which fills and copies rectangles far
// faster than it rasterises triangles, they are filled or copied, and translucent colour layers
// are blended once (TranslucentFills). Every such way gives the pixels that SDL's own handling of
// the triangles gives (RectangleQuad).
class SdlRenderer : public Renderer {
public:
    using PixelRect = tk::PixelRect;

    // Takes over `renderer` (not null) and destroys it when it goes. `softwareTarget` is the picture
    // a software renderer made with SDL_CreateSoftwareRenderer draws into (a window's renderer
    // finds its own).
    explicit SdlRenderer(SDL_Renderer* renderer, SDL_Surface* softwareTarget = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void beginFrame(const Color4B& clearColor) override;
    void drawTriangles(Texture* texture, const Vertex* vertices, int count) override;
    void setBlendMode(BlendMode mode) override;
    void pushClipRect(const Rect& worldRect) override;
    void popClipRect() override;
    void endFrame() override;
    void prepareTexture(Texture& texture) override;

    // Shows the frame drawn (windows). The director answers screen captures before it.
    void present();

    SDL_Renderer* getSdlRenderer() const { return renderer_; }
    // The size of what it draws into: the render target, or else the window's drawable.
    void getOutputSize(int& width, int& height) const;
    // Where the design area lay in the last frame begun.
    const PixelRect& getDesignArea() const { return designArea_; }
    // Renderer pixels of a design point in the last frame begun (x right, y down).
    Vec2 designToPixels(const Vec2& designPoint) const;

    // Pixels as drawn by the last frame ended, opaque (a screen has no see-through parts). Empty when they
    // cannot be read (logged).
    Image readPixels(const PixelRect& rect) const;
    Image readDesignArea() const { return readPixels(designArea_); }
    // Writes readDesignArea() as a PNG file; false (logged) when nothing could be written.
    bool saveDesignArea(const std::string& path) const;
    // For Director::setCaptureProvider. It refuses (false, logged) once this renderer has gone.
    Director::CaptureProvider makeCaptureProvider() const;

    // Makes this renderer's copy of the texture now (decoding its pixels first if need be), so that
    // the first frame that draws it does not wait for it. Null when it cannot be made (logged).
    SDL_Texture* upload(Texture* texture) { return textureFor(texture); }
    // Textures that have a copy in this renderer now.
    size_t getUploadedTextureCount() const { return uploaded_.size(); }

private:
    struct Upload;
    struct Step;

    SDL_Texture* textureFor(Texture* texture);
    void updateFit();
    const PixelRect& currentClip() const { return clips_.empty() ? designArea_ : clips_.back(); }
    // Takes the quad of six vertices from vertices_[first] on.
    void addQuad(Texture* texture, SDL_Texture* sdlTexture, size_t first);
    void addTriangles(SDL_Texture* texture, int blend, size_t first, size_t count, const PixelRect& hides);
    // Draws the steps collected so far: those that later opaque ones cover are left out.
    void drawSteps();
    void drawStep(const Step& step, const Step* next);

    SDL_Renderer* renderer_;
    std::shared_ptr<const SdlRenderer*> self_;
    std::unordered_set<Texture*> uploaded_;
    bool software_ = false;
    std::unique_ptr<class TranslucentFills> fills_;
    // This frame's vertices in pixels, what it draws, and the clear still to be made.
    std::vector<SDL_Vertex> vertices_;
    std::vector<Step> steps_;
    std::vector<SDL_Vertex> batch_;
    bool clearPending_ = false;
    Color4B clearColor_;

    BlendMode blend_ = BlendMode::Alpha;
    int outputHeight_ = 0;
    float originX_ = 0.f;       // pixels from the left to design x = 0
    float originBottom_ = 0.f;  // pixels from the bottom to design y = 0
    float scaleX_ = 1.f;        // pixels per design unit
    float scaleY_ = 1.f;
    PixelRect designArea_;
    std::vector<PixelRect> clips_;
    PixelRect sdlClip_;
    bool loggedDrawFailure_ = false;
};

}  // namespace tk
