/*
 * Scales a node linearly on each axis, from the scale read at start to the one given at creation.
 */
#include "actions/ScaleTo.h"

#include "scene/Node.h"

namespace tk {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto* action = new ScaleTo();
    action->initWithDuration(duration);
    action->endX_ = scaleX;
    action->endY_ = scaleY;
    action->autorelease();
    return action;
}

ScaleTo* ScaleTo::clone() const {
    // The start scale is left out; startWithTarget reads it afresh.
    return create(duration_, endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    // Skips the interpolation, whose float rounding could miss the end scale.
    if (t >= 1.f) {
        target_->setScale(endX_, endY_);
    } else {
        // From 1 to 3, t = 0.25 gives 1.5.
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

}  // namespace tk
