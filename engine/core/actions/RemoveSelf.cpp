/*
 * The removal may stop this very action and clear target_, so update does nothing after that call.
 */
#include "actions/RemoveSelf.h"

#include "scene/Node.h"

namespace tk {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->cleanup_ = cleanup;
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return create(cleanup_);
}

void RemoveSelf::update(float) {
    if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace tk
