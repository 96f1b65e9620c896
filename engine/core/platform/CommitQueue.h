#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace tk {

// Commits sets of changes to the files of a folder (AtomicFileSet) in the order they are handed
// over, on a thread of its own when it runs in the background, so that the game's thread never
// waits for the disk.
//
// - Sets handed over while the writer is busy are merged into its next commit: a later change of a
//   file replaces an earlier one, and the merged commit lands whole or not at all. A burst of saves
//   costs one round of syncs, two sets are never reordered, and after a crash the folder holds the
//   changes of some first sets in order, each whole.
// - Each set's `done` runs on the game's thread with the commit's outcome: at the start of a frame
//   (posted through MainThreadQueue) or in flush().
// - Not in the background (the default), submit() commits on the spot and runs `done` before it
//   returns.
class CommitQueue {
public:
    using Changes = std::map<std::string, std::optional<std::string>>;  // name -> bytes, or removal
    using Done = std::function<void(bool ok, const std::string& reason)>;

    static CommitQueue& getInstance();
    ~CommitQueue();
    CommitQueue(const CommitQueue&) = delete;
    CommitQueue& operator=(const CommitQueue&) = delete;

    // Turning it off waits for what was handed over first.
    void setBackground(bool background);
    bool isBackground() const { return background_; }

    void submit(std::string folder, Changes changes, Done done);
    // Waits until every set handed over is committed or has failed, then runs the `done`s still
    // owed. The game's thread.
    void flush();
    // Whether sets wait to be written (or are being written).
    bool hasPending() const;
    // Commits the writer thread made, and the sets they held (for figures and tests).
    size_t getCommitCount() const;
    size_t getSetCount() const;

private:
    struct Set {
        std::string folder;
        Changes changes;
        Done done;
    };
    struct Outcome {
        Done done;
        bool ok = false;
        std::string reason;
    };

    CommitQueue();
    void work();
    void deliver();
    static bool commitNow(const std::string& folder, Changes changes, std::string& reason);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable drained_;
    std::deque<Set> pending_;
    std::vector<Outcome> outcomes_;
    size_t writing_ = 0;  // sets the writer has taken and not yet finished
    size_t commits_ = 0;
    size_t sets_ = 0;
    bool background_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace tk
