/*
 * Generates test pictures from a fixed arithmetic pattern, so the same arguments give the same
 * pixels on each run. The writer builds all rows first, each packed from pattern samples into
 * PNG's bit layout, and then hands them to libpng with a palette or key colour where the kind asks
 * for one. Nothing here keeps the expected pixels: callers compare two decoders on the same file.
 */
#pragma once

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Writes small PNG files of every colour type, depth and interlacing with libpng, so the decoders
// can be compared on kinds the room's own pictures never use.
namespace png_fixtures {

// The name also becomes part of a file name in the tests, so it must be valid in a path and
// unique.
struct Kind {
    const char* name;
    int colourType;  // PNG_COLOR_TYPE_...
    int depth;
    bool transparentColour = false;  // a tRNS chunk: palette alphas, or a grey or RGB key colour
};

inline const std::vector<Kind>& kinds() {
    // Tests pick entries by index, 0 for rgba8 and 3 for grey8, so new kinds belong at the end.
    static const std::vector<Kind> all = {
        {"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8},
        {"rgb8", PNG_COLOR_TYPE_RGB, 8},
        {"rgb8-key", PNG_COLOR_TYPE_RGB, 8, true},
        {"grey8", PNG_COLOR_TYPE_GRAY, 8},
        {"grey-alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8},
        {"grey1", PNG_COLOR_TYPE_GRAY, 1},
        {"grey4-key", PNG_COLOR_TYPE_GRAY, 4, true},
        {"palette8-alpha", PNG_COLOR_TYPE_PALETTE, 8, true},
        {"palette4", PNG_COLOR_TYPE_PALETTE, 4},
        {"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16},
        {"grey16", PNG_COLOR_TYPE_GRAY, 16},
    };
    return all;
}

// A sample of the pattern, `depth` bits wide.
inline unsigned sample(int x, int y, int channel, int depth) {
    // Unsigned arithmetic wraps instead of overflowing, and the mask keeps the result in range for
    // the depth: sample(1, 0, 0, 8) is 45, and with depth 4 it is 13.
    const unsigned value = static_cast<unsigned>(x * 37 + y * 11 + channel * 71 + (x * y) % 29) * 2654435761u;
    return (value >> 7) & ((1u << depth) - 1u);
}

inline int channelsOf(int colourType) {
    switch (colourType) {
        case PNG_COLOR_TYPE_RGB_ALPHA: return 4;
        case PNG_COLOR_TYPE_RGB: return 3;
        case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
        // Grey and palette pictures store one value per pixel.
        default: return 1;
    }
}

inline std::vector<uint8_t> row(const Kind& kind, int width, int y) {
    const int channels = channelsOf(kind.colourType);
    const int bits = width * channels * kind.depth;
    // Rounded up to whole bytes: 37 pixels of 1 bit take 5 bytes. The zero fill matters because
    // small samples are merged in with |=.
    std::vector<uint8_t> bytes(static_cast<size_t>((bits + 7) / 8), 0);
    int bit = 0;
    for (int x = 0; x < width; ++x) {
        for (int c = 0; c < channels; ++c) {
            // A palette picture uses 16 colours.
            const int depth = kind.colourType == PNG_COLOR_TYPE_PALETTE ? std::min(kind.depth, 4) : kind.depth;
            // At 8 bits a palette index could reach 255, but the palette has 16 entries, so 4-bit
            // samples keep it in range.
            const unsigned value = sample(x, y, c, depth);
            if (kind.depth == 16) {
                // PNG stores 16-bit samples high byte first.
                bytes[static_cast<size_t>(bit / 8)] = static_cast<uint8_t>(value >> 8);
                bytes[static_cast<size_t>(bit / 8) + 1] = static_cast<uint8_t>(value & 0xff);
            } else {
                // The leftmost pixel takes the highest bits: at depth 4 the shift is 4 for the
                // first sample in a byte and 0 for the second. At depth 8 it is always 0.
                bytes[static_cast<size_t>(bit / 8)] |=
                    static_cast<uint8_t>(value << (8 - kind.depth - bit % 8));
            }
            bit += kind.depth;
        }
    }
    return bytes;
}

// Writes the picture to `path`; false when libpng refused.
inline bool write(const std::string& path, const Kind& kind, int width, int height, bool interlaced) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < height; ++y) rows.push_back(row(kind, width, y));
    std::vector<png_bytep> pointers;
    for (auto& r : rows) pointers.push_back(r.data());
    png_color palette[16];
    png_byte alphas[16];
    // Alphas run from 0 for entry 0 to 15 * 17 = 255 for entry 15, so a palette with transparency
    // spans the full range.
    for (int i = 0; i < 16; ++i) {
        palette[i] = png_color{static_cast<png_byte>(i * 16), static_cast<png_byte>(255 - i * 9),
                               static_cast<png_byte>(i * i)};
        alphas[i] = static_cast<png_byte>(i * 17);
    }
    png_color_16 key{};
    // The keys are taken from the pattern itself, grey from pixel (1, 0) and RGB from pixel (0,
    // 0), so at least one pixel in the picture matches and must decode as transparent.
    key.gray = static_cast<png_uint_16>(sample(1, 0, 0, kind.depth));
    key.red = static_cast<png_uint_16>(sample(0, 0, 0, kind.depth));
    key.green = static_cast<png_uint_16>(sample(0, 0, 1, kind.depth));
    key.blue = static_cast<png_uint_16>(sample(0, 0, 2, kind.depth));

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool written = false;
    // A libpng error jumps back here with a nonzero result and skips the block. The vectors are
    // built before this point, so the jump passes over no destructors, and written is set last, so
    // it stays false.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), kind.depth,
                     kind.colourType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (kind.colourType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette, 16);
        if (kind.transparentColour) {
            if (kind.colourType == PNG_COLOR_TYPE_PALETTE) {
                png_set_tRNS(png, info, alphas, 16, nullptr);
            } else {
                png_set_tRNS(png, info, nullptr, 0, &key);
            }
        }
        // Palette and transparency must be set by now, as this call writes them ahead of the
        // pixels.
        png_write_info(png, info);
        png_write_image(png, pointers.data());
        png_write_end(png, nullptr);
        written = true;
    }
    // Reached after success and failure alike. A failed write can leave a partial file at the
    // path.
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    std::fclose(file);
    return written;
}

}  // namespace png_fixtures
