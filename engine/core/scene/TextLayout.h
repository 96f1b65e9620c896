#pragma once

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
    // Draws the characters `font` has no glyph for; may be null.
    std::shared_ptr<FontFace> fallback;
    // Lines longer than this break; 0: lines break only at "\n".
    float wrapWidth = 0.f;
    // A width or height of 0 takes the text's own; otherwise the text is aligned inside the box.
    Size box;
    TextHAlignment hAlignment = TextHAlignment::LEFT;
    TextVAlignment vAlignment = TextVAlignment::TOP;
    // 0: the font's own line spacing.
    float lineHeight = 0.f;
};

// Lays UTF-8 text out in lines. Latin text wraps at spaces, CJK text between any two characters
// (except before closing punctuation and after opening brackets), a word longer than a whole line
// at the character that no longer fits, and "\n" always starts a new line. The spaces at a
// wrapping point take no room.
class TextLayout {
public:
    struct Glyph {
        FontFace* face;
        uint32_t index;
        float x;  // pen position from the start of the line
    };
    struct Line {
        float x = 0.f;         // left end of the line in the box
        float baseline = 0.f;  // from the top of the box down
        float width = 0.f;
        std::vector<Glyph> glyphs;
    };

    TextLayout() = default;
    TextLayout(const std::string& utf8, TextStyle style);

    // The box (when set) or the text's extent, rounded up to whole units.
    const Size& getSize() const { return size_; }
    const std::vector<Line>& getLines() const { return lines_; }
    size_t getLineCount() const { return lines_.size(); }
    float getLineHeight() const { return lineHeight_; }

    // White pixels whose alpha is the glyph coverage, rows from the top, one pixel per unit of
    // getSize() (rounded up). Text outside the box is cut off.
    Image rasterize() const;

    // Longest side of a rasterised text; larger boxes are cut to it.
    static constexpr int kMaxRasterSide = 4096;

private:
    struct Character {
        char32_t code;
        FontFace* face;
        uint32_t index;
        float advance;
    };
    void layParagraph(const std::vector<Character>& characters);
    void addLine(const std::vector<Character>& characters, size_t begin, size_t end, bool wrapped);

    TextStyle style_;
    Size size_;
    float lineHeight_ = 0.f;
    std::vector<Line> lines_;
};

}  // namespace tk
