/*
 * Maps one running time onto a row of steps by their cumulative end times. create fills actions_
 * and ends_ in parallel, startWithTarget goes back to the first step, and updateAtTime finishes
 * each step whose end has passed before it starts the next. Progress only moves forward, so a
 * finished step is not revisited until the next start.
 */
#include "actions/Sequence.h"

#include <algorithm>

#include "actions/ActionList.h"

namespace tk {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    auto* sequence = new Sequence();
    double end = 0.0;
    for (FiniteTimeAction* action : actionsWithoutNulls(actions, "Sequence")) {
        end += action->getDuration();
        sequence->actions_.emplace_back(action);
        sequence->ends_.push_back(end);
    }
    sequence->initWithDuration(static_cast<float>(end));
    sequence->autorelease();
    return sequence;
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const auto& action : actions_) copies.push_back(action->clone());
    return create(copies);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    if (currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::update(float t) {
    updateAtTime(t >= 1.f ? FINISH : static_cast<double>(t) * duration_);
}

// With steps of 0.5 s and 1 s, ends_ is {0.5, 1.5}: a first frame at 0.7 finishes step one, then
// starts step two and updates it at 0.2.
void Sequence::updateAtTime(double time) {
    while (target_ && current_ < actions_.size()) {
        FiniteTimeAction* step = actions_[current_].get();
        if (!currentStarted_) {
            step->startWithTarget(target_);
            currentStarted_ = true;
        }
        const double start = current_ == 0 ? 0.0 : ends_[current_ - 1];
        if (time < ends_[current_] - TIME_TOLERANCE) {
            // A step may finish up to TIME_TOLERANCE early, so time can lie just before this
            // start; the clamp keeps it from going negative.
            step->updateAtTime(std::max(0.0, time - start));
            return;
        }
        step->updateAtTime(FINISH);
        // The step may have stopped this sequence (a call-back that stops it, a RemoveSelf).
        if (!target_) return;
        step->stop();
        ++current_;
        currentStarted_ = false;
    }
}

}  // namespace tk
