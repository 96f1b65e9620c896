/*
 * Both classes call a stored function from update; CallFuncN also passes the target.
 */
#include "actions/CallFunc.h"

namespace tk {

CallFunc* CallFunc::create(const std::function<void()>& function) {
    auto* action = new CallFunc();
    action->function_ = function;
    action->autorelease();
    return action;
}

CallFunc* CallFunc::clone() const {
    return create(function_);
}

void CallFunc::update(float) {
    // A stopped action has no target and calls nothing. An empty std::function would throw when
    // called, so it is skipped.
    if (!target_ || !function_) return;
    // A copy: the function may stop this action and so destroy what it captured.
    auto function = function_;
    function();
}

CallFuncN* CallFuncN::create(const std::function<void(Node*)>& function) {
    auto* action = new CallFuncN();
    action->function_ = function;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::clone() const {
    return create(function_);
}

void CallFuncN::update(float) {
    if (!target_ || !function_) return;
    // Copied for the same reason as in CallFunc: the call may destroy function_.
    auto function = function_;
    function(target_);
}

}  // namespace tk
