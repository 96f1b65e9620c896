#pragma once

#include <string>

namespace tk {

// Whether a TrueType or OpenType file (or one face of a collection) is whole: every table lies
// inside the file and matches the checksum its directory gives. FreeType reads tables lazily, so a
// cut or damaged file opens and then loses glyphs without a word; this says so up front.
bool checkFontFile(const std::string& path, int faceIndex, std::string& problem);

}  // namespace tk
