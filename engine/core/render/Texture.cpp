#include "render/Texture.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <utility>

#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "base/WorkerPool.h"

namespace tk {

// A decode on a worker thread: the thread fills in the picture and says it is done.
struct Texture::Decoding {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    Image image;  // empty when it could not be decoded
    OpaqueRuns opaque;
};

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

Texture::~Texture() {
    releaseRendererHandle();
}

void Texture::decodeInBackground() {
    if (decoded_ || decodeFailed_ || decoding_ || !fromFile_) return;
    decoding_ = std::make_shared<Decoding>();
    // The worker has the path and the job, never the texture, which may die first.
    WorkerPool::getInstance().post([job = decoding_, path = key_]() {
        std::string ignored;  // a failure is decoded again on the game's thread, for its log line
        Image image = Image::loadQuietly(path, ignored);
        OpaqueRuns opaque(image);
        {
            const std::lock_guard<std::mutex> lock(job->mutex);
            job->image = std::move(image);
            job->opaque = std::move(opaque);
            job->done = true;
            // Nothing to do there but wake the frame loop (the director hands finished pictures
            // over); posted before the lock goes, so whoever sees the decode done sees the wake-up.
            MainThreadQueue::getInstance().post([] {});
            job->finished.notify_all();
        }
    });
}

void Texture::refuseDecoding() {
    decodeFailed_ = true;
    image_ = Image();
    decoded_ = false;
    opaque_ = OpaqueRuns();
    opaqueKnown_ = false;
}

bool Texture::isBackgroundDecodeFinished() const {
    if (!decoding_) return false;
    const std::lock_guard<std::mutex> lock(decoding_->mutex);
    return decoding_->done;
}

void Texture::releaseDecodedPixels() {
    if (!fromFile_ || !decoded_) return;
    image_ = Image();
    decoded_ = false;
}

const Image* Texture::getImage() {
    if (decoded_) return &image_;
    if (decodeFailed_) return nullptr;
    if (decoding_) {
        // Tasks still queued are run here rather than waited for: without threads nobody else would.
        auto isDone = [this]() {
            const std::lock_guard<std::mutex> lock(decoding_->mutex);
            return decoding_->done;
        };
        while (!isDone() && WorkerPool::getInstance().runQueuedTask()) {
        }
        std::unique_lock<std::mutex> lock(decoding_->mutex);
        decoding_->finished.wait(lock, [this]() { return decoding_->done; });
        image_ = std::move(decoding_->image);
        if (!image_.isEmpty()) {
            opaque_ = std::move(decoding_->opaque);
            opaqueKnown_ = true;
        }
        lock.unlock();
        decoding_.reset();
    }
    // A failed background decode is done again here, for its log line.
    if (image_.isEmpty()) image_ = Image::load(key_);
    if (image_.isEmpty()) {
        decodeFailed_ = true;
        return nullptr;
    }
    if (!opaqueKnown_) {
        opaque_ = OpaqueRuns(image_);
        opaqueKnown_ = true;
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

bool Texture::isOpaque(int x, int y, int width, int height) {
    if (!opaqueKnown_) {
        if (!decoded_) return false;
        opaque_ = OpaqueRuns(image_);
        opaqueKnown_ = true;
    }
    return opaque_.covers(x, y, width, height);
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
