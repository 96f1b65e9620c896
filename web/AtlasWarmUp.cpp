#include "AtlasWarmUp.h"

#include <SDL.h>

#include "render/TextureCache.h"
#include "sdl/SdlRenderer.h"

AtlasWarmUp::AtlasWarmUp(std::vector<std::string> files, int framesFirst)
    : files_(std::move(files)), framesToWait_(framesFirst) {}

void AtlasWarmUp::afterFrame(tk::SdlRenderer& renderer, bool drawn) {
    if (framesToWait_ > 0) {
        if (drawn) --framesToWait_;
        return;
    }
    while (next_ < files_.size()) {
        tk::Texture* texture = tk::TextureCache::getInstance().addImage(files_[next_++]);
        if (!texture) continue;
        if (SDL_Texture* uploaded = renderer.upload(texture)) {
            // A browser may hand the pixels to the graphics card only when something first draws
            // them: one pixel now, under the next frame's clear.
            const SDL_Rect pixel{0, 0, 1, 1};
            SDL_RenderCopy(renderer.getSdlRenderer(), uploaded, &pixel, &pixel);
        }
        return;
    }
}
