#pragma once

#include <string>

namespace tk {

// One face of a font file: the file and, in a collection (.ttc), the face's index.
struct FontLocation {
    std::string path;
    int faceIndex = 0;

    bool found() const { return !path.empty(); }
};

// A face of the fonts installed on the system, named as the font itself names it.
struct SystemFontFace {
    std::string family;  // "Noto Sans CJK KR"
    std::string style;   // "Regular"; empty takes the first face of the family
};

// The installed font file that holds exactly this family and style; not found when the system has
// no such face or no way to look (a similar face is never taken instead). Each platform build links
// one implementation: fontconfig on the desktop, none where there is no font catalogue.
FontLocation findSystemFontFace(const SystemFontFace& face);

// An installed face that has a glyph for the character, the one the system would pick for it; not
// found when none has it or there is no way to look.
FontLocation findSystemFontFaceFor(char32_t character);

}  // namespace tk
