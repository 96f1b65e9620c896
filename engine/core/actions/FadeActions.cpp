/*
 * FadeTo blends from the opacity found at the start to a fixed end value; FadeIn and FadeOut just
 * preset that end.
 */
#include "actions/FadeActions.h"

#include <cmath>

#include "scene/Node.h"

namespace tk {

FadeTo* FadeTo::create(float duration, uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(duration);
    action->to_ = opacity;
    action->autorelease();
    return action;
}

FadeTo* FadeTo::clone() const {
    return create(duration_, to_);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so a repeated or reused fade begins from the opacity of that moment.
    from_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    if (t >= 1.f) {
        target_->setOpacity(to_);
        return;
    }
    const float value = static_cast<float>(from_) + (static_cast<float>(to_) - static_cast<float>(from_)) * t;
    // Rounded, as a plain cast would cut the fraction off: 255 to 0 at t = 0.5 is 127.5 and
    // becomes 128.
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) {
    auto* action = new FadeIn();
    action->initWithDuration(duration);
    // The fade does not reset the opacity to 0 first, so a node already at 255 shows no change.
    action->to_ = 255;
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return create(duration_);
}

FadeOut* FadeOut::create(float duration) {
    auto* action = new FadeOut();
    action->initWithDuration(duration);
    action->to_ = 0;
    action->autorelease();
    return action;
}

FadeOut* FadeOut::clone() const {
    return create(duration_);
}

}  // namespace tk
