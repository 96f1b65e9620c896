#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace tk {

// A few threads for work that must not hold up a frame, such as decoding pictures. A task may use
// only what it was given: no engine object, no reference count, no log line. The threads start with
// the first task, one per processor the process may run on (at most four), and end with the process;
// tasks still queued then are dropped. Where the build has no threads (kThreadsAvailable), tasks only
// queue, and whoever needs one done runs it with runQueuedTask(), one at a time.
class WorkerPool {
public:
    static WorkerPool& getInstance();
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(std::function<void()> task);
    // Runs the oldest task still queued on the calling thread. False when none is queued.
    bool runQueuedTask();
    size_t getThreadCount() const { return threads_.size(); }

    static constexpr size_t kMaxThreads = 4;

private:
    WorkerPool() = default;
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> threads_;
    bool stopping_ = false;
};

}  // namespace tk
