/*
 * By default an action is done at once and changes nothing; stop clears the target but keeps the
 * original target.
 */
#include "actions/Action.h"

namespace tk {

bool Action::isDone() const {
    return true;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    originalTarget_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

void Action::step(float) {}

void Action::update(float) {}

}  // namespace tk
