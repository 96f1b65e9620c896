/*
 * The one update sets the stored position outright, so a repeat gives the same result; a stopped
 * action does nothing.
 */
#include "actions/Place.h"

#include "scene/Node.h"

namespace tk {

Place* Place::create(const Vec2& position) {
    auto* action = new Place();
    action->position_ = position;
    action->autorelease();
    return action;
}

Place* Place::clone() const {
    return create(position_);
}

void Place::update(float) {
    if (target_) target_->setPosition(position_);
}

}  // namespace tk
