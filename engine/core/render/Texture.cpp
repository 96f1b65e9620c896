#include "render/Texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "base/Log.h"
#include "render/Renderer.h"

namespace tk {

namespace {
int& maxSide() {
    static int side = Image::kMaxSide;
    return side;
}
}  // namespace

void Texture::setMaxSide(int side) {
    maxSide() = side > 0 ? std::min(side, Image::kMaxSide) : Image::kMaxSide;
}

int Texture::getMaxSide() {
    return maxSide();
}

Texture* Texture::createWithFile(const std::string& fullPath) {
    int width = 0, height = 0;
    if (!Image::readSize(fullPath, width, height)) return nullptr;
    if (width > maxSide() || height > maxSide()) {
        warn("image \"%s\" is refused before decoding: %d x %d is more than the renderer holds (%d a side)",
            fullPath.c_str(), width, height, maxSide());
        return nullptr;
    }
    auto* texture = new Texture();
    texture->key_ = fullPath;
    texture->fromFile_ = true;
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

Texture* Texture::createWithImage(Image image, const std::string& key, Remake remake) {
    Texture* texture = createWithImage(std::move(image), key);
    texture->remake_ = std::move(remake);
    return texture;
}

Texture::~Texture() {
    stopDecoding();
    releaseRendererHandle();
}

void Texture::decodeInBackground() {
    if (decoded_ || decodeFailed_ || decoding_ || !fromFile_ || handle_) return;
    decoding_ = std::make_shared<BandedDecode>(key_);
    decoding_->continueInBackground();
}

void Texture::stopDecoding() {
    if (decoding_) decoding_->cancel();
    decoding_.reset();
    bandsToRenderer_ = false;
}

void Texture::failDecoding(const std::string& reason) {
    const bool partlyHandedOn = bandsToRenderer_;
    stopDecoding();
    // A renderer's copy that got only some of the bands goes too.
    if (partlyHandedOn) releaseRendererHandle();
    image_ = Image();
    decoded_ = false;
    decodeFailed_ = true;
    log("image \"%s\" %s", key_.c_str(), reason.c_str());
}

void Texture::refuseDecoding() {
    stopDecoding();
    decodeFailed_ = true;
    image_ = Image();
    decoded_ = false;
    opaque_ = OpaqueRuns();
    opaqueKnown_ = false;
}

bool Texture::isOpaque(int x, int y, int width, int height) {
    if (!opaqueKnown_) {
        if (!decoded_) return false;
        opaque_ = OpaqueRuns(image_);
        opaqueKnown_ = true;
    }
    return opaque_.covers(x, y, width, height);
}

size_t Texture::getBandsWaiting() const {
    return decoding_ ? decoding_->getBandsWaiting() : 0;
}

void Texture::releaseDecodedPixels() {
    if ((!fromFile_ && !remake_) || !decoded_) return;
    image_ = Image();
    decoded_ = false;
}

void Texture::startBands(Renderer* renderer, int width, int height, BandedDecode::Band& first) {
    if (width != width_ || height != height_) {
        log("image \"%s\" decoded as %d x %d, its header said %d x %d", key_.c_str(), width, height, width_,
            height_);
        width_ = width;
        height_ = height;
    }
    bandsToRenderer_ = renderer && renderer->createTexture(*this);
    if (bandsToRenderer_) return;
    // Put together here; a picture that came whole is taken as it is.
    const size_t whole = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    image_ = first.rgba.size() == whole ? Image(width, height, std::move(first.rgba)) : Image(width, height);
}

bool Texture::takeBands(Renderer* renderer, bool wait) {
    for (;;) {
        BandedDecode::Taken taken = decoding_->take(wait);
        const size_t rowBytes = static_cast<size_t>(taken.width) * 4;
        for (BandedDecode::Band& band : taken.bands) {
            if (band.top == 0) startBands(renderer, taken.width, taken.height, band);
            if (bandsToRenderer_) {
                if (!renderer->updateTexture(*this, TexelRect{0, band.top, taken.width, band.rows}, band.rgba.data(),
                                             static_cast<int>(rowBytes))) {
                    // The renderer's copy is gone or cannot be filled: it logged why.
                    stopDecoding();
                    return false;
                }
            } else if (!band.rgba.empty()) {
                std::memcpy(image_.getPixels().data() + static_cast<size_t>(band.top) * rowBytes, band.rgba.data(),
                            static_cast<size_t>(band.rows) * rowBytes);
            }
            decoding_->recycle(std::move(band.rgba));
        }
        if (taken.failed) {
            failDecoding(taken.reason);
            return false;
        }
        if (taken.complete) {
            opaque_ = std::move(taken.opaque);
            opaqueKnown_ = true;
            decoded_ = !bandsToRenderer_;
            decoding_.reset();
            bandsToRenderer_ = false;
            return true;
        }
        if (!wait) {
            decoding_->continueInBackground();
            return false;
        }
    }
}

bool Texture::handPixelsTo(Renderer& renderer, bool wait) {
    if (decoding_) return takeBands(&renderer, wait);
    if (!wait) return false;
    if (!decoded_ && remake_) getImage();
    if (decoded_) {
        if (!renderer.createTexture(*this)) return true;  // the pixels stay here
        const bool filled = renderer.updateTexture(*this, TexelRect{0, 0, width_, height_}, image_.getPixels().data(),
                                                   width_ * 4);
        // The renderer holds them now; a second copy of every atlas would double the game's memory.
        if (filled) releaseDecodedPixels();
        return filled;
    }
    if (decodeFailed_ || !fromFile_) return false;
    decoding_ = std::make_shared<BandedDecode>(key_);
    return takeBands(&renderer, true);
}

const Image* Texture::getImage() {
    if (decoded_) return &image_;
    if (remake_) {
        image_ = remake_();
        decoded_ = !image_.isEmpty();
        return decoded_ ? &image_ : nullptr;
    }
    if (decodeFailed_ || !fromFile_) return nullptr;
    if (bandsToRenderer_) {
        // The decode under way fills a renderer's copy: the whole picture is decoded apart.
        const std::shared_ptr<BandedDecode> own = std::move(decoding_);
        decoding_ = std::make_shared<BandedDecode>(key_);
        bandsToRenderer_ = false;
        const bool whole = takeBands(nullptr, true);
        decoding_ = own;
        bandsToRenderer_ = own != nullptr;
        return whole ? &image_ : nullptr;
    }
    if (!decoding_) decoding_ = std::make_shared<BandedDecode>(key_);
    return takeBands(nullptr, true) ? &image_ : nullptr;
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
    // Bands on their way to the copy have nowhere to go.
    if (bandsToRenderer_) stopDecoding();
    HandleDeleter deleter = std::move(handleDeleter_);
    void* handle = handle_;
    handleDeleter_ = nullptr;
    handle_ = nullptr;
    handleOwner_ = nullptr;
    if (deleter && handle) deleter(handle);
}

}  // namespace tk
