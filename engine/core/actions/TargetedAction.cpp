/*
 * Passes start, time and stop on to an inner action bound to forcedTarget_, while the base class
 * tracks the node that runs this one. The duration is taken from the inner action at creation, so
 * both end together.
 */
#include "actions/TargetedAction.h"

#include "base/Log.h"

namespace tk {

TargetedAction* TargetedAction::create(Node* target, FiniteTimeAction* action) {
    if (!target || !action) {
        log("TargetedAction: a null target or action");
        return nullptr;
    }
    auto* targeted = new TargetedAction();
    targeted->forcedTarget_ = target;
    targeted->inner_ = action;
    targeted->initWithDuration(action->getDuration());
    targeted->autorelease();
    return targeted;
}

TargetedAction* TargetedAction::clone() const {
    // The copy has its own inner action but shares the forced target.
    return create(forcedTarget_.get(), inner_->clone());
}

void TargetedAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(forcedTarget_.get());
}

void TargetedAction::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void TargetedAction::update(float t) {
    inner_->update(t);
}

void TargetedAction::updateAtTime(double time) {
    inner_->updateAtTime(time);
}

}  // namespace tk
