/*
 * MoveBy follows a path that shifts with the node, while MoveTo sets absolute points between its
 * start and end.
 */
#include "actions/MoveActions.h"

#include "scene/Node.h"

namespace tk {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(duration);
    action->delta_ = delta;
    action->autorelease();
    return action;
}

MoveBy* MoveBy::clone() const {
    return create(duration_, delta_);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Both begin at the same point, so the first update sees no outside movement.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever else moved the node since the last update moves the path along with it.
    start_ += target_->getPosition() - previous_;
    // From (10, 0) by (100, 0), t = 0.25 gives (35, 0). If other code then shifts the node by (5,
    // 0), start_ becomes (15, 0) and t = 0.5 gives (65, 0).
    const Vec2 position = t >= 1.f ? start_ + delta_ : start_ + delta_ * t;
    target_->setPosition(position);
    previous_ = position;
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    auto* action = new MoveTo();
    action->initWithDuration(duration);
    action->end_ = position;
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const {
    return create(duration_, end_);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // Movement by others in between is overwritten.
    target_->setPosition(t >= 1.f ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace tk
