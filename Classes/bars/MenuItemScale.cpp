/*
 * Shows a press by zooming the item with one tagged action, so that a new zoom can find and
 * replace the one before it. selected() notes the resting scale, and unselected() and activate()
 * go back to it. A disabled item ignores these three calls.
 */
#include "bars/MenuItemScale.h"

#include "actions/Action.h"
#include "actions/ScaleTo.h"
#include "base/Log.h"
#include "scene/Sprite.h"

namespace {
const tk::Color3B kPressedTint(105, 105, 105);
}

MenuItemScale* MenuItemScale::create(tk::Node* normalImage, tk::Node* pressedImage,
                                     const Callback& callback) {
    auto* item = new MenuItemScale();
    if (item->initWithNormalSprite(normalImage, pressedImage, nullptr, callback)) {
        return static_cast<MenuItemScale*>(item->autorelease());
    }
    delete item;
    return nullptr;
}

MenuItemScale* MenuItemScale::create(const char* normalFile, const char* pressedFile,
                                     const Callback& callback) {
    tk::Sprite* normal = normalFile ? tk::Sprite::create(normalFile) : nullptr;
    if (!normal) return nullptr;
    tk::Sprite* pressed = tk::Sprite::create(pressedFile ? pressedFile : normalFile);
    if (!pressed) return nullptr;
    if (!pressedFile) pressed->setColor(kPressedTint);
    return create(normal, pressed, callback);
}

float MenuItemScale::getRestingScale() const {
    return pressedOnce_ ? restingScale_ : getScale();
}

void MenuItemScale::zoomTo(float scale) {
    tk::Action* zoom = tk::ScaleTo::create(kZoomDuration, scale);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

void MenuItemScale::selected() {
    if (!isEnabled()) return;
    tk::MenuItemSprite::selected();
    // A zoom still running means the present scale is an in-between one, so the noted resting
    // scale is kept: pressed again at 1.05 while shrinking to 1, the item still aims for 1.1 and
    // not 1.155.
    if (getActionByTag(kZoomActionTag)) {
        stopAllActionsByTag(kZoomActionTag);
    } else {
        restingScale_ = getScale();
        pressedOnce_ = true;
    }
    zoomTo(restingScale_ * kZoomFactor);
}

void MenuItemScale::unselected() {
    if (!isEnabled()) return;
    tk::MenuItemSprite::unselected();
    stopAllActionsByTag(kZoomActionTag);
    zoomTo(getRestingScale());
}

void MenuItemScale::activate() {
    if (!isEnabled()) return;
    stopAllActions();
    // An item never pressed (activated by code) keeps the scale its owner gave it.
    setScale(getRestingScale());
    if (seNo_ != 0) tk::log("サウンドは%d", seNo_);
    // Comes last, as the call-back may remove the menu that holds this item, the way the CLOSE of
    // InfoLayer does.
    tk::MenuItemSprite::activate();
}
