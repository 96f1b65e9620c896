#pragma once

#include "scene/LayerColor.h"

namespace tk {
class Scene;
}

// The start screen: the game's name, a picture of the room, the information button and the menu
// "START", "CONTINUE", "MORE GAMES".
class TitleScene : public tk::LayerColor {
public:
    // The name of the button that opens the information layer.
    static constexpr const char* kInfoButtonName = "info";

    static tk::Scene* createScene();
    static TitleScene* create();
    ~TitleScene() override;

    // Goes to the game scene through a 0.5 s fade through black, once: later calls do nothing.
    void replaceToGameScene();
    // Shows the game interstitial; the float is ignored.
    void showIS(float dt);

    // Whether no title scene has finished its entry yet in this process.
    static bool isFirstTitle();
    // As after a restart of the program (tests only).
    static void resetFirstTitle();
    // The next title to be shown leaves its house ad out (one built again in another language).
    static void skipNextHouseAd();

    bool init() override;
    void onEnterTransitionDidFinish() override;

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    TitleScene() = default;

    void createUpperMenu();
    void createTitleName();
    void createObject();
    void createMenu();
    void addNotification();

private:
    void onMenuItem(int tag);
    float menuTop() const;
    void confirmNewGame();

    bool transitionStarted_ = false;
    float titleBottom_ = 0;  // the lower edge of the game's name
};
