/*
 * Builds menu items whose images are sprites, made from file names or sprite-frame names. The
 * sprites are made first and then handed to initWithNormalSprite, so a name that fails stops the
 * creation before that step. The normal image is required, while the others may be left out.
 */
#include "scene/MenuItemImage.h"

#include "scene/Sprite.h"

namespace tk {

namespace {

// False when a name was given and no sprite could be made of it.
bool spriteOf(const std::string& name, bool frame, Node*& out) {
    out = nullptr;
    // An empty name succeeds with a null `out`, so a caller that needs the image must test the
    // pointer as well as the result.
    if (name.empty()) return true;
    out = frame ? Sprite::createWithSpriteFrameName(name) : Sprite::create(name);
    return out != nullptr;
}

}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
    // The empty name means that there is no disabled image.
    return create(normalImage, selectedImage, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
    auto* item = new MenuItemImage();
    if (item->initWithNormalImage(normalImage, selectedImage, disabledImage, callback)) {
        return static_cast<MenuItemImage*>(item->autorelease());
    }
    delete item;
    return nullptr;
}

MenuItemImage* MenuItemImage::createWithSpriteFrameNames(const std::string& normalFrame,
                                                         const std::string& selectedFrame,
                                                         const Callback& callback) {
    Node* normal = nullptr;
    Node* selected = nullptr;
    // The middle test rejects an empty normal name, which spriteOf itself accepts. An empty
    // selected name passes and leaves `selected` null.
    if (!spriteOf(normalFrame, true, normal) || !normal || !spriteOf(selectedFrame, true, selected)) {
        return nullptr;
    }
    auto* item = new MenuItemImage();
    if (item->initWithNormalSprite(normal, selected, nullptr, callback)) {
        return static_cast<MenuItemImage*>(item->autorelease());
    }
    delete item;
    return nullptr;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const Callback& callback) {
    Node* normal = nullptr;
    Node* selected = nullptr;
    Node* disabled = nullptr;
    // Stops at the first failure, so later images are not loaded once one is missing.
    if (!spriteOf(normalImage, false, normal) || !normal || !spriteOf(selectedImage, false, selected) ||
        !spriteOf(disabledImage, false, disabled)) {
        return false;
    }
    return initWithNormalSprite(normal, selected, disabled, callback);
}

void MenuItemImage::setNormalSpriteFrameName(const std::string& frameName) {
    // When no sprite can be made, the item keeps the image it has.
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(frameName)) setNormalImage(sprite);
}

void MenuItemImage::setSelectedSpriteFrameName(const std::string& frameName) {
    if (Sprite* sprite = Sprite::createWithSpriteFrameName(frameName)) setSelectedImage(sprite);
}

}  // namespace tk
