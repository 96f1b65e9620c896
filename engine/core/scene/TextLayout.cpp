/*
 * Breaks text into lines, places the glyphs in a box and renders them as a white picture whose
 * alpha is the glyph coverage. The constructor splits the text at line feeds and has layParagraph
 * append the lines of one paragraph at a time. Box size, baselines and alignment follow only then,
 * since they depend on the widest line and the number of lines. rasterize reads the finished
 * layout without changing it. Lines are measured downwards from the top of the box, while a
 * glyph's own y offset counts upwards.
 */
#include "scene/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "base/Log.h"
#include "base/Utf8.h"
#include "scene/LineBreaker.h"
#include "scene/TextShaper.h"

namespace tk {

namespace {

bool isSpace(char32_t c) {
    // Besides the plain space this takes the ideographic one. A no-break space is not among them,
    // so a wrap does not swallow it.
    return c == U' ' || c == 0x3000;
}

}  // namespace

TextLayout::TextLayout(const std::string& utf8, TextStyle style) : style_(std::move(style)) {
    FontFace* font = style_.font.get();
    if (!font) return;
    lineHeight_ = style_.lineHeight > 0.f ? style_.lineHeight : font->getLineHeight();

    std::u32string paragraph;
    const std::u32string text = utf8::decode(utf8);
    // The loop runs one step past the end to lay the last paragraph. So "a" followed by a line
    // feed gives two paragraphs, the second empty, while empty text gives none.
    for (size_t i = 0; !text.empty() && i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            layParagraph(paragraph);
            paragraph.clear();
            continue;
        }
        char32_t c = text[i];
        if (c == U'\t') c = U' ';
        // Tabs must have become spaces before this drops the control characters. Carriage returns
        // go too, so both common line endings give the same lines.
        if (c < 0x20 || c == 0x7F) continue;
        paragraph.push_back(c);
    }

    float widest = 0.f;
    for (const Line& line : lines_) widest = std::max(widest, line.width);
    const float textHeight = lineHeight_ * static_cast<float>(lines_.size());
    size_.width = style_.box.width > 0.f ? style_.box.width : std::ceil(widest);
    size_.height = style_.box.height > 0.f ? style_.box.height : std::ceil(textHeight);

    float top = 0.f;
    // Text taller than its box gets a negative top when centred: 60 in a box of 40 starts at -10
    // and sticks out equally at both ends.
    if (style_.vAlignment == TextVAlignment::CENTER) top = (size_.height - textHeight) / 2.f;
    if (style_.vAlignment == TextVAlignment::BOTTOM) top = size_.height - textHeight;
    const float glyphHeight = font->getAscender() - font->getDescender();
    // Spare line height is split evenly above and below the glyphs. With a line height of 30, an
    // ascender of 18 and a descender of -6, the baseline lies (30 - 24) / 2 + 18 = 21 below the
    // line's top.
    baselineInLine_ = (lineHeight_ - glyphHeight) / 2.f + font->getAscender();
    for (size_t k = 0; k < lines_.size(); ++k) {
        Line& line = lines_[k];
        line.baseline = top + lineHeight_ * static_cast<float>(k) + baselineInLine_;
        if (style_.hAlignment == TextHAlignment::CENTER) line.x = (size_.width - line.width) / 2.f;
        if (style_.hAlignment == TextHAlignment::RIGHT) line.x = size_.width - line.width;
    }
}

