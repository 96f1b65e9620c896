#pragma once

#include <atomic>
#include <cstdint>

// Counts the points at which the walkthrough driver may be killed (every frame drawn, every step of
// every file write) and stops the process at the one it was given, so the harness that started it
// can kill it there with SIGKILL: the same point every time, wherever the machine is slow. Write
// steps may come from the thread that writes the saves; raise() stops the whole process.
class KillSwitch {
public:
    enum class Kind { None, Frame, WriteStep };

    // Installs itself as the atomic-write observer; frames are counted by frameDrawn().
    KillSwitch(Kind kind, uint64_t point);
    ~KillSwitch();
    KillSwitch(const KillSwitch&) = delete;
    KillSwitch& operator=(const KillSwitch&) = delete;

    void frameDrawn();
    uint64_t frames() const { return frames_; }
    uint64_t writeSteps() const { return writeSteps_; }

private:
    void reached(Kind kind, uint64_t count);

    Kind kind_;
    uint64_t point_;
    uint64_t frames_ = 0;
    std::atomic<uint64_t> writeSteps_ = 0;  // counted on the thread that writes the saves
};
