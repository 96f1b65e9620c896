/*
 * Keeps timed calls and per-frame updates in owning vectors and runs them from update.
 * Unscheduling sets a removed flag; removeMarked later sweeps flagged entries out and merges the
 * pending lists in. Between ticks that sweep follows at once, while during a tick updating_ holds
 * it back until both loops are done, so call-backs can schedule and unschedule without moving what
 * is being walked. runTimer takes a single timer through its delay and then its intervals.
 */
#include "app/Scheduler.h"

#include <algorithm>
#include <limits>

#include "base/Log.h"

namespace tk {

struct Scheduler::Timer {
    void* target = nullptr;
    std::string key;
    Callback callback;
    double interval = 0.0;
    double delay = 0.0;
    unsigned repeat = 0;
    unsigned timesExecuted = 0;
    double elapsed = 0.0;
    bool waitingForDelay = false;
    bool removed = false;

    // Counts calls already made, so the test is strict: repeat 2 is exhausted at the third call,
    // repeat 0 at the first.
    bool exhausted() const { return repeat != REPEAT_FOREVER && timesExecuted > repeat; }
};

struct Scheduler::UpdateEntry {
    void* target = nullptr;
    int priority = 0;
    Callback callback;
    bool removed = false;
};

Scheduler::Scheduler() = default;
// Defined here, where Timer and UpdateEntry are complete types, because destroying the unique_ptr
// vectors needs them.
Scheduler::~Scheduler() = default;

void Scheduler::update(float dt) {
    // A nested tick would reach removeMarked and reshape the vectors that the outer loops are
    // still walking.
    if (updating_) {
        log("Scheduler: a tick inside a tick is ignored");
        return;
    }
    updating_ = true;
    // Index loops: entries scheduled meanwhile go to the pending lists, so these vectors keep their
    // size and order until removeMarked().
    for (size_t i = 0; i < updates_.size(); ++i) {
        UpdateEntry& entry = *updates_[i];
        // Tested at each entry's turn, so a call-back that unschedules or pauses a later target
        // stops it within this same tick.
        if (entry.removed || pausedTargets_.count(entry.target)) continue;
        entry.callback(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = *timers_[i];
        if (timer.removed || pausedTargets_.count(timer.target)) continue;
        runTimer(timer, dt);
    }
    updating_ = false;
    removeMarked();
}

void Scheduler::runTimer(Timer& timer, float dt) {
    timer.elapsed += dt;
    if (timer.waitingForDelay) {
        if (timer.elapsed < timer.delay - TIME_TOLERANCE) return;
        ++timer.timesExecuted;
        timer.callback(static_cast<float>(timer.delay));
        // Time beyond the delay carries over. With delay 0.5, interval 0.2 and one tick of 1.0,
        // the first call leaves 0.5, which covers two more calls and leaves 0.1.
        timer.elapsed -= timer.delay;
        timer.waitingForDelay = false;
        // The call-back may have unscheduled this timer; the object is still alive because removal
        // waits for the end of the tick.
        if (timer.removed) return;
        if (timer.exhausted()) {
            timer.removed = true;
            return;
        }
    }
    if (timer.interval <= 0.0) {
        ++timer.timesExecuted;
        timer.elapsed = 0.0;
        timer.callback(dt);
        if (!timer.removed && timer.exhausted()) timer.removed = true;
        return;
    }
    // The tolerance can leave elapsed slightly below zero: 0.4999995 against 0.5 runs and leaves
    // -0.0000005. Subtracting the interval rather than resetting to 0 keeps such remainders, so
    // they do not add up as drift.
    while (timer.elapsed >= timer.interval - TIME_TOLERANCE) {
        ++timer.timesExecuted;
        timer.elapsed -= timer.interval;
        timer.callback(static_cast<float>(timer.interval));
        if (timer.removed) return;
        if (timer.exhausted()) {
            timer.removed = true;
            return;
        }
    }
}

void Scheduler::removeMarked() {
    // Call-backs die outside the containers: a lambda may own the last reference to something whose
    // destructor unschedules again.
    std::vector<std::unique_ptr<Timer>> deadTimers;
    std::vector<std::unique_ptr<UpdateEntry>> deadUpdates;
    // The partition is stable, so survivors keep their scheduling or priority order, and the dead
    // are moved out rather than destroyed in place.
    auto keepAlive = [&](auto& list, auto& dead) {
        auto split =
            std::stable_partition(list.begin(), list.end(), [](const auto& e) { return !e->removed; });
        std::move(split, list.end(), std::back_inserter(dead));
        list.erase(split, list.end());
    };
    keepAlive(timers_, deadTimers);
    keepAlive(updates_, deadUpdates);
    for (auto& timer : pendingTimers_) {
        if (!timer->removed)
            timers_.push_back(std::move(timer));
        else
            deadTimers.push_back(std::move(timer));
    }
    pendingTimers_.clear();
    for (auto& entry : pendingUpdates_) {
        if (entry->removed) {
            deadUpdates.push_back(std::move(entry));
            continue;
        }
        // upper_bound puts an entry behind those of equal priority: adding 0 to 0, 0, 5 inserts at
        // index 2, so equals run in scheduling order.
        auto at = std::upper_bound(updates_.begin(), updates_.end(), entry->priority,
                                   [](int priority, const auto& e) { return priority < e->priority; });
        updates_.insert(at, std::move(entry));
    }
    pendingUpdates_.clear();
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, unsigned repeat, float delay,
                         const std::string& key) {
    if (!callback) {
        log("Scheduler: an empty call-back for key \"%s\" is not scheduled", key.c_str());
        return;
    }
    // Retires the live timer with the same key and target first, so that findTimer has at most one
    // match.
    unschedule(key, target);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->callback = callback;
    // Negative values are raised to 0, which makes the call run every frame.
    timer->interval = std::max(0.f, interval);
    timer->delay = std::max(0.f, delay);
    timer->repeat = repeat;
    timer->waitingForDelay = timer->delay > 0.0;
    addTimer(std::move(timer));
}

void Scheduler::schedule(const Callback& callback, void* target, float interval, const std::string& key) {
    schedule(callback, target, interval, REPEAT_FOREVER, 0.f, key);
}

void Scheduler::addTimer(std::unique_ptr<Timer> timer) {
    if (updating_)
        pendingTimers_.push_back(std::move(timer));
    else
        timers_.push_back(std::move(timer));
}

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    for (const auto* list : {&timers_, &pendingTimers_}) {
        for (const auto& timer : *list) {
            if (!timer->removed && timer->target == target && timer->key == key) return timer.get();
        }
    }
    return nullptr;
}

void Scheduler::unschedule(const std::string& key, void* target) {
    Timer* timer = findTimer(key, target);
    if (!timer) return;
    timer->removed = true;
    if (!updating_) removeMarked();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(void* target, int priority, const Callback& callback) {
    // Returns before unscheduleUpdate, so an empty call-back leaves the target's existing update
    // in place.
    if (!callback) return;
    unscheduleUpdate(target);
    auto entry = std::make_unique<UpdateEntry>();
    entry->target = target;
    entry->priority = priority;
    entry->callback = callback;
    addUpdate(std::move(entry));
}

void Scheduler::addUpdate(std::unique_ptr<UpdateEntry> entry) {
    // Goes through the pending list even between ticks, because removeMarked does the insertion by
    // priority.
    pendingUpdates_.push_back(std::move(entry));
    if (!updating_) removeMarked();
}

Scheduler::UpdateEntry* Scheduler::findUpdate(const void* target) const {
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (!entry->removed && entry->target == target) return entry.get();
        }
    }
    return nullptr;
}

