#pragma once

#include <string>
#include <vector>

#include "data/ReplaceType.h"
#include "room/MainSpriteDelegate.h"
#include "scene/LayerColor.h"

namespace tk {
class Scene;
}
class MainSprite;
class TopMenuSprite;
class UnderMenuSprite;

// The play scene. From the bottom up: the bottom banner area, the bottom bar, the room view (always
// 1.1 times as high as wide), the top bar and the top banner area. It keeps the bars for its whole
// life and swaps the room view whenever the player moves to another back.
class GameScene : public tk::LayerColor, public MainSpriteDelegate {
public:
    static tk::Scene* createScene();
    static GameScene* create();
    // A new play scene for the same moment of the game, laid out for another screen: at the current
    // back, without the opening story and without starting the music again.
    static tk::Scene* createSceneLaidOutAgain();
    ~GameScene() override;

    // Puts a new room view for the current back in place of the old one, with the transition of
    // the type, while a touch-blocking layer covers both.
    void changeMainSprite(ReplaceType type) override;
    // An author's hot reload: the content files are read again, and the room view of the current
    // back, its close-up (opened again at its first angle) and the bars are built anew. The progress
    // stays. Returns the files that could not be read (they keep their old content).
    std::vector<std::string> reloadContent();
    // Builds the current view, its close-up and the bars again from the content as it stands now.
    void rebuildView();
    // Shows the game interstitial; the float is ignored.
    void showIS(float dt);

    TopMenuSprite* getTopMenu() const { return topMenu_; }
    UnderMenuSprite* getUnderMenu() const { return underMenu_; }
    MainSprite* getMainSprite() const { return mainSprite_; }

    float getTopBannerHeight() const { return topBannerHeight_; }
    float getBannerHeight() const { return bannerHeight_; }
    float getMainHeight() const { return mainHeight_; }
    float getTopMenuHeight() const { return topMenuHeight_; }
    float getUnderMenuHeight() const { return underMenuHeight_; }

    bool init() override;
    void onEnterTransitionDidFinish() override;

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    GameScene() = default;

    void createTopMenu();
    void createUnderMenu();
    void createMain();
    void addNotification();
    void createHouseAd();

private:
    void onWillChangeBack(ReplaceType type);
    void showOpeningStory();
    tk::Rect mainRect() const;
    // The end of a swap: the old view goes, the new one becomes the room view.
    void completeSwap();
    // Ends a swap that is still running at once, as if its animation had run out.
    void finishSwap();

    // Children of the scene.
    TopMenuSprite* topMenu_ = nullptr;
    UnderMenuSprite* underMenu_ = nullptr;
    MainSprite* mainSprite_ = nullptr;
    // While a swap runs: the view going, the view coming and the layer that blocks touches.
    MainSprite* outgoing_ = nullptr;
    tk::RefPtr<MainSprite> incoming_;
    tk::RefPtr<tk::LayerColor> swapBlocker_;

    float topBannerHeight_ = 0.f;
    float bannerHeight_ = 0.f;
    float mainHeight_ = 0.f;
    float topMenuHeight_ = 0.f;
    float underMenuHeight_ = 0.f;
    bool laidOutAgain_ = false;  // made by createSceneLaidOutAgain
};
