#include "scene/FontStack.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "scene/FontFaceCache.h"

namespace tk {

namespace {

std::shared_ptr<FontFace> namedFace(const std::string& name, float pixelSize) {
    if (name.empty()) return nullptr;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(name);
    if (path.empty()) return nullptr;
    return FontFaceCache::getInstance().getFace(path, 0, pixelSize);
}

}  // namespace

FontStack& FontStack::getInstance() {
    static FontStack stack;
    return stack;
}

TextStyle FontStack::styleFor(const std::string& fontPath, float pixelSize, const std::string& language,
                              Faces faces) const {
    FontFaceCache& cache = FontFaceCache::getInstance();
    TextStyle style;
    if (!fontPath.empty()) style.font = cache.getFace(fontPath, 0, pixelSize);
    std::shared_ptr<FontFace> systemFace;
    if (faces == Faces::ALL || !style.font) systemFace = cache.getSystemFace(pixelSize);
    if (!style.font) style.font = systemFace;
    style.latin = namedFace(latinFont_, pixelSize);
    if (style.latin == style.font) style.latin = nullptr;
    for (const std::string& name : fallbackFonts_) {
        std::shared_ptr<FontFace> face = namedFace(name, pixelSize);
        if (face && face != style.font &&
            std::find(style.fallbacks.begin(), style.fallbacks.end(), face) == style.fallbacks.end()) {
            style.fallbacks.push_back(std::move(face));
        }
    }
    if (systemFace && systemFace != style.font) style.fallbacks.push_back(systemFace);
    if (faces == Faces::ALL) style.findFace = finder_;
    style.language = language;
    return style;
}

}  // namespace tk
