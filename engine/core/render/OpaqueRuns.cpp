#include "render/OpaqueRuns.h"

#include <algorithm>
#include <cstring>

#include "render/Image.h"

namespace tk {

namespace {

constexpr int kBlock = 8;

uint8_t alphaAt(const uint8_t* row, int x) {
    return row[x * 4 + 3];
}

// The bits of a texel read as one 32-bit word that hold its alpha, whatever the byte order.
uint32_t alphaBits() {
    const uint8_t bytes[4] = {0, 0, 0, 0xFF};
    uint32_t bits = 0;
    std::memcpy(&bits, bytes, 4);
    return bits;
}

// Whether the kBlock texels from x on are all opaque, or all fully transparent, a block at a time:
// the long stretches of a picture (a wall, the gaps of an atlas) are passed over quickly.
bool blockAllOpaque(const uint8_t* row, int x, uint32_t alpha) {
    uint32_t all = 0xFFFFFFFFu;
    for (int i = 0; i < kBlock; ++i) {
        uint32_t texel;
        std::memcpy(&texel, row + (x + i) * 4, 4);
        all &= texel;
    }
    return (all & alpha) == alpha;
}

bool blockAllTransparent(const uint8_t* row, int x) {
    uint8_t any = 0;
    for (int i = 0; i < kBlock; ++i) any |= alphaAt(row, x + i);
    return any == 0;
}

}  // namespace

OpaqueRuns::OpaqueRuns(const Image& image) : width_(image.getWidth()), height_(image.getHeight()) {
    if (image.isEmpty()) {
        width_ = height_ = 0;
        return;
    }
    rowStarts_.reserve(static_cast<size_t>(height_) + 1);
    const uint8_t* pixels = image.getPixels().data();
    const uint32_t alpha = alphaBits();
    for (int y = 0; y < height_; ++y) {
        rowStarts_.push_back(static_cast<uint32_t>(runs_.size()));
        const uint8_t* row = pixels + static_cast<size_t>(y) * width_ * 4;
        int x = 0;
        while (x < width_) {
            // Not opaque: find where an opaque run begins.
            while (x + kBlock <= width_ && blockAllTransparent(row, x)) x += kBlock;
            while (x < width_ && alphaAt(row, x) != 255) ++x;
            if (x >= width_) break;
            const int begin = x;
            while (x + kBlock <= width_ && blockAllOpaque(row, x, alpha)) x += kBlock;
            while (x < width_ && alphaAt(row, x) == 255) ++x;
            runs_.push_back(static_cast<uint16_t>(begin));
            runs_.push_back(static_cast<uint16_t>(x));
        }
    }
    rowStarts_.push_back(static_cast<uint32_t>(runs_.size()));
}

bool OpaqueRuns::covers(int x, int y, int width, int height) const {
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > width_ || y + height > height_) return false;
    const int right = x + width;
    for (int row = y; row < y + height; ++row) {
        const uint16_t* first = runs_.data() + rowStarts_[row];
        const uint16_t* last = runs_.data() + rowStarts_[row + 1];
        // The run that begins last at or before x: pairs are (begin, end), so search the begins.
        const size_t pairs = static_cast<size_t>(last - first) / 2;
        size_t low = 0, high = pairs;
        while (low < high) {
            const size_t middle = (low + high) / 2;
            if (first[middle * 2] <= x) {
                low = middle + 1;
            } else {
                high = middle;
            }
        }
        if (low == 0 || first[(low - 1) * 2 + 1] < right) return false;
    }
    return true;
}

}  // namespace tk
