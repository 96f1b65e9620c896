#pragma once

#include <functional>

#include "scene/Menu.h"

namespace tk {
class MenuItemSprite;
class Sprite;
}  // namespace tk

// An on/off switch: a track that takes the on or the off colour and a thumb that slides between the
// two ends. A menu holding one item; the call-back runs after every toggle by the player.
class CustomSwitch : public tk::Menu {
public:
    using Callback = std::function<void(CustomSwitch* sender)>;

    // size: the switch's height in its parent's units. Off, with the default colours.
    static CustomSwitch* create(float size, const Callback& callback);

    bool isOn() const { return on_; }
    // Without animation.
    void setOn(bool on);
    // Setting the current state again does nothing.
    void setOn(bool on, bool animated);

    // The track takes the colour at once when the switch is in that state.
    void setOnColor(const tk::Color3B& color);
    void setOffColor(const tk::Color3B& color);
    const tk::Color3B& getOnColor() const { return onColor_; }
    const tk::Color3B& getOffColor() const { return offColor_; }

    // The size of the switch item's bounding box.
    tk::Size getSwitchSize() const;

    // The item's tap handler: toggles with animation, then calls the call-back.
    void onTapThis(tk::Ref* sender);

    tk::MenuItemSprite* getSwitchItem() const { return switchItem_; }
    tk::Sprite* getThumb() const { return thumb_; }
    // In the item's own coordinates.
    const tk::Vec2& getOnPosition() const { return onPosition_; }
    const tk::Vec2& getOffPosition() const { return offPosition_; }

    static constexpr float kAnimationDuration = 0.2f;
    static const tk::Color3B kDefaultOnColor;
    static const tk::Color3B kDefaultOffColor;

protected:
    CustomSwitch() = default;
    ~CustomSwitch() override;

    bool initWithSize(float size, const Callback& callback);
    bool initialSwitchMenuItem();
    void switchAnimation(bool animated);

private:
    void tintTrack(const tk::Color3B& color);

    float size_ = 0.f;
    tk::Color3B onColor_ = kDefaultOnColor;
    tk::Color3B offColor_ = kDefaultOffColor;
    bool on_ = false;
    tk::Vec2 onPosition_;
    tk::Vec2 offPosition_;
    Callback callback_;

    // Children: the item is the menu's, the thumb the item's.
    tk::MenuItemSprite* switchItem_ = nullptr;
    tk::Sprite* thumb_ = nullptr;
};
