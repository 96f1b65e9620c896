/*
 * Builds a renderer that draws into memory, either on a plain surface or into a texture of a
 * hidden window, and lends it to the director. Creation runs one of two init paths; if it fails
 * midway, the destructor frees the pieces made so far. Attaching hands the director a borrowed
 * pointer, so the target has to detach before its renderer goes.
 */
#include "sdl/SdlOffscreenTarget.h"

#include <SDL.h>

#include <cstdlib>

#include "app/Director.h"
#include "base/Log.h"

namespace tk {

namespace {
constexpr int kMaxSide = 8192;
}  // namespace

std::unique_ptr<SdlOffscreenTarget> SdlOffscreenTarget::create(int width, int height, Kind kind) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log("offscreen target: %d x %d is no picture size (1 to %d a side)", width, height, kMaxSide);
        return nullptr;
    }
    std::unique_ptr<SdlOffscreenTarget> target(new SdlOffscreenTarget());
    target->kind_ = kind;
    target->width_ = width;
    target->height_ = height;
    const bool ready = kind == Kind::Software ? target->initSoftware() : target->initAccelerated();
    return ready ? std::move(target) : nullptr;
}

bool SdlOffscreenTarget::initSoftware() {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer) {
        log("offscreen target: no software renderer of %d x %d: %s", width_, height_, SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(renderer, surface_);
    return true;
}

bool SdlOffscreenTarget::initAccelerated() {
    // The driver is only chosen here when this starts SDL's video: a process that already shows a
    // window keeps its driver.
    const bool chooseDriver = !SDL_WasInit(SDL_INIT_VIDEO) && !std::getenv("SDL_VIDEODRIVER");
    // The hint holds only while the video subsystem starts and is then reset, so a later start of
    // video is not forced onto this driver.
    if (chooseDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO);
    if (chooseDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!video_->isReady()) {
        log("offscreen target: no video driver: %s", video_->getError().c_str());
        return false;
    }
    // The window only carries the GL context, so 16 x 16 is enough whatever the picture's size.
    window_ = SDL_CreateWindow("offscreen", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                               SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer =
        window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                : nullptr;
    if (!renderer) {
        warn("offscreen target: no accelerated renderer on the \"%s\" video driver: %s",
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(renderer);
    target_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    // The texture stays bound as render target after this, which is what sends the scene's drawing
    // into it and not into the window.
    if (!target_ || SDL_SetRenderTarget(renderer, target_) != 0) {
        log("offscreen target: no render texture of %d x %d: %s", width_, height_, SDL_GetError());
        return false;
    }
    return true;
}

// Teardown runs from user to used: the director lets go first, the texture goes while its renderer
// lives, and surface and window go after the renderer that draws on them. The video subsystem is a
// member and ends after this body, when the window is already gone.
SdlOffscreenTarget::~SdlOffscreenTarget() {
    detachFromDirector();
    if (target_) SDL_DestroyTexture(target_);
    renderer_.reset();
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlOffscreenTarget::attachToDirector() {
    Director* director = Director::getInstance();
    director->setRenderer(renderer_.get());
    director->setCaptureProvider(renderer_->makeCaptureProvider());
    attached_ = true;
}

void SdlOffscreenTarget::detachFromDirector() {
    // At shutdown the director may be gone before the target, and then there is nothing to undo.
    if (!attached_ || !Director::isAlive()) return;
    attached_ = false;
    Director* director = Director::getInstance();
    // If another renderer has been installed since, it and its capture provider are left in place.
    if (director->getRenderer() != renderer_.get()) return;
    director->setRenderer(nullptr);
    director->setCaptureProvider(nullptr);
}

}  // namespace tk
