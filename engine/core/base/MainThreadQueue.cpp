#include "base/MainThreadQueue.h"

#include <utility>

namespace tk {

MainThreadQueue& MainThreadQueue::getInstance() {
    // Never destroyed: a worker still finishing while the process exits may post to it after the
    // other statics are gone.
    static MainThreadQueue* const queue = new MainThreadQueue;
    return *queue;
}

void MainThreadQueue::post(std::function<void()> task) {
    if (!task) return;
    std::function<void()> wakeUp;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        tasks_.push_back(std::move(task));
        wakeUp = wakeUp_;
    }
    if (wakeUp) wakeUp();
}

bool MainThreadQueue::hasTasks() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return !tasks_.empty();
}

void MainThreadQueue::run() {
    std::vector<std::function<void()>> tasks;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
}

void MainThreadQueue::setWakeUp(std::function<void()> wakeUp) {
    const std::lock_guard<std::mutex> lock(mutex_);
    wakeUp_ = std::move(wakeUp);
}

}  // namespace tk
