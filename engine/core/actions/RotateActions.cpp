/*
 * Interpolates a node's rotation between values fixed when the action starts, so startWithTarget
 * must run before update. Each frame is computed from the start value and not from the current
 * rotation, so rounding errors do not build up.
 */
#include "actions/RotateActions.h"

#include <cmath>

#include "scene/Node.h"

namespace tk {

RotateBy* RotateBy::create(float duration, float deltaAngle) {
    auto* action = new RotateBy();
    action->initWithDuration(duration);
    action->delta_ = deltaAngle;
    action->autorelease();
    return action;
}

RotateBy* RotateBy::clone() const {
    return create(duration_, delta_);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (!target_) return;
    target_->setRotation(t >= 1.f ? start_ + delta_ : start_ + delta_ * t);
}

RotateTo* RotateTo::create(float duration, float angle) {
    auto* action = new RotateTo();
    action->initWithDuration(duration);
    action->angle_ = angle;
    action->autorelease();
    return action;
}

RotateTo* RotateTo::clone() const {
    return create(duration_, angle_);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // Picks the equivalent of angle_ nearest to start_: from 350 to 10, round(340 / 360) = 1 gives
    // end_ = 370, a turn of 20 and not of -340.
    end_ = angle_ + 360.f * std::round((start_ - angle_) / 360.f);
}

void RotateTo::update(float t) {
    if (!target_) return;
    // Sets end_ directly, since start_ + (end_ - start_) can miss it by rounding.
    target_->setRotation(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace tk
