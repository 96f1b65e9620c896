/*
 * Inherits its timing from ActionInterval and leaves update empty, so only time passes.
 */
#include "actions/DelayTime.h"

namespace tk {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime();
    action->initWithDuration(duration);
    action->autorelease();
    return action;
}

DelayTime* DelayTime::clone() const {
    return create(duration_);
}

}  // namespace tk
