#pragma once

#include <map>
#include <string>

#include "base/Ref.h"
#include "render/Texture.h"

namespace tk {

class Renderer;

// The textures made from image files, by full path, for the whole process. Keys given to the
// lookups may be file names (resolved through the search paths) or full paths.
class TextureCache {
public:
    static TextureCache& getInstance();

    // The cached texture of the file, or a new one; null (logged) when the file cannot be found or
    // is no picture.
    Texture* addImage(const std::string& path);
    Texture* getTextureForKey(const std::string& key) const;
    // Nodes that use a removed texture keep it; the next addImage reads the file again.
    void removeTextureForKey(const std::string& key);
    void removeTexture(Texture* texture);
    void removeAllTextures();
    size_t getTextureCount() const { return textures_.size(); }
    // Gives the renderer the bands that the background decodes of the cached textures have ready
    // (Texture::handPixelsTo without waiting), so that it takes the pixels while the frame has time
    // and no decoded copy piles up before the texture is first drawn; the first bands of at most
    // one texture a frame, since the renderer's new copy is cleared when made. The game's thread,
    // between frames.
    void handOverDecoded(Renderer& renderer);

private:
    TextureCache() = default;
    std::string keyFor(const std::string& pathOrKey) const;

    std::map<std::string, RefPtr<Texture>> textures_;
};

}  // namespace tk