void Scheduler::unscheduleUpdate(void* target) {
    UpdateEntry* entry = findUpdate(target);
    if (!entry) return;
    entry->removed = true;
    if (!updating_) removeMarked();
}

bool Scheduler::hasUpdate(const void* target) const {
    return findUpdate(target) != nullptr;
}

void Scheduler::unscheduleAllForTarget(void* target) {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& timer : *list) {
            if (timer->target == target) timer->removed = true;
        }
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->target == target) entry->removed = true;
        }
    }
    if (!updating_) removeMarked();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&timers_, &pendingTimers_}) {
        for (auto& timer : *list) timer->removed = true;
    }
    for (auto* list : {&updates_, &pendingUpdates_}) {
        for (auto& entry : *list) {
            if (entry->priority != PRIORITY_SYSTEM) entry->removed = true;
        }
    }
    if (!updating_) removeMarked();
}

double Scheduler::getTimeUntilNextCall() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto* list : {&updates_, &pendingUpdates_}) {
        for (const auto& entry : *list) {
            if (!entry->removed && entry->priority != PRIORITY_SYSTEM && !pausedTargets_.count(entry->target))
                return 0.0;
        }
    }
    for (const auto* list : {&timers_, &pendingTimers_}) {
        for (const auto& timer : *list) {
            if (timer->removed || pausedTargets_.count(timer->target)) continue;
            // elapsed restarts from the surplus when the delay ends, so the same subtraction
            // serves both phases: interval 0.5 with 0.2 elapsed waits 0.3.
            const double wait = timer->waitingForDelay ? timer->delay - timer->elapsed
                                                       : timer->interval - timer->elapsed;
            if (!timer->waitingForDelay && timer->interval <= 0.0) return 0.0;
            soonest = std::min(soonest, std::max(0.0, wait));
        }
    }
    return soonest;
}

void Scheduler::pauseTarget(void* target) {
    // Paused state is kept by address, apart from the entries, so it also holds back calls
    // scheduled later and outlasts unscheduleAllForTarget.
    pausedTargets_.insert(target);
}

void Scheduler::resumeTarget(void* target) {
    pausedTargets_.erase(target);
}

bool Scheduler::isTargetPaused(const void* target) const {
    return pausedTargets_.count(target) != 0;
}

void Scheduler::forgetTarget(void* target) {
    unscheduleAllForTarget(target);
    // A later object at the same address would otherwise start out paused.
    pausedTargets_.erase(target);
}

}  // namespace tk
