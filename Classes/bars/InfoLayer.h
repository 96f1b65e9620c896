#pragma once

#include "scene/LayerColor.h"

namespace tk {
class Sprite;
}

// The settings panel of the title scene: the SOUND and TAP IMAGE switches, the link to the maker's
// other games and "CLOSE", over a dimmed screen that takes every touch.
class InfoLayer : public tk::LayerColor {
public:
    static InfoLayer* create();
    bool init() override;

    tk::Sprite* getMainSprite() const { return mainSprite_; }

    // Names in the panel's tree.
    static constexpr const char* kInnerName = "inner";
    static constexpr const char* kSoundSwitchName = "soundSwitch";
    static constexpr const char* kTapImageSwitchName = "tapImageSwitch";
    static constexpr const char* kLinkMenuName = "linkMenu";
    static constexpr const char* kCloseMenuName = "closeMenu";

protected:
    InfoLayer() = default;
    ~InfoLayer() override;

    void createListener();
    bool createMain();
    void showAnimation();

private:
    tk::Sprite* mainSprite_ = nullptr;  // a child
};
