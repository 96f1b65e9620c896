#pragma once

#include "actions/ActionInterval.h"
#include "base/Log.h"

namespace tk {

// Runs an inner action with its progress reshaped by a curve. The curves map 0 to 0 and 1 to exactly
// 1, so an eased action ends at its end value.
class ActionEase : public ActionInterval {
public:
    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    ActionInterval* getInnerAction() const { return inner_.get(); }

protected:
    bool initWithAction(ActionInterval* action);
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// A curve with a rate (the power of the curve).
class EaseRateAction : public ActionEase {
public:
    EaseRateAction* clone() const override = 0;
    float getRate() const { return rate_; }

protected:
    bool initWithAction(ActionInterval* action, float rate);
    template <typename Ease>
    static Ease* createEase(ActionInterval* action, float rate) {
        if (!action) {
            log("Ease: no action to ease");
            return nullptr;
        }
        auto* ease = new Ease();
        ease->initWithAction(action, rate);
        ease->autorelease();
        return ease;
    }

    float rate_ = 1.f;
};

// Starts slowly: t^rate.
class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;

protected:
    float ease(float t) const override;
};

// Ends slowly: t^(1/rate).
class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;

protected:
    float ease(float t) const override;
};

// Starts and ends slowly: the first half is EaseIn, the second its mirror.
class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;

protected:
    float ease(float t) const override;
};

}  // namespace tk
