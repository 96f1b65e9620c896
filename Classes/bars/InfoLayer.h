#pragma once

#include <functional>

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
    // The desktop's rows, when a host can apply them (PlayerPreferences).
    static constexpr const char* kLanguageMenuName = "languageMenu";
    static constexpr const char* kMusicMenuName = "musicMenu";
    static constexpr const char* kEffectsMenuName = "effectsMenu";
    static constexpr const char* kFullScreenSwitchName = "fullScreenSwitch";

protected:
    InfoLayer() = default;
    ~InfoLayer() override;

    void createListener();
    bool createMain();
    bool addDesktopRows(tk::Node* inner, float fontSize, const std::function<float(int)>& rowTop);
    static void rebuildTitleInNewLanguage();
    void showAnimation();

private:
    tk::Sprite* mainSprite_ = nullptr;  // a child
};
