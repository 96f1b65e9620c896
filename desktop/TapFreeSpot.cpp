/*
 * Finds room for a square by gathering the boxes already in use and sliding the square down the
 * right edge until it overlaps none. The boxes are collected afresh on each call from the running
 * scene, the current overlay and the game scene, and a source that is absent adds nothing. Only
 * boxes that cross the square's column matter after that.
 */
#include "TapFreeSpot.h"

#include <string>
#include <vector>

#include "GameScreen.h"
#include "Utils/desktop/DesktopOverlay.h"
#include "app/Director.h"
#include "bars/TopMenuSprite.h"
#include "room/MainSprite.h"
#include "scene/Label.h"
#include "scene/MenuItem.h"
#include "scene/Scene.h"
#include "scenes/GameScene.h"

namespace {

bool isHostAd(const std::string& name) {
    return name.rfind("banner:", 0) == 0 || name.rfind("panel:", 0) == 0 || name.rfind("nativeVideo:", 0) == 0;
}

std::vector<tk::Rect> takenBoxes() {
    std::vector<tk::Rect> taken;
    auto addButtons = [&taken](tk::Node* root) {
        if (!root) return;
        for (tk::MenuItem* item : GameScreen::enabledItems(root)) taken.push_back(GameScreen::worldBox(item));
    };
    addButtons(tk::Director::getInstance()->getRunningScene());
    if (DesktopOverlay* overlay = DesktopOverlay::getCurrent()) {
        addButtons(overlay);
        // These parts are known by the prefix of their name, not as menu items, and only direct
        // children of the overlay are looked at.
        for (tk::Node* part : overlay->getChildren()) {
            if (part->isVisible() && isHostAd(part->getName())) taken.push_back(GameScreen::worldBox(part));
        }
    }
    if (GameScene* game = GameScreen::gameScene()) {
        if (MainSprite* view = game->getMainSprite()) taken.push_back(GameScreen::worldBox(view));
        TopMenuSprite* bar = game->getTopMenu();
        if (tk::Label* counter = bar ? bar->getMiniGameLabel() : nullptr) taken.push_back(GameScreen::worldBox(counter));
    }
    return taken;
}

}  // namespace

std::optional<tk::Rect> TapFreeSpot::atRightEdge(float side, float gap) {
    const tk::Director* director = tk::Director::getInstance();
    const tk::Vec2 origin = director->getVisibleOrigin();
    const tk::Size screen = director->getVisibleSize();
    const float right = origin.x + screen.width - gap;
    const float left = right - side;
    std::vector<tk::Rect> column;
    for (const tk::Rect& box : takenBoxes()) {
        if (box.getMinX() < right && box.getMaxX() > left && box.size.width > 0.f && box.size.height > 0.f)
            column.push_back(box);
    }
    // Design y runs up: the square's top starts at the screen's and goes below whatever it meets.
    float top = origin.y + screen.height - gap;
    // The boxes come in no order of height, so a move can bring the square onto one already
    // passed; passes repeat until nothing moves. With side 40, gap 10 and top 950, a box from 900
    // to 960 overlaps 910 to 950, so top becomes 890.
    for (bool moved = true; moved;) {
        moved = false;
        for (const tk::Rect& box : column) {
            if (box.getMinY() < top && box.getMaxY() > top - side) {
                top = box.getMinY() - gap;
                moved = true;
            }
        }
    }
    if (top - side < origin.y + gap) return std::nullopt;
    return tk::Rect(left, top - side, side, side);
}
