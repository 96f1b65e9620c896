#pragma once

#include "actions/ActionInstant.h"

namespace tk {

// Removes the target from its parent, by default with cleanup, which also stops the action that
// contains this one: put call-backs before it, or run the sequence on another node and reach the
// removed one through a TargetedAction.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    bool cleanup_ = true;
};

}  // namespace tk
