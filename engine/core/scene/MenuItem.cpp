/*
 * Keeps the pressed and enabled state of an item together with its call-back, and tests whether a
 * point hits it. The state changes draw nothing here; subclasses can override them.
 */
#include "scene/MenuItem.h"

namespace tk {

MenuItem* MenuItem::create() {
    return createAutoreleased<MenuItem>();
}

MenuItem* MenuItem::create(const Callback& callback) {
    auto* item = new MenuItem();
    if (item->initWithCallback(callback)) return static_cast<MenuItem*>(item->autorelease());
    delete item;
    return nullptr;
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    callback_ = callback;
    return true;
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The call-back may take the item off the screen; it lives until the call returns.
    RefPtr<MenuItem> keep(this);
    // Runs a copy, so the call-back may replace `callback_` through setCallback without destroying
    // the function being run.
    Callback callback = callback_;
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    enabled_ = enabled;
}

bool MenuItem::containsWorldPoint(const Vec2& worldPoint) const {
    // Testing in the item's own space makes its position, scale and rotation count.
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

}  // namespace tk
