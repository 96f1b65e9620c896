/*
 * Turns PNG and JPEG files, or their bytes in memory, into 8-bit RGBA pictures and writes pictures
 * back as PNG, with stb doing the coding. loadQuietly() and decode() pass stb's malloc block to a
 * PixelBuffer without a copy, and load() is loadQuietly() with a log line. savePng() encodes in
 * memory first, then writes a temporary file and renames it. Failures to read or write come back
 * as an empty image, an empty vector or false.
 */
#include "render/Image.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

#include "base/Log.h"

// Decoded pictures are adopted by PixelBuffer, which frees them with free().
#define STBI_MALLOC(size) malloc(size)
#define STBI_REALLOC(block, size) realloc(block, size)
#define STBI_FREE(block) free(block)
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb itself refuses a longer side, which is why loadQuietly() and decode() do not check the size.
#define STBI_MAX_DIMENSIONS 8192
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace tk {

// With different limits, readSize() could accept a picture that the decoder refuses, or the other
// way round.
static_assert(Image::kMaxSide == STBI_MAX_DIMENSIONS);

namespace {

constexpr size_t kHeaderBytes = 64 * 1024;
// 268,435,456 bytes, well within int, to which the byte counts are cast for stb.
constexpr uintmax_t kMaxFileBytes = 256u * 1024u * 1024u;

// Reads the whole file, or its first `limit` bytes. Why it cannot goes to `reason`, or to the log
// without one.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes, uintmax_t limit,
              std::string* reason = nullptr) {
    auto fail = [&path, reason](const std::string& why) {
        if (reason) {
            *reason = why;
        } else {
            log("image \"%s\" %s", path.c_str(), why.c_str());
        }
        return false;
    };
    // With an error code, file_size() reports a missing file here instead of throwing.
    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(path, error);
    if (error) return fail("cannot be read: " + error.message());
    if (size > kMaxFileBytes) return fail("is refused: " + std::to_string(size) + " bytes is too large");
    std::ifstream in(path, std::ios::binary);
    // The size check above is for the whole file, even when only its start is wanted. A file
    // shorter than the limit is read whole: 3000 bytes against 65,536 gives 3000.
    bytes.resize(static_cast<size_t>(std::min(size, limit)));
    // A file that has shrunk since its size was taken gives a short read, which fails the stream.
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        return fail("cannot be read");
    }
    return true;
}

}  // namespace

// A negative side counts as 0 for the buffer, so no huge size comes of the cast; isEmpty() is then
// true.
Image::Image(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4) {}

// Copies the bytes; the constructor below checks their number.
Image::Image(int width, int height, const std::vector<uint8_t>& rgba) : Image(width, height, PixelBuffer(rgba)) {}

Image::Image(int width, int height, PixelBuffer rgba) : width_(width), height_(height), pixels_(std::move(rgba)) {
    // Exactly four bytes a texel, so 2 x 3 needs 24. encodePng() hands the pixels to stb by width
    // and height alone and relies on this.
    if (pixels_.size() !=
        static_cast<size_t>(std::max(width, 0)) * static_cast<size_t>(std::max(height, 0)) * 4) {
        log("image of %d x %d given %zu bytes of pixels: left empty", width, height, pixels_.size());
        *this = Image();
    }
}

bool Image::readSize(const std::string& path, int& width, int& height) {
    std::vector<unsigned char> bytes;
    // A PNG's size is in its first chunk; a JPEG's frame header can follow large metadata.
    if (!readFile(path, bytes, kHeaderBytes)) return false;
    int channels = 0;
    // The whole file is read only when its first 64 KiB do not give the size, as with a JPEG that
    // has 100 KB of metadata before its frame header.
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels) &&
        !(readFile(path, bytes, kMaxFileBytes) &&
          stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))) {
        log("image \"%s\" is no picture that can be read: %s", path.c_str(), stbi_failure_reason());
        return false;
    }
    // Both outputs may be written by now, so a caller must not use them after false.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        log("image \"%s\" is refused: %d x %d is larger than %d a side", path.c_str(), width, height,
            kMaxSide);
        return false;
    }
    return true;
}

Image Image::load(const std::string& path) {
    std::string reason;
    Image image = loadQuietly(path, reason);
    if (image.isEmpty()) log("image \"%s\" %s", path.c_str(), reason.c_str());
    return image;
}

Image Image::loadQuietly(const std::string& path, std::string& reason) {
    std::vector<unsigned char> bytes;
    if (!readFile(path, bytes, kMaxFileBytes, &reason)) return Image();
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file has; `channels` receives the
    // file's own number and is not used.
    stbi_uc* decoded =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) {
        reason = std::string("cannot be decoded: ") + stbi_failure_reason();
        return Image();
    }
    // stb's own buffer becomes the picture's (stb allocates with malloc, so free() lets it go).
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return Image(width, height, PixelBuffer::adopt(decoded, count));
}

Image Image::decode(const std::string& bytes, const std::string& what) {
    // The upper limit also keeps the cast to int below in range.
    if (bytes.empty() || bytes.size() > kMaxFileBytes) {
        log("image \"%s\" cannot be decoded: %zu bytes", what.c_str(), bytes.size());
        return Image();
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                             static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!decoded) {
        log("image \"%s\" cannot be decoded: %s", what.c_str(), stbi_failure_reason());
        return Image();
    }
    // stb's own buffer becomes the picture's (stb allocates with malloc, so free() lets it go).
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    return Image(width, height, PixelBuffer::adopt(decoded, count));
}

std::vector<uint8_t> Image::encodePng() const {
    std::vector<uint8_t> out;
    if (isEmpty()) return out;
    // Without captures the lambda converts to the plain function pointer stb takes, so the vector
    // travels as the context.
    auto append = [](void* context, void* data, int size) {
        auto* target = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        target->insert(target->end(), bytes, bytes + size);
    };
    // Rows lie without padding, so the stride is width x 4. On failure the vector is emptied,
    // since savePng() takes an empty one as the sign of it.
    if (!stbi_write_png_to_func(append, &out, width_, height_, 4, pixels_.data(), width_ * 4)) out.clear();
    return out;
}

bool Image::savePng(const std::string& path) const {
    const std::vector<uint8_t> png = encodePng();
    if (png.empty()) {
        log("image \"%s\" not written: nothing to encode", path.c_str());
        return false;
    }
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        // Closed before the check, because a full disk may show only when the last buffered bytes
        // are written. A failed open is caught here too.
        out.close();
        if (!out) {
            log("image \"%s\" not written: the temporary file failed", path.c_str());
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    // Replaces a picture already at the path in one step; until then the old one stays whole.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        log("image \"%s\" not written: %s", path.c_str(), error.message().c_str());
        // Reuses `error`, so the message has to be logged before this.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace tk
