#include "platform/SystemFontFaces.h"

namespace tk {

// Builds without a font catalogue: a font must be a file on the search paths.
FontLocation findSystemFontFace(const SystemFontFace&) {
    return {};
}

FontLocation findSystemFontFaceFor(char32_t) {
    return {};
}

}  // namespace tk
