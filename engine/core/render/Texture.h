#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "base/Types.h"
#include "render/Image.h"
#include "render/OpaqueRuns.h"

namespace tk {

// A picture that nodes draw from. A texture made from a file knows its size from the file's header
// and decodes the pixels only when a renderer first asks for them, so headless runs never decode.
// A texture's pixels never change; whatever draws different pixels makes a new texture.
//
// Texture coordinates of vertices run from (0, 0) at the top-left texel to (1, 1) at the
// bottom-right one, in the order the pixel rows are stored.
class Texture : public Ref {
public:
    // Null (logged) when the file is missing or is no picture, or when its header gives a size
    // larger than the renderer can hold (setMaxSide): such a picture is never decoded.
    static Texture* createWithFile(const std::string& fullPath);
    // The largest side a texture from a file may have; the renderer in use sets it (Image::kMaxSide
    // until then).
    static void setMaxSide(int side);
    static int getMaxSide();
    static Texture* createWithImage(Image image, const std::string& key = "");
    ~Texture() override;

    // The full path of its file, or the key it was made with.
    const std::string& getKey() const { return key_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

    // The pixels, decoded on the first call (or waited for, when a background decode runs; decodes
    // still queued then are run on the calling thread). Null when decoding fails (logged once).
    const Image* getImage();
    bool isDecoded() const { return decoded_; }
    // Starts decoding the pixels of a texture made from a file on a worker thread (WorkerPool), so
    // that getImage() finds them ready. Nothing for a texture that is decoded or decoding.
    void decodeInBackground();
    bool isDecodingInBackground() const { return decoding_ != nullptr; }
    // A background decode is done and its pixels wait to be taken (getImage takes them without
    // waiting). It posts to MainThreadQueue when it ends, so that a sleeping frame loop wakes.
    bool isBackgroundDecodeFinished() const;
    // Frees the decoded pixels of a texture made from a file, once a renderer holds its own copy of
    // them; getImage() decodes them again if they are asked for later.
    void releaseDecodedPixels();
    // Whether every texel of the rectangle (in texels, from the top-left) is opaque, so that drawing
    // it hides what lies below. Known from the decoded pixels and kept after they are let go; false
    // while they have never been decoded.
    bool isOpaque(int x, int y, int width, int height);
    // Makes sure the pixels are never decoded (a picture larger than its atlas says, say): getImage()
    // gives null from now on.
    void refuseDecoding();

    // One slot for a renderer's own copy of the texture (a GPU texture, say). Setting it from
    // another renderer, or releasing it, runs the previous deleter; so does the texture's death.
    using HandleDeleter = std::function<void(void* handle)>;
    void setRendererHandle(const void* renderer, void* handle, HandleDeleter deleter);
    // Null unless `renderer` set the handle.
    void* getRendererHandle(const void* renderer) const;
    void releaseRendererHandle();

private:
    Texture() = default;

    struct Decoding;

    std::string key_;
    bool fromFile_ = false;
    std::shared_ptr<Decoding> decoding_;  // shared with the worker thread
    int width_ = 0;
    int height_ = 0;
    bool decoded_ = false;
    bool decodeFailed_ = false;
    Image image_;
    OpaqueRuns opaque_;
    bool opaqueKnown_ = false;
    const void* handleOwner_ = nullptr;
    void* handle_ = nullptr;
    HandleDeleter handleDeleter_;
};

}  // namespace tk
