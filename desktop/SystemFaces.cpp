#include "SystemFaces.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <string>
#include <utility>

#include "scene/FontFaceCache.h"

namespace {

struct FontFile {
    std::string path;  // empty: no font of the system has the character
    int faceIndex = 0;
};

FontFile findFontFile(char32_t character) {
    FontFile found;
    if (!FcInit()) return found;
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, character);
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcCharSet* covered = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
            FcCharSetHasChar(covered, character) &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            found.path = reinterpret_cast<const char*>(file);
            found.faceIndex = index;
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(characters);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace

tk::FontStack::FaceFinder systemFaceFinder() {
    return [files = std::map<char32_t, FontFile>()](char32_t character,
                                                    float pixelSize) mutable -> std::shared_ptr<tk::FontFace> {
        auto found = files.find(character);
        if (found == files.end()) found = files.emplace(character, findFontFile(character)).first;
        if (found->second.path.empty()) return nullptr;
        return tk::FontFaceCache::getInstance().getFace(found->second.path, found->second.faceIndex, pixelSize);
    };
}
