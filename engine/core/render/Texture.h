#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/Ref.h"
#include "base/Types.h"
#include "render/BandedDecode.h"
#include "render/Image.h"
#include "render/OpaqueRuns.h"

namespace tk {

class Renderer;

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
    // The same for pixels that `remake` makes again, the same each time (a label's text): they
    // are let go once a renderer holds its own copy, as a file's are, and made again if asked for.
    using Remake = std::function<Image()>;
    static Texture* createWithImage(Image image, const std::string& key, Remake remake);
    ~Texture() override;

    // The full path of its file, or the key it was made with.
    const std::string& getKey() const { return key_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

    // The pixels, decoded whole on the first call (a decode under way is finished on the calling
    // thread and its bands put together). Null when decoding fails (logged once).
    const Image* getImage();
    bool isDecoded() const { return decoded_; }
    // Starts decoding the pixels of a texture made from a file on a worker thread (WorkerPool), a
    // band of rows at a time (BandedDecode), so that a renderer finds them ready. Nothing for a
    // texture that is decoded, decoding, or held by a renderer already.
    void decodeInBackground();
    bool isDecodingInBackground() const { return decoding_ != nullptr; }
    // Bands of a decode under way wait to be handed on (handPixelsTo takes them without waiting).
    // The decode posts to MainThreadQueue when the first of them is ready, so a sleeping frame
    // loop wakes.
    size_t getBandsWaiting() const;
    // Gives `renderer` the pixels (Renderer::createTexture, updateTexture). Without `wait` only the
    // bands of a decode under way decoded so far, and the decode goes on on a worker; with it all
    // of them, decoding on this thread what no worker is decoding. Pixels already decoded whole (a
    // texture made from an image) go as one band. A renderer that keeps no copy of its own gets
    // nothing: the pixels are put together here instead. A texture made from a file lets its
    // decoded pixels go once the renderer holds them. True once it is all handed on (or decoded,
    // for a renderer without a copy); false while bands are still to come, or when it cannot be
    // decoded (logged once) or the renderer takes no more.
    bool handPixelsTo(Renderer& renderer, bool wait);
    // The bands of a decode under way go to a renderer's copy, which is not whole yet.
    bool isHandingBands() const { return decoding_ != nullptr && bandsToRenderer_; }
    // Whether every texel of the rectangle (in texels, from the top-left) is opaque, so that drawing
    // it hides what lies below. Known from the decoded pixels (a decode in bands notes it as they
    // come) and kept after they are let go; false while they have never been decoded.
    bool isOpaque(int x, int y, int width, int height);
    // Frees the decoded pixels of a texture made from a file (or with a Remake), once a renderer
    // holds its own copy of them; getImage() decodes (or makes) them again if asked for later.
    void releaseDecodedPixels();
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

    // Hands on what `decoding_` has (all of it with `wait`): to the renderer's copy, or, without a
    // renderer or one that keeps none, into image_. True when the decode is complete.
    bool takeBands(Renderer* renderer, bool wait);
    // The first band has come: the picture's size is known.
    void startBands(Renderer* renderer, int width, int height, BandedDecode::Band& first);
    void stopDecoding();
    void failDecoding(const std::string& reason);

    std::string key_;
    bool fromFile_ = false;
    Remake remake_;
    std::shared_ptr<BandedDecode> decoding_;  // shared with the worker thread
    bool bandsToRenderer_ = false;
    OpaqueRuns opaque_;
    bool opaqueKnown_ = false;
    int width_ = 0;
    int height_ = 0;
    bool decoded_ = false;
    bool decodeFailed_ = false;
    Image image_;
    const void* handleOwner_ = nullptr;
    void* handle_ = nullptr;
    HandleDeleter handleDeleter_;
};

}  // namespace tk
