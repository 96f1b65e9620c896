/*
 * Hands out one shared face per file, face index and pixel size, opening it on the first request
 * and holding it until clear(). A request for the system font first settles on a path, set by hand
 * or found among the candidates, and then goes through the same lookup.
 */
#include "scene/FontFaceCache.h"

#include <filesystem>
#include <system_error>

#include "base/Log.h"

namespace tk {

namespace {

struct FontCandidate {
    const char* path;
    int faceIndex;
};

// Debian's fonts-noto-cjk and fonts-dejavu-core, then the fonts of an Android system image.
constexpr FontCandidate kSystemFontCandidates[] = {
    {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 0},
    {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0},
    {"/system/fonts/NotoSansCJK-Regular.ttc", 0},
    {"/system/fonts/Roboto-Regular.ttf", 0},
};

}  // namespace

FontFaceCache& FontFaceCache::getInstance() {
    static FontFaceCache cache;
    return cache;
}

std::shared_ptr<FontFace> FontFaceCache::getFace(const std::string& fullPath, int faceIndex,
                                                 float pixelSize) {
    // The size is compared as an exact float, so 24 and 24.5 are separate entries.
    auto key = std::make_tuple(fullPath, faceIndex, pixelSize);
    auto found = faces_.find(key);
    if (found != faces_.end()) return found->second;
    std::shared_ptr<FontFace> face;
    if (!fullPath.empty()) face = FontFace::open(fullPath, faceIndex, pixelSize);
    // A failure is not stored in faces_, so a later request tries the file again. reportedFiles_
    // only keeps the message from repeating, by path alone, whatever the face index.
    if (!face) {
        if (reportedFiles_.insert(fullPath).second) {
            log("font \"%s\" (face %d) cannot be opened", fullPath.c_str(), faceIndex);
        }
        return nullptr;
    }
    faces_.emplace(key, face);
    return face;
}

std::shared_ptr<FontFace> FontFaceCache::getSystemFace(float pixelSize) {
    const std::string& path = getSystemFontPath();
    if (path.empty()) return nullptr;
    return getFace(path, systemFontFaceIndex_, pixelSize);
}

void FontFaceCache::setSystemFont(const std::string& path, int faceIndex) {
    systemFontPath_ = path;
    systemFontFaceIndex_ = faceIndex;
    systemFontChosen_ = true;
}

const std::string& FontFaceCache::getSystemFontPath() {
    if (!systemFontChosen_) findDefaultSystemFont();
    return systemFontPath_;
}

int FontFaceCache::getSystemFontFaceIndex() {
    if (!systemFontChosen_) findDefaultSystemFont();
    return systemFontFaceIndex_;
}

// The chosen system font survives this; a file reported before can be logged again.
void FontFaceCache::clear() {
    faces_.clear();
    reportedFiles_.clear();
}

void FontFaceCache::findDefaultSystemFont() {
    // Set before the search so that a fruitless one is not repeated: the path then stays empty and
    // getSystemFace returns null until setSystemFont is called.
    systemFontChosen_ = true;
    for (const FontCandidate& candidate : kSystemFontCandidates) {
        std::error_code error;
        if (std::filesystem::is_regular_file(candidate.path, error)) {
            systemFontPath_ = candidate.path;
            systemFontFaceIndex_ = candidate.faceIndex;
            return;
        }
    }
    log("no system font found: labels without a font file draw nothing");
}

}  // namespace tk
