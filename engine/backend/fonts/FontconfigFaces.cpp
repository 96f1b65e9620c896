#include <algorithm>
#include <mutex>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "platform/SystemFontFaces.h"

namespace tk {

FontLocation findSystemFontFace(const SystemFontFace& face) {
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    if (face.family.empty() || !FcInit()) return {};

    // A listing, not a match: a match would hand back the nearest face when the one asked for is
    // missing, and the game would draw with a font it never asked for.
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.family.c_str()));
    if (!face.style.empty())
        FcPatternAddString(pattern, FC_STYLE, reinterpret_cast<const FcChar8*>(face.style.c_str()));
    FcObjectSet* wanted = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, wanted);
    std::vector<FontLocation> found;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(fonts->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
        if (FcPatternGetInteger(fonts->fonts[i], FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        found.push_back({reinterpret_cast<const char*>(file), index});
    }
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(wanted);
    FcPatternDestroy(pattern);
    if (found.empty()) return {};
    // The listing's order is the catalogue's; the same face should win on every run.
    return *std::min_element(found.begin(), found.end(), [](const FontLocation& a, const FontLocation& b) {
        return a.path != b.path ? a.path < b.path : a.faceIndex < b.faceIndex;
    });
}

}  // namespace tk
