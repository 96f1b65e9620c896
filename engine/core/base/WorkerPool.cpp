/*
 * Runs queued tasks on a few threads that the first post() starts, or on a caller's thread through
 * runQueuedTask(). The mutex guards the queue and the stop flag, and is released while a task
 * runs.
 */
#include "base/WorkerPool.h"

#include <sched.h>

#include <algorithm>
#include "base/Threads.h"

namespace tk {

namespace {

size_t processorsToUse() {
#ifdef CPU_COUNT
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    size_t count = 0;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) count = static_cast<size_t>(CPU_COUNT(&allowed));
#else
    size_t count = 0;
#endif
    // hardware_concurrency() may return 0 too, and the clamp then still gives one thread.
    if (count == 0) count = std::thread::hardware_concurrency();
    return std::clamp<size_t>(count, 1, WorkerPool::kMaxThreads);
}

}  // namespace

WorkerPool& WorkerPool::getInstance() {
    static WorkerPool pool;
    return pool;
}

WorkerPool::~WorkerPool() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex, so that a worker cannot miss it between testing its condition and
        // going to sleep.
        stopping_ = true;
        tasks_.clear();
    }
    wake_.notify_all();
    // A task already running is waited for.
    for (std::thread& thread : threads_) thread.join();
}

void WorkerPool::post(std::function<void()> task) {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
        if (threads_.empty() && kThreadsAvailable) {
            const size_t count = processorsToUse();
            for (size_t i = 0; i < count; ++i) threads_.emplace_back([this]() { work(); });
        }
    }
    wake_.notify_one();
}

bool WorkerPool::runQueuedTask() {
    std::function<void()> task;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (tasks_.empty()) return false;
        task = std::move(tasks_.front());
        tasks_.pop_front();
    }
    // Outside the lock, so the task may itself post.
    task();
    return true;
}

void WorkerPool::work() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this]() { return stopping_ || !tasks_.empty(); });
            if (stopping_) return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        task();
    }
}

}  // namespace tk