void TextLayout::layParagraph(const std::u32string& text) {
    const ShapedParagraph shaped(text, style_, foundFaces_);
    missing_ += shaped.getMissingCharacters();
    const std::vector<LineBreak> breaks = findLineBreaks(text);
    const std::vector<ShapedParagraph::Glyph>& glyphs = shaped.glyphs();
    const float wrap = style_.wrapWidth;
    constexpr float kTolerance = 0.001f;
    // Runs on from line to line and is not reset, which relies on the glyphs coming in rising
    // cluster order.
    size_t nextGlyph = 0;
    size_t lineStart = 0;
    // The body runs at least once, so an empty paragraph still takes up a line.
    do {
        // The line ends at the last break opportunity that still fits, or, when a single word is
        // longer than the line, at the last grapheme that does.
        size_t end = text.size();
        float pen = 0.f;
        for (size_t i = lineStart; i < text.size(); ++i) {
            // The break at lineStart itself is the one that began this line. Obeying it again
            // would give an empty line and an endless loop.
            if (i > lineStart && breaks[i] == LineBreak::MANDATORY) {
                end = i;
                break;
            }
            const float advance = shaped.advanceAt(i);
            // Spaces may hang over the edge, and the first cluster is taken even if too wide, so
            // the line always advances. With a wrap of 50 and 10 per character, "aaaa bbb"
            // overflows at the first b and breaks there, and "aaaaaa" is cut after five letters.
            if (wrap > 0.f && i > lineStart && shaped.startsCluster(i) && !isSpace(text[i]) &&
                pen + advance > wrap + kTolerance) {
                end = i;
                // The search starts at the overflowing character itself, since a break directly
                // before it still fits.
                for (size_t k = i; k > lineStart; --k) {
                    if (breaks[k] == LineBreak::ALLOWED && shaped.startsCluster(k)) {
                        end = k;
                        break;
                    }
                }
                break;
            }
            pen += advance;
        }
        // False at a mandatory break and at the end of the paragraph, where trailing spaces are
        // kept and drawn.
        const bool wrapped = end < text.size() && breaks[end] != LineBreak::MANDATORY;
        size_t inkEnd = end;
        while (inkEnd > lineStart && isSpace(text[inkEnd - 1])) --inkEnd;
        const size_t drawnEnd = wrapped ? inkEnd : end;

        Line line;
        line.wrapped = wrapped;
        float x = 0.f;
        float inkWidth = 0.f;
        for (; nextGlyph < glyphs.size() && glyphs[nextGlyph].cluster < end; ++nextGlyph) {
            const ShapedParagraph::Glyph& g = glyphs[nextGlyph];
            if (g.cluster < lineStart || g.cluster >= drawnEnd) continue;  // spaces a wrap took
            line.glyphs.push_back({g.face, g.index, x + g.xOffset, g.yOffset});
            x += g.advance;
            if (g.cluster < inkEnd) inkWidth = x;
        }
        // Spaces that end a paragraph count, but do not push it past the wrapping width.
        line.width = x;
        // With a wrap of 50, ink up to 45 and spaces up to 70 give a width of 50. Ink that is
        // itself wider than the wrap keeps its full width.
        if (wrap > 0.f) line.width = std::max(inkWidth, std::min(x, wrap));
        const size_t begin = lineStart;
        lineStart = end;
        if (wrapped) {
            while (lineStart < text.size() && isSpace(text[lineStart])) ++lineStart;
        }
        // Includes the spaces the wrap skipped, so the texts of a paragraph's lines joined
        // together give back the paragraph.
        line.text = text.substr(begin, lineStart - begin);
        lines_.push_back(std::move(line));
    } while (lineStart < text.size());
}

