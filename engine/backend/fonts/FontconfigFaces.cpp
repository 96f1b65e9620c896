#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <fontconfig/fontconfig.h>

#include "platform/SystemFontFaces.h"

namespace tk {

namespace {

std::mutex& fontconfigLock() {
    static std::mutex lock;
    return lock;
}

// Reads fontconfig's configuration once; it is freed again when the program ends (without that, the
// leak checker counts what the configuration holds).
bool fontconfigReady() {
    static const bool ready = [] {
        if (!FcInit()) return false;
        std::atexit([] {
            const std::lock_guard<std::mutex> guard(fontconfigLock());
            FcFini();
        });
        return true;
    }();
    return ready;
}

}  // namespace

FontLocation findSystemFontFace(const SystemFontFace& face) {
    const std::lock_guard<std::mutex> guard(fontconfigLock());
    if (face.family.empty() || !fontconfigReady()) return {};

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

FontLocation findSystemFontFaceFor(char32_t character) {
    const std::lock_guard<std::mutex> guard(fontconfigLock());
    if (!fontconfigReady()) return {};
    // Here a match is what is wanted: the face fontconfig would pick for text, if it has the character.
    FcPattern* pattern = FcPatternCreate();
    FcCharSet* characters = FcCharSetCreate();
    FcCharSetAddChar(characters, character);
    FcPatternAddCharSet(pattern, FC_CHARSET, characters);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FontLocation found;
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcCharSet* covered = nullptr;
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &covered) == FcResultMatch &&
            FcCharSetHasChar(covered, character) && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
            found = {reinterpret_cast<const char*>(file), index};
        }
        FcPatternDestroy(match);
    }
    FcCharSetDestroy(characters);
    FcPatternDestroy(pattern);
    return found;
}

}  // namespace tk

#if defined(__SANITIZE_ADDRESS__)
#define TAMARKU_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAMARKU_LEAK_CHECKED 1
#endif
#endif
#ifdef TAMARKU_LEAK_CHECKED
// fontconfig keeps what its configuration parser allocates for the life of the process (288 bytes
// from FcInit's reading of fonts.conf); the leak checker is told so, wherever a program uses it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif
