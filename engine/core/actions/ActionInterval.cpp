/*
 * Elapsed seconds go to updateAtTime as they add up; within the tolerance of the duration FINISH
 * goes instead, so rounding cannot leave the end value short.
 */
#include "actions/ActionInterval.h"

namespace tk {

bool ActionInterval::initWithDuration(float duration) {
    setDuration(duration);
    return true;
}

bool ActionInterval::isDone() const {
    return elapsed_ >= duration_ - TIME_TOLERANCE;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    updateAtTime(isDone() ? FINISH : elapsed_);
}

}  // namespace tk
