#pragma once

#include "actions/ActionInterval.h"
#include "scene/Node.h"

namespace tk {

// Runs an action on another node (the forced target) as part of the actions of the node that runs
// this one. The forced target is retained while this action lives, so it may remove itself from
// the scene in the middle.
class TargetedAction : public ActionInterval {
public:
    static TargetedAction* create(Node* target, FiniteTimeAction* action);
    TargetedAction* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAtTime(double time) override;

    Node* getForcedTarget() const { return forcedTarget_.get(); }

protected:
    RefPtr<Node> forcedTarget_;
    RefPtr<FiniteTimeAction> inner_;
};

}  // namespace tk
