/*
 * Commits sets of file changes either at once on the caller's thread or on a writer thread that
 * merges waiting sets. In background mode submit() queues a set, work() commits it and stores the
 * outcome, and deliver() runs the callbacks, called from the main-thread queue or from flush().
 * mutex_ guards the queue, the outcomes and the counters, and is released during disk work and
 * callbacks.
 */
#include "platform/CommitQueue.h"

#include <utility>

#include "base/MainThreadQueue.h"
#include "platform/AtomicFileSet.h"
#include "platform/AtomicWriteFaults.h"

namespace tk {

CommitQueue& CommitQueue::getInstance() {
    static CommitQueue queue;
    return queue;
}

CommitQueue::CommitQueue() {
    // The writer thread uses the write hooks' state until it ends: made first, it dies last.
    (void)atomicWriteFailure();
    MainThreadQueue::getInstance();
}

CommitQueue::~CommitQueue() {
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the writer cannot miss it between testing its condition and going
        // to sleep.
        stopping_ = true;
    }
    wake_.notify_all();
    // The writer finishes what it was handed; the game's reports of it are gone with the process.
    if (thread_.joinable()) thread_.join();
}

bool CommitQueue::commitNow(const std::string& folder, Changes changes, std::string& reason) {
    AtomicFileSet files(folder);
    for (auto& [name, bytes] : changes) {
        if (bytes) {
            files.write(name, std::move(*bytes));
        } else {
            files.remove(name);
        }
    }
    return files.commit(reason);
}

void CommitQueue::setBackground(bool background) {
    if (background == background_) return;
    // Flushing before the switch keeps order: a later inline commit cannot overtake a set still
    // queued. The thread itself stays, idle, for the next switch to background.
    if (!background) flush();
    background_ = background;
    if (background && !thread_.joinable()) thread_ = std::thread([this] { work(); });
}

void CommitQueue::submit(std::string folder, Changes changes, Done done) {
    if (!background_) {
        std::string reason;
        const bool ok = commitNow(folder, std::move(changes), reason);
        if (done) done(ok, reason);
        return;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        pending_.push_back({std::move(folder), std::move(changes), std::move(done)});
    }
    wake_.notify_one();
}

void CommitQueue::work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, with nothing left
        // Everything waiting for the same folder, in order, becomes one commit.
        std::vector<Set> batch;
        const std::string folder = pending_.front().folder;
        // Only neighbours at the front are joined, which keeps the order across folders: A, A, B,
        // A becomes three commits.
        while (!pending_.empty() && pending_.front().folder == folder) {
            batch.push_back(std::move(pending_.front()));
            pending_.pop_front();
        }
        // While the lock is released pending_ may be empty, and this count tells flush() and
        // hasPending() that work is still going on.
        writing_ = batch.size();
        lock.unlock();

        Changes merged;
        for (Set& set : batch) {
            // A later set wins for the same name: x written and then removed ends as one removal.
            for (auto& [name, bytes] : set.changes) merged[name] = std::move(bytes);
        }
        std::string reason;
        const bool ok = commitNow(folder, std::move(merged), reason);

        lock.lock();
        // The batch succeeds or fails as one, so each set gets the same result. Storing it before
        // the lock is released lets a woken flush() find it.
        for (Set& set : batch) outcomes_.push_back({std::move(set.done), ok, reason});
        writing_ = 0;
        ++commits_;
        sets_ += batch.size();
        const bool drained = pending_.empty();
        lock.unlock();
        MainThreadQueue::getInstance().post([this] { deliver(); });
        if (drained) drained_.notify_all();
        lock.lock();
    }
}

void CommitQueue::deliver() {
    std::vector<Outcome> outcomes;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        // Taken out under the lock and run without it, so a callback may submit again. A posted
        // call finds nothing if flush() came first.
        outcomes.swap(outcomes_);
    }
    for (Outcome& outcome : outcomes) {
        if (outcome.done) outcome.done(outcome.ok, outcome.reason);
    }
}

void CommitQueue::flush() {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // Must not be called on the writer thread during a commit, which would wait for itself.
        drained_.wait(lock, [this] { return pending_.empty() && writing_ == 0; });
    }
    deliver();
}

bool CommitQueue::hasPending() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return !pending_.empty() || writing_ != 0;
}

size_t CommitQueue::getCommitCount() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Counts the writer's merged commits, failed ones included, but not inline ones; three sets
    // merged add 1 here and 3 to sets_.
    return commits_;
}

size_t CommitQueue::getSetCount() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return sets_;
}

}  // namespace tk
