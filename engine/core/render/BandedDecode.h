#pragma once

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "render/OpaqueRuns.h"
#include "render/PixelBuffer.h"
#include "render/PngRowReader.h"

namespace tk {

// A picture file decoded a band of rows at a time. A worker thread decodes bands ahead of the game's
// thread, at most kMaxBandsWaiting of them, and stops there; the game's thread takes them and hands
// them on (into a renderer's texture), so the whole decoded picture never exists beside the place it
// goes to. A PNG that cannot be read row by row (an interlaced one) and a JPEG are decoded whole and
// come as one band. Shared by the texture and the worker's task; it touches no engine object, so
// the texture may die while a band is being decoded.
class BandedDecode : public std::enable_shared_from_this<BandedDecode> {
public:
    static constexpr int kBandRows = 32;
    static constexpr size_t kMaxBandsWaiting = 4;

    struct Band {
        int top = 0;
        int rows = 0;
        PixelBuffer rgba;  // at least rows x width x 4 bytes, rows from `top` down
    };
    struct Taken {
        std::vector<Band> bands;  // from the top, each once
        int width = 0;            // the picture's, known with its first band
        int height = 0;
        bool complete = false;  // the last band has been taken
        OpaqueRuns opaque;      // where the picture is opaque, with the last band
        bool failed = false;    // nothing more comes; `reason` says why
        std::string reason;
    };

    explicit BandedDecode(std::string path, int bandRows = kBandRows);

    // Asks a worker to decode ahead, unless one is asked already or there is nothing to do for one.
    // Without threads nothing: whoever takes the bands decodes them.
    void continueInBackground();
    // The bands decoded so far. With `wait`, at least one band or the end: the calling thread
    // decodes the next band itself while no worker is decoding one.
    Taken take(bool wait);
    // A band's pixels back, once handed on, to be filled with a later band.
    void recycle(PixelBuffer rgba);
    // Nothing more is decoded; bands waiting are dropped.
    void cancel();
    size_t getBandsWaiting() const;

private:
    // The worker's task.
    void decodeAhead();
    // Decodes the next band on this thread, letting `lock` go meanwhile. Only while no other does.
    void decodeOneBand(std::unique_lock<std::mutex>& lock);
    // Without the lock, by the one thread that decodes now.
    bool readBand(Band& band, std::string& reason);

    const std::string path_;
    const int bandRows_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Band> waiting_;
    std::vector<PixelBuffer> spare_;
    bool askedWorker_ = false;  // a worker task is queued or running
    bool decoding_ = false;     // some thread is decoding a band
    bool ended_ = false;        // the last band is decoded
    bool failed_ = false;
    bool cancelled_ = false;
    std::string reason_;
    int width_ = 0;
    int height_ = 0;

    // Used only by the thread that decodes a band.
    PngRowReader reader_;
    bool opened_ = false;
    int pictureWidth_ = 0;
    int pictureHeight_ = 0;
    int nextRow_ = 0;
    OpaqueRuns opaque_;
};

}  // namespace tk
