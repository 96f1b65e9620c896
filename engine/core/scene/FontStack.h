#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/SystemFontFaces.h"
#include "scene/FontFace.h"
#include "scene/TextLayout.h"

namespace tk {

// The faces behind a label: its own font, the Latin face for Latin letters, the further fonts for
// the characters neither has, the system font, and last the finder of system faces (set on the
// desktop). Fonts are named as the content names them ("fonts/Name.ttf"); which file a name stands
// for is FontLocator's business, not the stack's.
class FontStack {
public:
    using FaceFinder = std::function<std::shared_ptr<FontFace>(char32_t character, float pixelSize)>;

    static FontStack& getInstance();

    // "" for none.
    void setLatinFont(const std::string& name) { latinFont_ = name; }
    const std::string& getLatinFont() const { return latinFont_; }
    void setFallbackFonts(std::vector<std::string> names) { fallbackFonts_ = std::move(names); }
    const std::vector<std::string>& getFallbackFonts() const { return fallbackFonts_; }
    void setFaceFinder(FaceFinder finder) { finder_ = std::move(finder); }

    // A style whose faces are the stack at a pixel size, for text in the font at `own` (located
    // already; not found: the system font) and in `language` (a BCP 47 tag, may be empty).
    // Its font is null only when neither that file nor the system font can be opened. SHIPPED
    // leaves the system's faces out: what every machine draws the same.
    enum class Faces { ALL, SHIPPED };
    TextStyle styleFor(const FontLocation& own, float pixelSize, const std::string& language,
                       Faces faces = Faces::ALL) const;

private:
    FontStack() = default;

    std::string latinFont_;
    std::vector<std::string> fallbackFonts_;
    FaceFinder finder_;
};

}  // namespace tk
