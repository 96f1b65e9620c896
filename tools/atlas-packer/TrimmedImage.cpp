/*
 * Decodes a picture to RGBA and cuts off its fully transparent border, keeping the original size
 * and the offset of the cut. The load function reads and decodes the file, then hands the pixels
 * to trim, which copies the part it keeps. That is why the decoder's buffer can be freed straight
 * afterwards.
 */
#include "TrimmedImage.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "stb_image.h"

namespace atlas {

std::optional<TrimmedImage> TrimmedImage::load(const std::string& path, std::string& error) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // From memory: the engine's copy of stb, which programs that link the engine use, reads no files.
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives no bytes and is turned away here. The size limit protects
    // the cast, since stb takes the length as an int. The final 4 asks for RGBA whatever channels
    // the file has.
    stbi_uc* data = in.bad() || bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)
                        ? nullptr
                        : stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr) {
        error = path + ": " + (stbi_failure_reason() ? stbi_failure_reason() : "unreadable");
        return std::nullopt;
    }
    TrimmedImage image = trim(std::filesystem::path(path).filename().string(), w, h, data);
    stbi_image_free(data);
    return image;
}

TrimmedImage TrimmedImage::trim(std::string name, int width, int height, const uint8_t* rgba) {
    // The bounds start inside out, so the first visible pixel sets all four, and right stays -1 if
    // there is none.
    int left = width;
    int right = -1;
    int top = height;
    int bottom = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            // Only alpha decides: a pixel with alpha 1 is kept, and colour under alpha 0 is
            // ignored.
            if (row[x * 4 + 3] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    TrimmedImage image;
    image.name = std::move(name);
    image.sourceWidth = width;
    image.sourceHeight = height;
    if (right < 0) {
        // Nothing visible: keep one transparent pixel, a frame cannot be empty.
        image.width = 1;
        image.height = 1;
        image.pixels.assign(4, 0);
        return image;
    }
    image.trimX = left;
    image.trimY = top;
    // Both bounds are inclusive, hence the 1: columns 2 to 5 are 4 pixels wide.
    image.width = right - left + 1;
    image.height = bottom - top + 1;
    image.pixels.resize(static_cast<size_t>(image.width) * image.height * 4);
    for (int y = 0; y < image.height; ++y) {
        // In a source 10 wide with top 1 and left 2, the first kept row starts at byte (1 * 10 +
        // 2) * 4 = 48.
        const uint8_t* from = rgba + (static_cast<size_t>(top + y) * width + left) * 4;
        std::copy(from, from + static_cast<size_t>(image.width) * 4,
                  image.pixels.begin() + static_cast<size_t>(y) * image.width * 4);
    }
    return image;
}

}  // namespace atlas
