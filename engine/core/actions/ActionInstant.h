#pragma once

#include "actions/FiniteTimeAction.h"

namespace tk {

// An action of duration 0: its first step does all of it.
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;

    bool isDone() const override { return done_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void updateAtTime(double time) override;

protected:
    ActionInstant() = default;

    bool done_ = false;
};

}  // namespace tk
