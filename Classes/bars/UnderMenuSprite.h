#pragma once

#include <vector>

#include "plist/PlistValue.h"
#include "scene/Sprite.h"

namespace tk {
class MenuItemSprite;
}

// The black bar across the bottom of the play scene with the arrows left, centre and right. The
// current back's record says which arrows show and where each leads.
class UnderMenuSprite : public tk::Sprite {
public:
    // rect: the bar's centre in the parent and its size.
    static UnderMenuSprite* create(const tk::Rect& rect);
    ~UnderMenuSprite() override;

    virtual bool getEnable() const { return enable_; }
    virtual void setEnable(bool enable) { enable_ = enable; }

    // Takes a fresh copy of the current back's record.
    void loadData();
    // Shows the arrows the record names and hides (and disables) the others.
    void reloadArrows();

    // Left, centre, right.
    const std::vector<tk::RefPtr<tk::MenuItemSprite>>& getArrows() const { return arrows_; }

protected:
    UnderMenuSprite() = default;
    bool initWithRect(const tk::Rect& rect);

    void createArrows();

private:
    void onArrow(int index);

    tk::PlistMap backData_;
    std::vector<tk::RefPtr<tk::MenuItemSprite>> arrows_;
    bool enable_ = true;
};
