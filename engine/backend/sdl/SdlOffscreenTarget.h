#pragma once

#include <memory>
#include <string>

#include "render/Image.h"
#include "sdl/SdlRenderer.h"
#include "sdl/SdlSubsystem.h"

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace tk {

// A picture of a fixed size in memory that the scene graph draws into, with no display: for
// screenshots of headless runs and for tests. Attached to the director, it is its renderer and its
// screen capture; the render view's design area is fitted into it as into a window of its size.
class SdlOffscreenTarget {
public:
    enum class Kind {
        // SDL's software renderer on a surface: needs nothing from the machine, and draws the same
        // pixels everywhere; slow for large rotated or translucent pictures.
        Software,
        // SDL's accelerated renderer (OpenGL) into a texture of a hidden window, on the "offscreen"
        // video driver unless SDL_VIDEODRIVER names another: many times faster at full size, and
        // needs a GL driver (Mesa's software GL will do).
        Accelerated,
    };

    // Null (logged) when it cannot be made.
    static std::unique_ptr<SdlOffscreenTarget> create(int width, int height, Kind kind = Kind::Software);
    ~SdlOffscreenTarget();
    SdlOffscreenTarget(const SdlOffscreenTarget&) = delete;
    SdlOffscreenTarget& operator=(const SdlOffscreenTarget&) = delete;

    Kind getKind() const { return kind_; }
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    SdlRenderer& getRenderer() { return *renderer_; }

    // Becomes the director's renderer and capture provider; detach (or the target's end) undoes both.
    void attachToDirector();
    void detachFromDirector();

    // The design area as last drawn (the whole picture when the fit leaves no bars).
    Image readPixels() const { return renderer_->readDesignArea(); }
    bool savePng(const std::string& path) const { return renderer_->saveDesignArea(path); }

private:
    SdlOffscreenTarget() = default;
    bool initSoftware();
    bool initAccelerated();

    Kind kind_ = Kind::Software;
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<SdlSubsystem> video_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    bool attached_ = false;
};

}  // namespace tk
