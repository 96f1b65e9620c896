#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/PixelBuffer.h"

namespace tk {

// A picture in memory: 8-bit RGBA with straight alpha, rows from the top.
class Image {
public:
    Image() = default;
    // Transparent black.
    Image(int width, int height);
    Image(int width, int height, const std::vector<uint8_t>& rgba);
    Image(int width, int height, PixelBuffer rgba);

    int getWidth() const { return width_; }
    int getHeight() const { return height_; }
    bool isEmpty() const { return width_ <= 0 || height_ <= 0; }
    const PixelBuffer& getPixels() const { return pixels_; }
    PixelBuffer& getPixels() { return pixels_; }

    // The size from the file's header, without decoding it. False (logged) when the file is
    // missing or no PNG or JPEG picture the decoder accepts.
    static bool readSize(const std::string& path, int& width, int& height);
    // Decodes a PNG or JPEG file; an empty image, logged with the reason, when it cannot.
    static Image load(const std::string& path);
    // The same without the log line, for worker threads: the reason goes to `reason`.
    static Image loadQuietly(const std::string& path, std::string& reason);

    // Decodes a PNG or JPEG file's bytes held in memory (`what` names them in the log line); an
    // empty image when they cannot be decoded.
    static Image decode(const std::string& bytes, const std::string& what);
    std::vector<uint8_t> encodePng() const;
    // Writes through a temporary file beside the target, so a reader never sees half a picture.
    bool savePng(const std::string& path) const;

    // Larger pictures are refused.
    static constexpr int kMaxSide = 8192;

private:
    int width_ = 0;
    int height_ = 0;
    PixelBuffer pixels_;
};

}  // namespace tk