TextLayout::Raster TextLayout::rasterize() const {
    const int boxWidth = static_cast<int>(std::ceil(size_.width));
    const int boxHeight = static_cast<int>(std::ceil(size_.height));
    if (boxWidth <= 0 || boxHeight <= 0) return Raster();

    // Each glyph is rendered once and kept: the picture's edges are known when all are placed.
    struct Placed {
        int x, y, width, rows;  // the bitmap's top-left corner from the box's
        size_t offset;          // of its rows in `coverage`
    };
    std::vector<Placed> placed;
    std::vector<uint8_t> coverage;
    // The edges start at the box and only move outwards, so glyphs that stick out are kept and
    // left and top are never positive.
    int left = 0, top = 0, right = boxWidth, bottom = boxHeight;
    FontFace::GlyphBitmap bitmap;
    for (const Line& line : lines_) {
        const float lineTop = line.baseline - baselineInLine_;
        // Skips lines wholly outside the box; one that is partly inside is drawn whole. In a box
        // 40 high, a line starting at 39 is kept and one at 40 is not.
        if (lineTop >= static_cast<float>(boxHeight) || lineTop + lineHeight_ <= 0.f) continue;
        // Rounded once per line, so that its glyphs share one pixel row as baseline.
        const int baseline = static_cast<int>(std::lround(line.baseline));
        for (const Glyph& glyph : line.glyphs) {
            if (!glyph.face->renderGlyph(glyph.index, bitmap) || bitmap.pitch < 0) continue;
            if (bitmap.width <= 0 || bitmap.rows <= 0) continue;
            // With a baseline of 20, no glyph offset and a bitmap top of 15, the bitmap's first
            // row is row 5 of the box.
            const Placed p{static_cast<int>(std::lround(line.x + glyph.x)) + bitmap.left,
                           baseline - static_cast<int>(std::lround(glyph.y)) - bitmap.top, bitmap.width,
                           bitmap.rows, coverage.size()};
            const size_t rowBytes = static_cast<size_t>(bitmap.width);
            // Growing may move the buffer, so Placed stores an offset and `target` is worked out
            // after this.
            coverage.resize(p.offset + rowBytes * static_cast<size_t>(bitmap.rows));
            for (int row = 0; row < bitmap.rows; ++row) {
                // Source rows are `pitch` bytes apart, which may be more than the width; the copy
                // packs them tightly.
                const uint8_t* source = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
                uint8_t* target = coverage.data() + p.offset + rowBytes * static_cast<size_t>(row);
                if (!bitmap.monochrome) {
                    std::memcpy(target, source, rowBytes);
                    continue;
                }
                for (int column = 0; column < bitmap.width; ++column) {
                    // One bit per pixel, highest bit first: column 10 is bit 5 of byte 1.
                    target[column] = (source[column >> 3] >> (7 - (column & 7))) & 1 ? 255 : 0;
                }
            }
            placed.push_back(p);
            left = std::min(left, p.x);
            top = std::min(top, p.y);
            right = std::max(right, p.x + p.width);
            bottom = std::max(bottom, p.y + p.rows);
        }
    }

    int width = right - left;
    int height = bottom - top;
    // The cut falls on the right and bottom sides, because left and top stay as they are.
    if (width > kMaxRasterSide || height > kMaxRasterSide) {
        log("text of %d x %d units is cut to %d x %d", width, height, std::min(width, kMaxRasterSide),
            std::min(height, kMaxRasterSide));
        width = std::min(width, kMaxRasterSide);
        height = std::min(height, kMaxRasterSide);
    }
    std::vector<uint8_t> alpha(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    for (const Placed& p : placed) {
        for (int row = 0; row < p.rows; ++row) {
            const int y = p.y - top + row;
            // Reached only when the picture was cut. Rows and columns cannot be negative, as top
            // and left are the smallest positions found.
            if (y >= height) break;
            const uint8_t* source = coverage.data() + p.offset + static_cast<size_t>(row) * static_cast<size_t>(p.width);
            uint8_t* target = alpha.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
            for (int column = 0; column < p.width; ++column) {
                const int x = p.x - left + column;
                if (x >= width) break;
                // Where glyphs overlap the stronger coverage wins: 200 over 100 stays 200, whereas
                // a sum could overflow the byte.
                target[x] = std::max(target[x], source[column]);
            }
        }
    }
    Raster raster{Image(width, height), left, top};
    PixelBuffer& pixels = raster.image.getPixels();
    // Pixels without a glyph are white as well, with an alpha of 0; the shapes are in the alpha
    // alone.
    for (size_t i = 0; i < alpha.size(); ++i) {
        pixels[i * 4 + 0] = 255;
        pixels[i * 4 + 1] = 255;
        pixels[i * 4 + 2] = 255;
        pixels[i * 4 + 3] = alpha[i];
    }
    return raster;
}

}  // namespace tk
