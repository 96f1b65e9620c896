#pragma once

#include <functional>

#include "actions/ActionInstant.h"

namespace tk {

// Calls a function.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(const std::function<void()>& function);
    CallFunc* clone() const override;
    void update(float t) override;

protected:
    std::function<void()> function_;
};

// Calls a function with the node that runs the action (the sender).
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(const std::function<void(Node*)>& function);
    CallFuncN* clone() const override;
    void update(float t) override;

protected:
    std::function<void(Node*)> function_;
};

}  // namespace tk
