/*
 * Drives several actions from one shared time, each ending at its own duration. startWithTarget
 * clears finished_, which holds one flag per action, and starts them all; updateAtTime finishes
 * and stops an action once, and stop deals with those still running.
 */
#include "actions/Spawn.h"

#include <algorithm>

#include "actions/ActionList.h"

namespace tk {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* spawn = new Spawn();
    float longest = 0.f;
    for (FiniteTimeAction* action : actionsWithoutNulls(actions, "Spawn")) {
        longest = std::max(longest, action->getDuration());
        spawn->actions_.emplace_back(action);
    }
    spawn->initWithDuration(longest);
    spawn->autorelease();
    return spawn;
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    for (auto& action : actions_) action->startWithTarget(target);
    started_ = true;
}

void Spawn::stop() {
    if (started_) {
        for (size_t i = 0; i < actions_.size(); ++i) {
            // The others were already stopped in updateAtTime when they finished.
            if (!finished_[i]) actions_[i]->stop();
        }
    }
    started_ = false;
    ActionInterval::stop();
}

void Spawn::update(float t) {
    updateAtTime(t >= 1.f ? FINISH : static_cast<double>(t) * duration_);
}

// With durations of 0.5 and 1, a frame at 0.7 finishes and stops the first action and updates the
// second at 0.7.
void Spawn::updateAtTime(double time) {
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i].get();
        if (time < action->getDuration() - TIME_TOLERANCE) {
            action->updateAtTime(time);
            continue;
        }
        action->updateAtTime(FINISH);
        // If finishing the action stopped this spawn, stop() has already reached the action, as
        // its flag was still false.
        if (!target_) return;
        action->stop();
        finished_[i] = true;
    }
}

}  // namespace tk
