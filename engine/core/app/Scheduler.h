#pragma once

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace tk {

// Timed calls and per-frame updates, per target. The director ticks it once per frame with the
// frame's dt (see docs/engine.md for the rules in full):
//
// - Updates run first, lowest priority value first (the action manager's system update before
//   everything), then the timed calls in the order they were scheduled.
// - A timed call counts time from the first tick after it was scheduled. It runs once its delay
//   has passed (when it has one), then every time the time accumulated since its last call reaches
//   its interval; a tick longer than the interval runs it as often as the interval fits. Interval 0
//   means every frame, which also runs it in the frame its delay ended. `repeat` N means N + 1 calls
//   in all; REPEAT_FOREVER never ends. Times are compared with a tolerance of a microsecond, so 30
//   frames of 1/60 s reach 0.5 s.
// - Anything scheduled during a tick starts on the next tick; anything unscheduled during a tick
//   (a call unscheduling itself included) is not called again, and its call-back is destroyed after
//   the tick. Scheduling a key that exists replaces it: the new call starts afresh.
// - A paused target's calls and update do not run and their time stands still.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = ~0u;
    static constexpr int PRIORITY_SYSTEM = INT_MIN;
    static constexpr double TIME_TOLERANCE = 1e-6;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void update(float dt);

    void schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const Callback& callback, void* target, float interval, const std::string& key);
    void unschedule(const std::string& key, void* target);
    bool isScheduled(const std::string& key, const void* target) const;

    // One update per target; scheduling another one replaces it.
    void scheduleUpdate(void* target, int priority, const Callback& callback);
    void unscheduleUpdate(void* target);
    bool hasUpdate(const void* target) const;

    void unscheduleAllForTarget(void* target);
    // Everything but the system updates.
    void unscheduleAll();

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(const void* target) const;
    // Drops all calls of a target that is going away, and its paused state.
    void forgetTarget(void* target);

    bool isUpdating() const { return updating_; }

    // Seconds of ticks until a call or update would run: 0 while a per-frame update other than the
    // system ones, or a timed call of interval 0, waits; infinity when nothing is scheduled. Paused
    // targets do not count. The system updates (the action manager's) are asked on their own.
    double getTimeUntilNextCall() const;

private:
    struct Timer;
    struct UpdateEntry;

    void addTimer(std::unique_ptr<Timer> timer);
    void addUpdate(std::unique_ptr<UpdateEntry> entry);
    Timer* findTimer(const std::string& key, const void* target) const;
    UpdateEntry* findUpdate(const void* target) const;
    void runTimer(Timer& timer, float dt);
    void removeMarked();

    std::vector<std::unique_ptr<UpdateEntry>> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    // Scheduled during a tick; joined after it.
    std::vector<std::unique_ptr<UpdateEntry>> pendingUpdates_;
    std::vector<std::unique_ptr<Timer>> pendingTimers_;
    std::unordered_set<const void*> pausedTargets_;
    bool updating_ = false;
};

}  // namespace tk
