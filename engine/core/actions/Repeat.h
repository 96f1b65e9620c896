#pragma once

#include "actions/Action.h"
#include "actions/ActionInterval.h"

namespace tk {

// Runs an action a number of times in a row (0: not at all). Each round restarts it from the
// target's state at that moment; time carries over between rounds as in a Sequence.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAtTime(double time) override;

protected:
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_ = 0;
    unsigned done_ = 0;
    bool innerStarted_ = false;
};

// Runs an action again and again until it is stopped. An instant action runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    RepeatForever* clone() const override;
    bool isDone() const override { return false; }
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;

protected:
    RefPtr<FiniteTimeAction> inner_;
    double innerTime_ = 0.0;
    bool innerStarted_ = false;
};

}  // namespace tk
