/*
 * Keeps one texture per resolved full path and shares it between callers. Lookups and removal by
 * key go through keyFor(), so a short file name and its full path reach the same entry. Between
 * frames, handOverDecoded() walks the same map and passes decoded bands to the renderer.
 */
#include "render/TextureCache.h"

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/Renderer.h"

namespace tk {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

// An exact key wins without a file search. A name that resolves to an empty path matches no entry,
// since addImage() refuses to store one.
std::string TextureCache::keyFor(const std::string& pathOrKey) const {
    if (textures_.count(pathOrKey)) return pathOrKey;
    return FileUtils::getInstance()->fullPathForFilename(pathOrKey);
}

Texture* TextureCache::addImage(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty()) {
        log("image \"%s\" not found", path.c_str());
        return nullptr;
    }
    auto found = textures_.find(fullPath);
    if (found != textures_.end()) return found->second.get();
    Texture* texture = Texture::createWithFile(fullPath);
    // A failure is not cached, so the next call tries the file again.
    if (!texture) return nullptr;
    textures_.emplace(fullPath, texture);
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = textures_.find(keyFor(key));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeTextureForKey(const std::string& key) {
    textures_.erase(keyFor(key));
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() == texture) {
            textures_.erase(it);
            return;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

void TextureCache::handOverDecoded(Renderer& renderer) {
    // One new copy a frame: making one clears its pixels (64 MB for the room's largest atlas).
    bool madeOne = false;
    for (auto& [key, texture] : textures_) {
        if (!texture->isDecodingInBackground()) continue;
        const bool makes = !texture->isHandingBands() && texture->getBandsWaiting() > 0;
        // Only textures about to start are held back: if A is already handing bands and B and C
        // are ready to begin, A and B are served and C waits for a later call.
        if (makes && madeOne) continue;
        texture->handPixelsTo(renderer, false);
        madeOne = madeOne || makes;
    }
}

}  // namespace tk
