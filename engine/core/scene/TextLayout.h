#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"
#include "render/Image.h"
#include "scene/FontFace.h"

namespace tk {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

struct TextStyle {
    std::shared_ptr<FontFace> font;
    // Draws Latin letters, and the digits, spaces and punctuation among them; may be null.
    std::shared_ptr<FontFace> latin;
    // Tried in order for the characters `font` has no glyph for.
    std::vector<std::shared_ptr<FontFace>> fallbacks;
    // Asked last for a face with a glyph for a character (the system's fonts); may be empty.
    std::function<std::shared_ptr<FontFace>(char32_t character, float pixelSize)> findFace;
    // The text's language as a BCP 47 tag ("ja", "zh-Hans", "ko"): picks the faces' regional glyph
    // forms. Empty: none.
    std::string language;
    // Lines longer than this break; 0: lines break only at "\n".
    float wrapWidth = 0.f;
    // A width or height of 0 takes the text's own; otherwise the text is aligned inside the box.
    Size box;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    // 0: the font's own line spacing.
    float lineHeight = 0.f;
};

// Lays UTF-8 text out in lines, shaped (see ShapedParagraph). Lines wrap where findLineBreaks
// allows, a word longer than a whole line at the last grapheme that fits, and "\n" always starts a
// new line. The spaces at a wrapping point take no room.
class TextLayout {
public:
    struct Glyph {
        FontFace* face;
        uint32_t index;
        float x;  // pen position from the start of the line
        float y;  // up from the baseline
    };
    struct Line {
        float x = 0.f;         // left end of the line in the box
        float baseline = 0.f;  // from the top of the box down
        float width = 0.f;
        std::vector<Glyph> glyphs;
        std::u32string text;   // the line's characters, with the spaces at a wrap (which take no room)
        bool wrapped = false;  // ends where the text was wrapped, not at "\n" or its end
    };

    TextLayout() = default;
    TextLayout(const std::string& utf8, TextStyle style);

    // The box (when set) or the text's extent, rounded up to whole units.
    const Size& getSize() const { return size_; }
    const std::vector<Line>& getLines() const { return lines_; }
    size_t getLineCount() const { return lines_.size(); }
    float getLineHeight() const { return lineHeight_; }
    // Characters that no face of the style has a glyph for, in text order.
    const std::u32string& getMissingCharacters() const { return missing_; }

    // The drawn text: white pixels whose alpha is the glyph coverage, rows from the top, one pixel
    // per unit. It covers the box (getSize(), rounded up) and the ink that hangs out of it: a face
    // other than the label's may reach lower or higher than the label's own line (the Latin face's
    // descenders under the rounded face's line), and a glyph may overhang a line's end. `left` and
    // `top` are where the picture's top-left corner lies from the box's (0 or less). Lines that lie
    // wholly outside a set box are left out.
    struct Raster {
        Image image;
        int left = 0;
        int top = 0;
    };
    Raster rasterize() const;

    // Longest side of a rasterised text; larger pictures are cut to it.
    static constexpr int kMaxRasterSide = 4096;

private:
    void layParagraph(const std::u32string& text);

    TextStyle style_;
    Size size_;
    float lineHeight_ = 0.f;
    float baselineInLine_ = 0.f;  // from the top of each line
    std::u32string missing_;
    std::vector<Line> lines_;
    std::vector<std::shared_ptr<FontFace>> foundFaces_;
};

}  // namespace tk
