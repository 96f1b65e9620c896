#pragma once

#include "Utils/ads/RewardMovieManagerDelegate.h"
#include "scene/Sprite.h"

namespace tk {
class Label;
class Menu;
class MenuItemToggle;
class Ref;
}  // namespace tk

// The black bar across the top of the play scene: the hint button, one box per carried item and,
// while the minigame is played, the counter of mysteries found. A tap on a box selects its item; a
// second tap opens the item's close-up.
class TopMenuSprite : public tk::Sprite, public RewardMovieManagerDelegate {
public:
    // rect: the bar's centre in the parent and its size.
    static TopMenuSprite* create(const tk::Rect& rect);
    ~TopMenuSprite() override;

    virtual bool getEnable() const { return enable_; }
    virtual void setEnable(bool enable) { enable_ = enable; }
    // The rewarded video started from the hint button has closed.
    void didCloseRewardMovie(bool success) override;
    // Shows the hint layer over the running scene; the float is ignored.
    void createHintLayer(float dt);

    tk::Menu* getItemMenu() const { return itemMenu_; }
    // Null unless the minigame was being played when the bar was made.
    tk::Label* getMiniGameLabel() const { return miniGameLabel_; }
    float getMargin() const { return margin_; }
    float getBoxSize() const { return boxSize_; }
    float getHintSize() const { return hintSize_; }

protected:
    TopMenuSprite() = default;
    bool initWithRect(const tk::Rect& rect);

    void createHintButton();
    void createItemBoxes();
    // How many item boxes fit in the bar, after the hint button.
    size_t visibleBoxCount() const;
    void createMiniGameLabel();
    void reloadMinigameLabel();
    void addNotification();

private:
    void onHintButton();
    void onItemBox(tk::MenuItemToggle* box);

    float margin_ = 0.f;
    float boxSize_ = 0.f;
    float hintSize_ = 0.f;
    tk::Menu* itemMenu_ = nullptr;        // a child
    tk::Label* miniGameLabel_ = nullptr;  // a child
    bool miniGameLabelPlaced_ = false;
    bool enable_ = true;
};
