#pragma once

#include "actions/FiniteTimeAction.h"

namespace tk {

// An action spread over its duration. Each step adds the frame's dt to the elapsed time (the first
// step counts too) and updates with the progress; the step that reaches the duration updates with
// exactly 1 and ends the action.
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;

    bool isDone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

protected:
    ActionInterval() = default;
    bool initWithDuration(float duration);

    double elapsed_ = 0.0;
};

}  // namespace tk
