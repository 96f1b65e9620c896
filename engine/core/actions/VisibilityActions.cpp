/*
 * Sets a node's visibility when update runs, whatever time it is passed, and does nothing without
 * a target. The actions hold no settings of their own, so clone is simply another create.
 */
#include "actions/VisibilityActions.h"

#include "scene/Node.h"

namespace tk {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    return create();
}

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const {
    return create();
}

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    auto* action = new ToggleVisibility();
    action->autorelease();
    return action;
}

ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}

void ToggleVisibility::update(float) {
    // Depends on the current state, so a second update would undo the first.
    if (target_) target_->setVisible(!target_->isVisible());
}

}  // namespace tk
