/*
 * An ease keeps the time itself and passes only reshaped progress to the inner action, which is
 * updated but never stepped. Start and stop are forwarded so that both share one target.
 */
#include "actions/EaseActions.h"

#include <cmath>

#include "base/Log.h"

namespace tk {

namespace {

float clampedProgress(float t) {
    return t <= 0.f ? 0.f : (t >= 1.f ? 1.f : t);
}

}  // namespace

bool ActionEase::initWithAction(ActionInterval* action) {
    // The action must not be null here; createEase checks that before it gets this far.
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    t = clampedProgress(t);
    // The ends bypass the curve, so the inner action gets exactly 0 or 1 without rounding from
    // pow.
    inner_->update(t <= 0.f || t >= 1.f ? t : ease(t));
}

bool EaseRateAction::initWithAction(ActionInterval* action, float rate) {
    rate_ = rate;
    return ActionEase::initWithAction(action);
}

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return EaseRateAction::createEase<EaseIn>(action, rate);
}

EaseIn* EaseIn::clone() const {
    // The inner action is cloned too, as one instance cannot serve two running eases.
    return create(inner_->clone(), rate_);
}

float EaseIn::ease(float t) const {
    return std::pow(t, rate_);
}

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return EaseRateAction::createEase<EaseOut>(action, rate);
}

EaseOut* EaseOut::clone() const {
    return create(inner_->clone(), rate_);
}

float EaseOut::ease(float t) const {
    return std::pow(t, 1.f / rate_);
}

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return EaseRateAction::createEase<EaseInOut>(action, rate);
}

EaseInOut* EaseInOut::clone() const {
    return create(inner_->clone(), rate_);
}

float EaseInOut::ease(float t) const {
    // With rate 2, t = 0.25 doubles to 0.5 and gives 0.125; t = 0.75 doubles to 1.5 and gives
    // 0.875.
    t *= 2.f;
    if (t < 1.f) return 0.5f * std::pow(t, rate_);
    return 1.f - 0.5f * std::pow(2.f - t, rate_);
}

}  // namespace tk
