#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/FontFace.h"

namespace {

// Noto Sans CJK is a CFF face with sub-fonts, whose FreeType sizes are large; DejaVu a TrueType one.
const char* const kFonts[] = {"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
                              "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};

struct Drawn {
    float advance = 0.f;
    int width = 0, rows = 0, left = 0, top = 0;
    std::vector<uint8_t> coverage;
    bool operator==(const Drawn&) const = default;
};

Drawn draw(tk::FontFace& face, char32_t character) {
    Drawn drawn;
    const uint32_t glyph = face.getGlyphIndex(character);
    drawn.advance = face.getAdvance(glyph);
    tk::FontFace::GlyphBitmap bitmap;
    if (!face.renderGlyph(glyph, bitmap)) return drawn;
    drawn.width = bitmap.width;
    drawn.rows = bitmap.rows;
    drawn.left = bitmap.left;
    drawn.top = bitmap.top;
    for (int row = 0; row < bitmap.rows; ++row) {
        const uint8_t* line = bitmap.buffer + row * bitmap.pitch;
        drawn.coverage.insert(drawn.coverage.end(), line, line + bitmap.width);
    }
    return drawn;
}

// A file keeps the FreeType sizes of only the faces it used last: the others make theirs again,
// and measure and draw as they did.
TEST(FontFace, MoreSizesOfAFileThanItKeepsDrawTheSameInAnyOrder) {
    for (const char* path : kFonts) {
        SCOPED_TRACE(path);
        std::vector<std::shared_ptr<tk::FontFace>> faces;
        std::vector<Drawn> first;
        for (int i = 0; i < 14; ++i) {
            faces.push_back(tk::FontFace::open(path, 0, 11.f + 1.5f * static_cast<float>(i)));
            if (!faces.back()) GTEST_SKIP() << "font not installed";
            first.push_back(draw(*faces.back(), U'g'));
            EXPECT_GT(first.back().rows, 0);
        }
        for (int i = 13; i >= 0; --i) EXPECT_EQ(draw(*faces[static_cast<size_t>(i)], U'g'), first[static_cast<size_t>(i)]) << i;
        for (int i = 0; i < 14; i += 3) EXPECT_EQ(draw(*faces[static_cast<size_t>(i)], U'g'), first[static_cast<size_t>(i)]) << i;
        // A face fresh from the file agrees.
        EXPECT_EQ(draw(*tk::FontFace::open(path, 0, 11.f), U'g'), first[0]);
        // Faces going in any order leave the others working.
        faces.erase(faces.begin() + 4, faces.begin() + 9);
        EXPECT_EQ(draw(*faces.back(), U'g'), first.back());
    }
}

}  // namespace
