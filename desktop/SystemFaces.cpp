/*
 * Gives the font stack a fallback that finds a system font for a character and takes its face from
 * the shared cache.
 */
#include "SystemFaces.h"

#include <map>

#include "platform/SystemFontFaces.h"
#include "scene/FontFaceCache.h"

tk::FontStack::FaceFinder systemFaceFinder() {
    return [files = std::map<char32_t, tk::FontLocation>()](
               char32_t character, float pixelSize) mutable -> std::shared_ptr<tk::FontFace> {
        auto found = files.find(character);
        // Misses are stored too, so a missing character is not searched for again.
        if (found == files.end()) found = files.emplace(character, tk::findSystemFontFaceFor(character)).first;
        if (!found->second.found()) return nullptr;
        return tk::FontFaceCache::getInstance().getFace(found->second.path, found->second.faceIndex, pixelSize);
    };
}
