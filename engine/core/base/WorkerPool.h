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
// tasks still queued then are dropped.
class WorkerPool {
public:
    static WorkerPool& getInstance();
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(std::function<void()> task);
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
