#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace tk {

// Work that other threads hand to the game's thread: a worker that finished posts what follows from
// it, and the director runs it at the start of the next frame. A frame loop that sleeps while
// nothing runs installs a wake-up, so that a post ends its sleep. Process-wide; every function may
// be called from any thread except run(), which belongs to the game's thread.
class MainThreadQueue {
public:
    static MainThreadQueue& getInstance();

    void post(std::function<void()> task);
    bool hasTasks() const;
    // The tasks posted so far, in order; tasks they post wait for the next run.
    void run();

    // Called on the posting thread after each post (it must be safe there); empty removes it.
    void setWakeUp(std::function<void()> wakeUp);

private:
    MainThreadQueue() = default;

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
    std::function<void()> wakeUp_;
};

}  // namespace tk
