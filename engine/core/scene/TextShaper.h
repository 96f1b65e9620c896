#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "scene/FontFace.h"

namespace tk {

struct TextStyle;

// One paragraph shaped with HarfBuzz: each character gets the first face of the style that can
// draw it (Latin letters the Latin face), runs of one face and one script are shaped together (so
// kerning, marks, ligatures and Hangul composition apply), and the glyphs come back in text order.
class ShapedParagraph {
public:
    struct Glyph {
        FontFace* face;
        uint32_t index;
        uint32_t cluster;  // the first character the glyph draws
        float advance;
        float xOffset;
        float yOffset;  // up from the baseline
    };

    // `faces` keeps the faces the style's finder returned alive.
    ShapedParagraph(std::u32string_view text, const TextStyle& style,
                    std::vector<std::shared_ptr<FontFace>>& faces);

    const std::vector<Glyph>& glyphs() const { return glyphs_; }
    // Whether a cluster (a grapheme, or a ligature's characters) starts at character i; a line
    // never breaks elsewhere.
    bool startsCluster(size_t i) const { return clusterStarts_[i]; }
    // The advance of the cluster that starts at character i; 0 inside a cluster.
    float advanceAt(size_t i) const { return advances_[i]; }
    // Characters no face had a glyph for (drawn as the missing-glyph box), in text order.
    const std::u32string& getMissingCharacters() const { return missing_; }

private:
    std::vector<Glyph> glyphs_;
    std::vector<bool> clusterStarts_;
    std::vector<float> advances_;
    std::u32string missing_;
};

}  // namespace tk
