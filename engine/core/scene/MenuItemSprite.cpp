/*
 * Holds up to three child nodes and makes visible the one that matches the item's state. Each
 * state change runs the base class first and then updateImagesVisibility(), which reads
 * isEnabled() and isSelected() afresh; the image setters reach it through replaceImage(). The
 * slots may share a node, so adding and removing depend on all three.
 */
#include "scene/MenuItemSprite.h"

namespace tk {

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, const Callback& callback) {
    return create(normalImage, selectedImage, nullptr, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    auto* item = new MenuItemSprite();
    if (item->initWithNormalSprite(normalImage, selectedImage, disabledImage, callback)) {
        return static_cast<MenuItemSprite*>(item->autorelease());
    }
    delete item;
    return nullptr;
}

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                          const Callback& callback) {
    if (!normalImage || !initWithCallback(callback)) return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    Node* old = slot;
    slot = image;
    // A node that already fills another slot is a child already and is not added again.
    if (image && image->getParent() != this) {
        addChild(image);
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
    }
    // Tested after the slot has changed. With A as both normal and selected image, setting B as
    // selected leaves A in the normal slot, so A stays a child.
    const bool oldStillUsed = old == normalImage_ || old == selectedImage_ || old == disabledImage_;
    if (old && !oldStillUsed) removeChild(old, true);
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    if (!image) return;
    replaceImage(normalImage_, image);
    // Runs for an unchanged image too, so passing it again picks up its new size.
    setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabledImage_, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normalImage_;
    // An empty slot falls back to the normal image, and a disabled item ignores the pressed state.
    if (!isEnabled() && disabledImage_) {
        shown = disabledImage_;
    } else if (isEnabled() && isSelected() && selectedImage_) {
        shown = selectedImage_;
    }
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image) image->setVisible(image == shown);
    }
}

}  // namespace tk
