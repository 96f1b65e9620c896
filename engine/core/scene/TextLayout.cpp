#include "scene/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/Log.h"
#include "base/Utf8.h"

namespace tk {

namespace {

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool isCjk(char32_t c) {
    return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
           (c >= 0x2E80 && c <= 0x303F) ||  // CJK radicals, symbols and punctuation
           (c >= 0x3040 && c <= 0x31FF) ||  // kana, bopomofo, Hangul compatibility Jamo
           (c >= 0x3200 && c <= 0x4DBF) ||  // enclosed CJK, extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xA960 && c <= 0xA97F) ||  // Hangul Jamo extended A
           (c >= 0xAC00 && c <= 0xD7FF) ||  // Hangul syllables and Jamo extended B
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||  // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||  // half- and full-width forms
           (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// A line never starts with these...
bool isClosing(char32_t c) {
    switch (c) {
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U':':
        case U';':
        case U')':
        case U']':
        case U'}':
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0x30FB:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF1F:
        case 0xFF01:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:
        case 0x3015:
        case 0x3009:
        case 0x300B:
        case 0x30FC:
        case 0x3005:
        case 0x2026:
            return true;
        default:
            return false;
    }
}

// ...and never ends with these.
bool isOpening(char32_t c) {
    switch (c) {
        case U'(':
        case U'[':
        case U'{':
        case 0x300C:
        case 0x300E:
        case 0xFF08:
        case 0x3010:
        case 0x3014:
        case 0x3008:
        case 0x300A:
            return true;
        default:
            return false;
    }
}

bool mayBreakBetween(char32_t before, char32_t after) {
    if (isSpace(after)) return false;
    if (isSpace(before)) return true;
    if (isClosing(after) || isOpening(before)) return false;
    return isCjk(before) || isCjk(after);
}

}  // namespace

TextLayout::TextLayout(const std::string& utf8, TextStyle style) : style_(std::move(style)) {
    FontFace* font = style_.font.get();
    if (!font) return;
    FontFace* fallback = style_.fallback.get();
    lineHeight_ = style_.lineHeight > 0.f ? style_.lineHeight : font->getLineHeight();

    std::vector<Character> paragraph;
    const std::u32string text = utf8::decode(utf8);
    const uint32_t spaceIndex = font->getGlyphIndex(U' ');
    for (size_t i = 0; !text.empty() && i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            layParagraph(paragraph);
            paragraph.clear();
            continue;
        }
        char32_t c = text[i];
        if (c == U'\t') c = U' ';
        if (c < 0x20 || c == 0x7F) continue;
        FontFace* face = font;
        uint32_t index = c == U' ' ? spaceIndex : font->getGlyphIndex(c);
        if (index == 0 && fallback) {
            const uint32_t fallbackIndex = fallback->getGlyphIndex(c);
            if (fallbackIndex != 0) face = fallback, index = fallbackIndex;
        }
        paragraph.push_back({c, face, index, face->getAdvance(index)});
    }

    float widest = 0.f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    const float textHeight = lineHeight_ * static_cast<float>(lines_.size());
    size_.width = style_.box.width > 0.f ? style_.box.width : std::ceil(widest);
    size_.height = style_.box.height > 0.f ? style_.box.height : std::ceil(textHeight);

    float top = 0.f;
    if (style_.vAlignment == TextVAlignment::CENTER) top = (size_.height - textHeight) / 2.f;
    if (style_.vAlignment == TextVAlignment::BOTTOM) top = size_.height - textHeight;
    const float glyphHeight = font->getAscender() - font->getDescender();
    const float baselineInLine = (lineHeight_ - glyphHeight) / 2.f + font->getAscender();
    for (size_t k = 0; k < lines_.size(); ++k) {
        Line& line = lines_[k];
        line.baseline = top + lineHeight_ * static_cast<float>(k) + baselineInLine;
        if (style_.hAlignment == TextHAlignment::CENTER) line.x = (size_.width - line.width) / 2.f;
        if (style_.hAlignment == TextHAlignment::RIGHT) line.x = size_.width - line.width;
    }
}

void TextLayout::layParagraph(const std::vector<Character>& characters) {
    const float wrap = style_.wrapWidth;
    constexpr float kTolerance = 0.001f;
    size_t lineStart = 0;
    if (characters.empty()) {
        addLine(characters, 0, 0, false);
        return;
    }
    while (lineStart < characters.size()) {
        float pen = 0.f;
        size_t lastBreak = lineStart;
        size_t end = characters.size();
        for (size_t i = lineStart; i < characters.size(); ++i) {
            const Character& c = characters[i];
            float step = c.advance;
            if (i > lineStart) {
                const Character& previous = characters[i - 1];
                if (mayBreakBetween(previous.code, c.code)) lastBreak = i;
                if (previous.face == c.face) step += c.face->getKerning(previous.index, c.index);
            }
            if (wrap > 0.f && i > lineStart && !isSpace(c.code) && pen + step > wrap + kTolerance) {
                end = lastBreak > lineStart ? lastBreak : i;
                break;
            }
            pen += step;
        }
        const bool wrapped = end < characters.size();
        addLine(characters, lineStart, end, wrapped);
        lineStart = end;
        while (lineStart < characters.size() && isSpace(characters[lineStart].code)) ++lineStart;
    }
}

void TextLayout::addLine(const std::vector<Character>& characters, size_t begin, size_t end, bool wrapped) {
    size_t inkEnd = end;
    while (inkEnd > begin && isSpace(characters[inkEnd - 1].code)) --inkEnd;
    if (wrapped) end = inkEnd;
    Line line;
    float pen = 0.f;
    float inkWidth = 0.f;
    for (size_t i = begin; i < end; ++i) {
        const Character& c = characters[i];
        if (i > begin && characters[i - 1].face == c.face) {
            pen += c.face->getKerning(characters[i - 1].index, c.index);
        }
        line.glyphs.push_back({c.face, c.index, pen});
        pen += c.advance;
        if (i < inkEnd) inkWidth = pen;
    }
    // Spaces that end a paragraph count, but do not push it past the wrapping width.
    line.width = pen;
    if (style_.wrapWidth > 0.f) line.width = std::max(inkWidth, std::min(pen, style_.wrapWidth));
    lines_.push_back(std::move(line));
}

Image TextLayout::rasterize() const {
    int width = static_cast<int>(std::ceil(size_.width));
    int height = static_cast<int>(std::ceil(size_.height));
    if (width <= 0 || height <= 0) return Image();
    if (width > kMaxRasterSide || height > kMaxRasterSide) {
        log("text of %d x %d units is cut to %d x %d", width, height, std::min(width, kMaxRasterSide),
            std::min(height, kMaxRasterSide));
        width = std::min(width, kMaxRasterSide);
        height = std::min(height, kMaxRasterSide);
    }
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    FontFace::GlyphBitmap bitmap;
    for (const Line& line : lines_) {
        const int baseline = static_cast<int>(std::lround(line.baseline));
        for (const Glyph& glyph : line.glyphs) {
            if (!glyph.face->renderGlyph(glyph.index, bitmap) || bitmap.pitch < 0) continue;
            const int originX = static_cast<int>(std::lround(line.x + glyph.x)) + bitmap.left;
            const int originY = baseline - bitmap.top;
            for (int row = 0; row < bitmap.rows; ++row) {
                const int y = originY + row;
                if (y < 0 || y >= height) continue;
                const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                uint8_t* target = alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
                for (int column = 0; column < bitmap.width; ++column) {
                    const int x = originX + column;
                    if (x < 0 || x >= width) continue;
                    const uint8_t coverage = bitmap.monochrome
                                                 ? ((source[column >> 3] >> (7 - (column & 7))) & 1 ? 255 : 0)
                                                 : source[column];
                    target[x] = std::max(target[x], coverage);
                }
            }
        }
    }
    Image image(width, height);
    PixelBuffer& pixels = image.getPixels();
    for (size_t i = 0; i < alpha.size(); ++i) {
        pixels[i * 4 + 0] = 255;
        pixels[i * 4 + 1] = 255;
        pixels[i * 4 + 2] = 255;
        pixels[i * 4 + 3] = alpha[i];
    }
    return image;
}

}  // namespace tk
