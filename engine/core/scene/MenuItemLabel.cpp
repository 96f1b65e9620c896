/*
 * Shows a node as the face of a menu item and answers presses with a short zoom. selected() grows
 * the item from its scale at rest, unselected() shrinks it back, and activate() snaps it back
 * before handing over to MenuItem; the three share restingScale_ and the tag of the zoom action.
 * setEnabled() swaps the label's colour and keeps the old one for later.
 */
#include "scene/MenuItemLabel.h"

#include "actions/Action.h"
#include "actions/ScaleTo.h"
#include "scene/Label.h"

namespace tk {

namespace {
constexpr float kZoomDuration = 0.1f;
constexpr float kZoomFactor = 1.2f;
}  // namespace

MenuItemLabel* MenuItemLabel::create(Node* label, const Callback& callback) {
    auto* item = new MenuItemLabel();
    if (item->initWithLabel(label, callback)) return static_cast<MenuItemLabel*>(item->autorelease());
    delete item;
    return nullptr;
}

bool MenuItemLabel::initWithLabel(Node* label, const Callback& callback) {
    if (!label || !initWithCallback(callback)) return false;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setLabel(label);
    return true;
}

void MenuItemLabel::setLabel(Node* label) {
    if (!label || label == label_) return;
    if (label_) removeChild(label_, true);
    label_ = label;
    addChild(label);
    label->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    label->setPosition(Vec2::ZERO);
    setContentSize(label->getContentSize());
}

void MenuItemLabel::setString(const std::string& text) {
    if (auto* label = dynamic_cast<Label*>(label_)) {
        label->setString(text);
        setContentSize(label->getContentSize());
    }
}

void MenuItemLabel::activate() {
    if (!isEnabled()) return;
    stopAllActionsByTag(kZoomActionTag);
    setScale(restingScale_);
    MenuItem::activate();
}

void MenuItemLabel::selected() {
    if (!isEnabled()) return;
    MenuItem::selected();
    // A running zoom means the present scale lies somewhere in between, so it must not become the
    // resting one. Pressed again at 1.1 on the way down to 1, the item keeps 1 as its resting
    // scale and heads for 1.2, not 1.32.
    if (getActionByTag(kZoomActionTag)) {
        stopAllActionsByTag(kZoomActionTag);
    } else {
        restingScale_ = getScale();
    }
    Action* zoom = ScaleTo::create(kZoomDuration, restingScale_ * kZoomFactor);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::unselected() {
    if (!isEnabled()) return;
    MenuItem::unselected();
    stopAllActionsByTag(kZoomActionTag);
    Action* zoom = ScaleTo::create(kZoomDuration, restingScale_);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemLabel::setEnabled(bool enabled) {
    // An unchanged state must return here: disabling twice would otherwise save the disabled
    // colour as the backup.
    if (enabled == isEnabled()) return;
    if (label_ && !enabled) colorBackup_ = label_->getColor();
    if (label_) label_->setColor(enabled ? colorBackup_ : disabledColor_);
    MenuItem::setEnabled(enabled);
}

}  // namespace tk
