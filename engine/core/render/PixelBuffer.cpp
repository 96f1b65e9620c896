/*
 * Owns one block of bytes that is released with free(), so a block from a C decoder can be taken
 * over as it is. Copies get a block of their own; moves hand the block on and leave the source
 * null with size 0. allocate() gives null for size 0, hence the size checks before the memory
 * calls.
 */
#include "render/PixelBuffer.h"

#include <cstring>
#include <new>
#include <utility>

namespace tk {

namespace {

uint8_t* allocate(size_t size) {
    if (size == 0) return nullptr;
    auto* block = static_cast<uint8_t*>(std::malloc(size));
    if (!block) throw std::bad_alloc();
    return block;
}

}  // namespace

PixelBuffer::PixelBuffer(size_t size) : data_(allocate(size)), size_(size) {
    if (size_) std::memset(data_, 0, size_);
}

PixelBuffer::PixelBuffer(const std::vector<uint8_t>& bytes) : data_(allocate(bytes.size())), size_(bytes.size()) {
    if (size_) std::memcpy(data_, bytes.data(), size_);
}

PixelBuffer PixelBuffer::adopt(uint8_t* block, size_t size) {
    PixelBuffer buffer;
    buffer.data_ = block;
    buffer.size_ = block ? size : 0;
    return buffer;
}

PixelBuffer::PixelBuffer(const PixelBuffer& other) : data_(allocate(other.size_)), size_(other.size_) {
    if (size_) std::memcpy(data_, other.data_, size_);
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
    // The copy is made before the old block goes, so a failed allocation leaves this buffer
    // unchanged.
    if (this != &other) *this = PixelBuffer(other);
    return *this;
}

PixelBuffer::PixelBuffer(PixelBuffer&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
    // Moving onto itself would free the block and then store the freed pointer again.
    if (this != &other) {
        std::free(data_);
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
    }
    return *this;
}

bool PixelBuffer::operator==(const PixelBuffer& other) const {
    return size_ == other.size_ && (size_ == 0 || std::memcmp(data_, other.data_, size_) == 0);
}

}  // namespace tk
