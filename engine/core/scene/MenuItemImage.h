#pragma once

#include <string>

#include "scene/MenuItemSprite.h"

namespace tk {

// A sprite item whose images are sprites made from image files or from sprite-frame names.
class MenuItemImage : public MenuItemSprite {
public:
    // An empty name leaves that image out. Null (logged) when an image cannot be made.
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage, const Callback& callback);
    static MenuItemImage* createWithSpriteFrameNames(const std::string& normalFrame,
                                                     const std::string& selectedFrame,
                                                     const Callback& callback = nullptr);

    void setNormalSpriteFrameName(const std::string& frameName);
    void setSelectedSpriteFrameName(const std::string& frameName);

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    MenuItemImage() = default;

    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const Callback& callback);
};

}  // namespace tk
