#include "render/Texture.h"

#include <utility>

#include "base/Log.h"

namespace tk {

Texture* Texture::createWithFile(const std::string& fullPath) {
    int width = 0, height = 0;
    if (!Image::readSize(fullPath, width, height)) return nullptr;
    auto* texture = new Texture();
    texture->key_ = fullPath;
    texture->width_ = width;
    texture->height_ = height;
    texture->autorelease();
    return texture;
}

Texture* Texture::createWithImage(Image image, const std::string& key) {
    auto* texture = new Texture();
    texture->key_ = key;
    texture->width_ = image.getWidth();
    texture->height_ = image.getHeight();
    texture->image_ = std::move(image);
    texture->decoded_ = true;
    texture->autorelease();
    return texture;
}

Texture::~Texture() {
    releaseRendererHandle();
}

const Image* Texture::getImage() {
    if (decoded_) return &image_;
    if (decodeFailed_) return nullptr;
    image_ = Image::load(key_);
    if (image_.isEmpty()) {
        decodeFailed_ = true;
        return nullptr;
    }
    if (image_.getWidth() != width_ || image_.getHeight() != height_) {
        log("image \"%s\" decoded as %d x %d, its header said %d x %d", key_.c_str(), image_.getWidth(),
            image_.getHeight(), width_, height_);
        width_ = image_.getWidth();
        height_ = image_.getHeight();
    }
    decoded_ = true;
    return &image_;
}

void Texture::setRendererHandle(const void* renderer, void* handle, HandleDeleter deleter) {
    releaseRendererHandle();
    handleOwner_ = renderer;
    handle_ = handle;
    handleDeleter_ = std::move(deleter);
}

void* Texture::getRendererHandle(const void* renderer) const {
    return renderer == handleOwner_ ? handle_ : nullptr;
}

void Texture::releaseRendererHandle() {
    HandleDeleter deleter = std::move(handleDeleter_);
    void* handle = handle_;
    handleDeleter_ = nullptr;
    handle_ = nullptr;
    handleOwner_ = nullptr;
    if (deleter && handle) deleter(handle);
}

}  // namespace tk
