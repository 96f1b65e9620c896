#pragma once

#include "base/Ref.h"

namespace tk {

class Node;

// Something that changes a node over time. The action manager runs it: startWithTarget when it is
// added, then step(dt) once per frame until isDone(), then stop(). Composite actions drive their
// parts through update(t) with t the progress from 0 to 1.
//
// An action runs on one node at a time; running one that is already running elsewhere runs a copy.
class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // A fresh, not started copy (parts copied too).
    virtual Action* clone() const = 0;

    virtual bool isDone() const;
    virtual void startWithTarget(Node* target);
    // Ends the action where it is; the target is forgotten. Safe to call more than once.
    virtual void stop();
    virtual void step(float dt);
    virtual void update(float t);

    // The node the action changes, null once it stopped.
    Node* getTarget() const { return target_; }
    // The node that runs it (differs from the target inside a TargetedAction).
    Node* getOriginalTarget() const { return originalTarget_; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;
    int tag_ = INVALID_TAG;
};

}  // namespace tk
