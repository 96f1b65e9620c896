/*
 * Decodes a picture file band by band, on a pool worker running ahead or on the thread that waits
 * in take(). Both go through decodeOneBand(), which claims the work with decoding_, lets the mutex
 * go for the slow reading in readBand() and takes it again to publish the band in waiting_. Pixel
 * buffers go out with take(), may come back through recycle() into spare_ and are filled again.
 * Once ended_, failed_ or cancelled_ is set, no further band is started.
 */
#include "render/BandedDecode.h"

#include <algorithm>
#include <utility>

#include "base/MainThreadQueue.h"
#include "base/Threads.h"
#include "base/WorkerPool.h"
#include "render/Image.h"

namespace tk {

// At least one row a band: with none, nextRow_ would not move on and the picture would not end.
BandedDecode::BandedDecode(std::string path, int bandRows)
    : path_(std::move(path)), bandRows_(std::max(bandRows, 1)) {}

void BandedDecode::continueInBackground() {
    if (!kThreadsAvailable) return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (askedWorker_ || ended_ || failed_ || cancelled_ || waiting_.size() >= kMaxBandsWaiting) return;
        askedWorker_ = true;
    }
    // The task holds its own shared pointer, so the object lives until the task returns, even if
    // the texture lets go first.
    WorkerPool::getInstance().post([self = shared_from_this()]() { self->decodeAhead(); });
}

void BandedDecode::decodeAhead() {
    std::unique_lock<std::mutex> lock(mutex_);
    // Checked afresh for each band, as the lock was free during the last one. If a waiting take()
    // is decoding, the worker leaves instead of waiting for it.
    while (!cancelled_ && !ended_ && !failed_ && !decoding_ && waiting_.size() < kMaxBandsWaiting) {
        const bool noneWaited = waiting_.empty();
        decodeOneBand(lock);
        // Wakes a frame loop that sleeps; posted before the lock goes, so whoever sees the band
        // sees the wake-up too.
        if (noneWaited && (!waiting_.empty() || failed_)) MainThreadQueue::getInstance().post([] {});
    }
    // Cleared under the same lock as the loop's last check, so a later continueInBackground() can
    // post a new task.
    askedWorker_ = false;
}

void BandedDecode::decodeOneBand(std::unique_lock<std::mutex>& lock) {
    // Set before the lock goes: it alone keeps a second thread out of readBand(), whose fields the
    // mutex does not guard.
    decoding_ = true;
    Band band;
    if (!spare_.empty()) {
        band.rgba = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    std::string reason;
    const bool read = readBand(band, reason);
    lock.lock();
    decoding_ = false;
    // A cancel() during the read wins: the band is dropped.
    if (!cancelled_) {
        if (!read) {
            failed_ = true;
            reason_ = std::move(reason);
        } else {
            width_ = pictureWidth_;
            height_ = pictureHeight_;
            waiting_.push_back(std::move(band));
            // With 100 rows and bands of 32, nextRow_ goes 32, 64, 96, 100: the fourth band has 4
            // rows and ends the picture.
            ended_ = nextRow_ >= pictureHeight_;
            if (ended_) spare_.clear();
        }
    }
    changed_.notify_all();
}

bool BandedDecode::readBand(Band& band, std::string& reason) {
    if (!opened_) {
        opened_ = true;
        switch (reader_.open(path_, reason)) {
            case PngRowReader::Opened::Rows:
                pictureWidth_ = reader_.getWidth();
                pictureHeight_ = reader_.getHeight();
                opaque_ = OpaqueRuns(pictureWidth_, pictureHeight_);
                break;
            case PngRowReader::Opened::Interlaced:
            case PngRowReader::Opened::NotPng: {
                // Decoded whole, as one band.
                Image whole = Image::loadQuietly(path_, reason);
                if (whole.isEmpty()) return false;
                pictureWidth_ = whole.getWidth();
                // nextRow_ at the full height makes decodeOneBand() set ended_ after this single
                // band.
                pictureHeight_ = nextRow_ = band.rows = whole.getHeight();
                band.top = 0;
                band.rgba = std::move(whole.getPixels());
                opaque_ = OpaqueRuns(pictureWidth_, pictureHeight_);
                opaque_.addRows(band.rgba.data(), band.rows);
                return true;
            }
            case PngRowReader::Opened::Failed:
                return false;
        }
    }
    const int rows = std::min(bandRows_, pictureHeight_ - nextRow_);
    // Sized for a full band even when the last is shorter, so recycled buffers fit: 32 rows of
    // 1000 texels take 128,000 bytes.
    const size_t bytes = static_cast<size_t>(bandRows_) * static_cast<size_t>(pictureWidth_) * 4;
    if (band.rgba.size() != bytes) band.rgba = PixelBuffer(bytes);
    if (!reader_.readRows(band.rgba.data(), rows, reason)) return false;
    band.top = nextRow_;
    band.rows = rows;
    nextRow_ += rows;
    opaque_.addRows(band.rgba.data(), rows);
    return true;
}

BandedDecode::Taken BandedDecode::take(bool wait) {
    std::unique_lock<std::mutex> lock(mutex_);
    while (wait && waiting_.empty() && !ended_ && !failed_ && !cancelled_) {
        if (decoding_) {
            changed_.wait(lock);
        } else {
            decodeOneBand(lock);
        }
    }
    Taken taken;
    taken.bands = std::move(waiting_);
    waiting_.clear();
    taken.width = width_;
    taken.height = height_;
    taken.complete = ended_;
    // No thread decodes once the last band is in: what it noted can be handed on.
    if (ended_ && !decoding_) taken.opaque = std::move(opaque_);
    // A cancelled decode is reported as failed, so a caller that waits for the end gets one.
    taken.failed = failed_ || cancelled_;
    taken.reason = cancelled_ ? "was not decoded: the decode was cancelled" : reason_;
    return taken;
}

void BandedDecode::recycle(PixelBuffer rgba) {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!ended_ && !failed_ && !cancelled_ && spare_.size() < kMaxBandsWaiting) spare_.push_back(std::move(rgba));
}

void BandedDecode::cancel() {
    const std::lock_guard<std::mutex> lock(mutex_);
    // A band being read is not interrupted; decodeOneBand() sees the flag afterwards.
    cancelled_ = true;
    waiting_.clear();
    spare_.clear();
    changed_.notify_all();
}

size_t BandedDecode::getBandsWaiting() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return waiting_.size();
}

}  // namespace tk
