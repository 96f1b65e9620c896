/*
 * Both classes play one inner action round after round, stopping and starting it in between so
 * that each round reads the node afresh. Repeat works out the round from the total time, and
 * RepeatForever carries the time within the current round. The inner action may stop its owner in
 * mid-update, so target_ is checked after each finished round.
 */
#include "actions/Repeat.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"

namespace tk {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("Repeat: no action to repeat");
        return nullptr;
    }
    auto* repeat = new Repeat();
    repeat->inner_ = action;
    repeat->times_ = times;
    // Multiplied in double, so the product is rounded to float just once.
    repeat->initWithDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    repeat->autorelease();
    return repeat;
}

Repeat* Repeat::clone() const {
    return create(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The inner action is not started here; updateAtTime starts it when a round begins.
    done_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::update(float t) {
    // The end is passed as FINISH, so rounding in the product cannot leave the last round open.
    updateAtTime(t >= 1.f ? FINISH : static_cast<double>(t) * duration_);
}

void Repeat::updateAtTime(double time) {
    const double round = inner_->getDuration();
    while (target_ && done_ < times_) {
        if (!innerStarted_) {
            inner_->startWithTarget(target_);
            innerStarted_ = true;
        }
        // With rounds of 0.5 s and time 1.2, rounds 0 and 1 are finished, and round 2, which
        // starts at 1.0, is updated at 0.2. Rounds of zero length all run in a single call.
        const double start = round * done_;
        if (time < start + round - TIME_TOLERANCE) {
            inner_->updateAtTime(std::max(0.0, time - start));
            return;
        }
        inner_->updateAtTime(FINISH);
        // The final update may have stopped this action; stop() has then already stopped the inner
        // one.
        if (!target_) return;
        inner_->stop();
        ++done_;
        innerStarted_ = false;
    }
}

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    if (!action) {
        log("RepeatForever: no action to repeat");
        return nullptr;
    }
    auto* repeat = new RepeatForever();
    repeat->inner_ = action;
    repeat->autorelease();
    return repeat;
}

RepeatForever* RepeatForever::clone() const {
    return create(inner_->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    innerTime_ = 0.0;
    inner_->startWithTarget(target);
    innerStarted_ = true;
}

void RepeatForever::stop() {
    if (innerStarted_) inner_->stop();
    innerStarted_ = false;
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    if (!innerStarted_) {
        inner_->startWithTarget(target_);
        innerStarted_ = true;
    }
    const double round = inner_->getDuration();
    // A round without length would never use up innerTime_ and the loop below would not end, so
    // one round runs per step.
    if (round <= FiniteTimeAction::TIME_TOLERANCE) {
        inner_->updateAtTime(FiniteTimeAction::FINISH);
        if (!target_) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        return;
    }
    innerTime_ += dt;
    // A frame many rounds long (a stalled clock) skips the whole rounds it cannot show.
    if (innerTime_ > round * 64) innerTime_ = std::fmod(innerTime_, round) + round;
    // With rounds of 0.5 s, an innerTime_ of 1.2 finishes two rounds and leaves 0.2 for the third.
    while (innerTime_ >= round - FiniteTimeAction::TIME_TOLERANCE) {
        inner_->updateAtTime(FiniteTimeAction::FINISH);
        if (!target_) return;
        inner_->stop();
        // The remainder carries over so that rounds do not drift; the tolerance can end a round
        // slightly early, which would make it negative.
        innerTime_ = std::max(0.0, innerTime_ - round);
        inner_->startWithTarget(target_);
    }
    inner_->updateAtTime(innerTime_);
}

}  // namespace tk
