#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

struct hb_font_t;

namespace tk {

// One face of a font file set to one pixel size. Faces are shared through FontFaceCache; a label
// keeps the faces it laid its text out with, so measuring and drawing always use the same ones.
// Metrics are in pixels, which are design units for labels.
class FontFace {
public:
    struct GlyphBitmap {
        int width = 0;
        int rows = 0;
        int pitch = 0;
        int left = 0;             // from the pen position to the bitmap's left column
        int top = 0;              // from the baseline up to the bitmap's top row
        bool monochrome = false;  // one bit per pixel instead of one byte of coverage
        const uint8_t* buffer = nullptr;
    };

    // Null when the file cannot be opened as a font or has no face of that index.
    static std::shared_ptr<FontFace> open(const std::string& path, int faceIndex, float pixelSize);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& getPath() const { return path_; }
    int getFaceIndex() const { return faceIndex_; }
    float getPixelSize() const { return pixelSize_; }
    float getAscender() const { return ascender_; }
    float getDescender() const { return descender_; }  // negative: below the baseline
    float getLineHeight() const { return lineHeight_; }

    // 0 when the font has no glyph for the character.
    uint32_t getGlyphIndex(char32_t character) const;
    bool hasGlyph(char32_t character) const { return getGlyphIndex(character) != 0; }
    float getAdvance(uint32_t glyphIndex);
    // The face as the shaper sees it, at this pixel size (positions in 1/64 pixel).
    hb_font_t* getShapingFont() const;
    // The coverage of one glyph; the buffer stays valid until the next call on any face of the file.
    bool renderGlyph(uint32_t glyphIndex, GlyphBitmap& out);

    // FreeType's and HarfBuzz's objects (FontFace.cpp).
    struct Impl;

private:
    FontFace(std::string path, int faceIndex, float pixelSize, std::unique_ptr<Impl> impl);

    std::string path_;
    int faceIndex_;
    float pixelSize_;
    float ascender_ = 0.f;
    float descender_ = 0.f;
    float lineHeight_ = 0.f;
    std::unique_ptr<Impl> impl_;
    std::unordered_map<uint32_t, float> advances_;
    mutable std::unordered_map<char32_t, uint32_t> glyphIndices_;
};

}  // namespace tk
