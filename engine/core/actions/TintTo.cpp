/*
 * Blends a node's colour from the value read at the start to to_. Each frame is computed from
 * from_, so the rounding to whole channel values does not build up.
 */
#include "actions/TintTo.h"

#include <cmath>

#include "scene/Node.h"

namespace tk {

TintTo* TintTo::create(float duration, const Color3B& color) {
    auto* action = new TintTo();
    action->initWithDuration(duration);
    action->to_ = color;
    action->autorelease();
    return action;
}

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

TintTo* TintTo::clone() const {
    return create(duration_, to_);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t >= 1.f) {
        target_->setColor(to_);
        return;
    }
    // Float arithmetic allows a falling channel. Rounding goes to the nearest value: 10 to 21 at t
    // = 0.5 is 15.5 and gives 16, where a plain cast would give 15.
    auto mix = [t](uint8_t from, uint8_t to) {
        const float value =
            static_cast<float>(from) + (static_cast<float>(to) - static_cast<float>(from)) * t;
        return static_cast<uint8_t>(std::lround(value));
    };
    target_->setColor(Color3B(mix(from_.r, to_.r), mix(from_.g, to_.g), mix(from_.b, to_.b)));
}

}  // namespace tk
