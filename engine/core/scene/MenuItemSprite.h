#pragma once

#include "scene/MenuItem.h"

namespace tk {

// An item that shows one node while idle, another while pressed and a third while disabled (each
// optional but the normal one). One node may serve in several roles. The item is as big as the
// normal image's content size, and the images sit at its origin.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                  const Callback& callback);

    void setNormalImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    void setSelectedImage(Node* image);
    Node* getSelectedImage() const { return selectedImage_; }
    void setDisabledImage(Node* image);
    Node* getDisabledImage() const { return disabledImage_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    MenuItemSprite() = default;

    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                              const Callback& callback);
    void updateImagesVisibility();

private:
    void replaceImage(Node*& slot, Node* image);

    // Children of the item: their parent holds them.
    Node* normalImage_ = nullptr;
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace tk
