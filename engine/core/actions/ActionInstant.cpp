/*
 * A step of whatever dt finishes the action through update(1), and starting it again clears done_.
 */
#include "actions/ActionInstant.h"

namespace tk {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    updateAtTime(FINISH);
}

void ActionInstant::updateAtTime(double) {
    done_ = true;
    update(1.f);
}

}  // namespace tk
