#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

namespace roomkit {

// Threads that share the calls of a batch: the caller takes part, and a batch ends when its last
// call has returned, never waiting for a thread that took no part (on a busy machine a thread may
// not run for a while; the others then do its share).
class BatchPool {
public:
    // `threads` counts the caller; with 1 every call runs on the caller.
    explicit BatchPool(unsigned threads);
    ~BatchPool();
    BatchPool(const BatchPool&) = delete;
    BatchPool& operator=(const BatchPool&) = delete;

    unsigned threads() const { return threads_; }
    // Calls work(thread, i) for every i below count, `chunk` of them at a time on one thread (0 is
    // the caller's); returns when every call has returned.
    void run(size_t count, size_t chunk, const std::function<void(unsigned, size_t)>& work);

private:
    static constexpr uint64_t kClosed = 0xffffffffull;
    void serve(unsigned thread);
    // Takes and runs chunks of batch `generation` until none is left.
    void drain(unsigned thread, uint32_t generation);

    unsigned threads_;
    std::vector<std::thread> pool_;
    // The batch's generation in the high half, the next call to hand out in the low half.
    std::atomic<uint64_t> claim_{0};
    std::atomic<uint32_t> generation_{0};
    std::atomic<size_t> count_{0}, chunk_{1}, finished_{0};
    std::atomic<const std::function<void(unsigned, size_t)>*> work_{nullptr};
    std::atomic<bool> stop_{false};
};

}  // namespace roomkit
