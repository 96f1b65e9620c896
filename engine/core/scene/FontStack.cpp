/*
 * Builds the set of faces a text is drawn with from the font names held in one shared stack. Faces
 * come from FontFaceCache, which returns the pointer it holds for a file, index and size, so
 * comparing pointers is enough to spot a repeat.
 */
#include "scene/FontStack.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/FontLocator.h"
#include "scene/FontFaceCache.h"

namespace tk {

namespace {

std::shared_ptr<FontFace> namedFace(const std::string& name, float pixelSize) {
    if (name.empty()) return nullptr;
    const FontLocation found = FontLocator::getInstance().locate(name);
    if (!found.found()) return nullptr;
    return FontFaceCache::getInstance().getFace(found.path, found.faceIndex, pixelSize);
}

}  // namespace

FontStack& FontStack::getInstance() {
    static FontStack stack;
    return stack;
}

TextStyle FontStack::styleFor(const FontLocation& own, float pixelSize, const std::string& language,
                              Faces faces) const {
    FontFaceCache& cache = FontFaceCache::getInstance();
    TextStyle style;
    if (own.found()) style.font = cache.getFace(own.path, own.faceIndex, pixelSize);
    std::shared_ptr<FontFace> systemFace;
    // SHIPPED still takes the system face when the text's own font gave none, so style.font is not
    // left null while a system font can be opened.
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
    // Goes behind the named fallbacks, and is left out when it already stands in as the main font.
    if (systemFace && systemFace != style.font) style.fallbacks.push_back(systemFace);
    if (faces == Faces::ALL) style.findFace = finder_;
    style.language = language;
    return style;
}

}  // namespace tk
