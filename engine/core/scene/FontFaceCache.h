#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>

#include "scene/FontFace.h"

namespace tk {

// Shares font faces between labels, keyed by file, face index and pixel size, and knows the
// system font: the font of labels made with a font name instead of a file, and the stand-in for
// font files that are missing and for characters a font has no glyph for.
class FontFaceCache {
public:
    static FontFaceCache& getInstance();

    // Null when the file is missing or no font; that is logged once per file.
    std::shared_ptr<FontFace> getFace(const std::string& fullPath, int faceIndex, float pixelSize);
    // Null only when no system font could be found or opened.
    std::shared_ptr<FontFace> getSystemFace(float pixelSize);

    // The default is the first of the usual font files of the platform that exists (Noto Sans CJK,
    // whose Japanese face is index 0 of its collection, before DejaVu Sans).
    void setSystemFont(const std::string& path, int faceIndex = 0);
    const std::string& getSystemFontPath();
    int getSystemFontFaceIndex();

    // Forgets the shared faces; labels keep the ones they use.
    void clear();

private:
    FontFaceCache() = default;
    void findDefaultSystemFont();

    std::map<std::tuple<std::string, int, float>, std::shared_ptr<FontFace>> faces_;
    std::set<std::string> reportedFiles_;
    std::string systemFontPath_;
    int systemFontFaceIndex_ = 0;
    bool systemFontChosen_ = false;
};

}  // namespace tk
