#include "AtlasWarmUp.h"

#include "render/TextureCache.h"
#include "sdl/SdlRenderer.h"

AtlasWarmUp::AtlasWarmUp(std::vector<std::string> files, int framesFirst)
    : files_(std::move(files)), framesToWait_(framesFirst) {}

void AtlasWarmUp::afterFrame(tk::SdlRenderer& renderer) {
    if (framesToWait_ > 0) {
        --framesToWait_;
        return;
    }
    while (next_ < files_.size()) {
        tk::Texture* texture = tk::TextureCache::getInstance().addImage(files_[next_++]);
        if (texture) {
            renderer.upload(texture);
            return;
        }
    }
}
