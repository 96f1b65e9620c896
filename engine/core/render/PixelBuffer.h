#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace tk {

// The bytes of a picture in one block from malloc, so that a decoder's own buffer becomes the
// picture's without a copy (a 4096 x 4096 atlas is 64 MB; a copy would hold it twice).
class PixelBuffer {
public:
    PixelBuffer() = default;
    // `size` bytes of zero.
    explicit PixelBuffer(size_t size);
    explicit PixelBuffer(const std::vector<uint8_t>& bytes);
    // Takes a block of `size` bytes that malloc gave; it is freed with free().
    static PixelBuffer adopt(uint8_t* block, size_t size);
    ~PixelBuffer() { std::free(data_); }
    PixelBuffer(const PixelBuffer& other);
    PixelBuffer& operator=(const PixelBuffer& other);
    PixelBuffer(PixelBuffer&& other) noexcept;
    PixelBuffer& operator=(PixelBuffer&& other) noexcept;

    uint8_t* data() { return data_; }
    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t& operator[](size_t i) { return data_[i]; }
    const uint8_t& operator[](size_t i) const { return data_[i]; }
    uint8_t* begin() { return data_; }
    uint8_t* end() { return data_ + size_; }
    const uint8_t* begin() const { return data_; }
    const uint8_t* end() const { return data_ + size_; }
    bool operator==(const PixelBuffer& other) const;

private:
    uint8_t* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace tk
