/*
 * Spreads the calls of a batch over threads that are started at the first batch needing them and
 * then reused. The run method publishes a batch and raises the generation to wake the threads;
 * they and the caller then claim chunks in drain until none is left. Calls of run must not
 * overlap, since all batches share one set of fields.
 */
#include "BatchPool.h"

#include <algorithm>

namespace roomkit {

BatchPool::BatchPool(unsigned threads) : threads_(std::max(1u, threads)) {}

BatchPool::~BatchPool() {
    if (pool_.empty()) return;
    // Set before the generation rises, so that a woken thread sees it and leaves its loop.
    stop_.store(true);
    generation_.fetch_add(1, std::memory_order_release);
    generation_.notify_all();
    for (std::thread& t : pool_) t.join();
}

void BatchPool::run(size_t count, size_t chunk, const std::function<void(unsigned, size_t)>& work) {
    if (count == 0) return;
    if (threads_ == 1 || count <= chunk) {
        for (size_t i = 0; i < count; ++i) work(0, i);
        return;
    }
    if (pool_.empty()) {
        for (unsigned t = 1; t < threads_; ++t) pool_.emplace_back([this, t] { serve(t); });
    }
    const uint32_t generation = generation_.load() + 1;
    // Closed first, so that a thread still looking at the last batch cannot take a call of this one.
    claim_.store(uint64_t{generation} << 32 | kClosed, std::memory_order_release);
    count_.store(count, std::memory_order_relaxed);
    chunk_.store(chunk, std::memory_order_relaxed);
    work_.store(&work, std::memory_order_relaxed);
    finished_.store(0, std::memory_order_relaxed);
    claim_.store(uint64_t{generation} << 32, std::memory_order_release);
    generation_.store(generation, std::memory_order_release);
    generation_.notify_all();
    // The caller works as thread 0, then waits below for chunks that other threads have claimed
    // but not finished; they still use work.
    drain(0, generation);
    while (finished_.load(std::memory_order_acquire) < count) std::this_thread::yield();
}

void BatchPool::serve(unsigned thread) {
    uint32_t seen = 0;
    for (;;) {
        generation_.wait(seen, std::memory_order_acquire);
        seen = generation_.load(std::memory_order_acquire);
        if (stop_.load()) return;
        drain(thread, seen);
    }
}

void BatchPool::drain(unsigned thread, uint32_t generation) {
    for (;;) {
        uint64_t c = claim_.load(std::memory_order_acquire);
        size_t from = 0, chunk = 0, count = 0;
        for (;;) {
            if (c >> 32 != generation) return;
            from = static_cast<size_t>(c & kClosed);
            count = count_.load(std::memory_order_relaxed);
            chunk = chunk_.load(std::memory_order_relaxed);
            if (from >= count) return;
            // The claim succeeds only if claim_ is unchanged, which proves that count and chunk
            // belong to this batch. With count 10 and chunk 4 the claims start at 0, 4 and 8, and
            // the last runs two calls.
            if (claim_.compare_exchange_weak(c, c + chunk, std::memory_order_acq_rel)) break;
        }
        const std::function<void(unsigned, size_t)>& work = *work_.load(std::memory_order_relaxed);
        const size_t to = std::min(count, from + chunk);
        for (size_t i = from; i < to; ++i) work(thread, i);
        finished_.fetch_add(to - from, std::memory_order_release);
    }
}

}  // namespace roomkit
