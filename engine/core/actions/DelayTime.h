#pragma once

#include "actions/ActionInterval.h"

namespace tk {

// Waits; does nothing to the target.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
};

}  // namespace tk
