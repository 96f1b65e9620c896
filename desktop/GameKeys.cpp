/*
 * Maps each key to one tap on a node of the current screen and returns a short text about it, or
 * "" when no tap was made. Arrows, item boxes and the hint button answer only in the play scene
 * with no dialog open, while the advance key works only on the front-most dialog. The taps go
 * through GameScreen, so this code calls no game action directly.
 */
#include "GameKeys.h"

#include <vector>

#include "BackKey.h"
#include "GameScreen.h"
#include "app/Director.h"
#include "bars/TopMenuSprite.h"
#include "bars/UnderMenuSprite.h"
#include "scene/Menu.h"
#include "scene/MenuItem.h"
#include "scene/MenuItemSprite.h"
#include "scenes/GameScene.h"

namespace {

std::string tapArrow(size_t index, const char* name) {
    GameScene* game = GameScreen::gameScene();
    if (!game || !game->getUnderMenu() || !GameScreen::openDialogs().empty()) return "";
    const auto& arrows = game->getUnderMenu()->getArrows();
    // A slot may be missing, empty, hidden or disabled; in each case the key does nothing.
    if (index >= arrows.size() || !arrows[index] || !arrows[index]->isVisible() ||
        !arrows[index]->isEnabled())
        return "";
    GameScreen::tapWithKey(arrows[index].get());
    return std::string("took the ") + name + " arrow";
}

std::string tapItemBox(int index) {
    GameScene* game = GameScreen::gameScene();
    if (!game || !game->getTopMenu() || !game->getTopMenu()->getItemMenu() ||
        !GameScreen::openDialogs().empty())
        return "";
    const std::vector<tk::Node*>& boxes = game->getTopMenu()->getItemMenu()->getChildren();
    if (index < 0 || index >= static_cast<int>(boxes.size())) return "";
    GameScreen::tapWithKey(boxes[static_cast<size_t>(index)]);
    // Boxes count from 0 in the code but from 1 in the text: index 2 gives "took item box 3".
    return "took item box " + std::to_string(index + 1);
}

std::string advance() {
    const std::vector<GameScreen::Dialog> dialogs = GameScreen::openDialogs();
    // The list runs back to front, so its last entry is the dialog the player faces.
    if (dialogs.empty() || !dialogs.back().node) return "";
    const GameScreen::Dialog& front = dialogs.back();
    if (front.kind == "story") {
        // A story moves on with a tap anywhere.
        const tk::Size screen = tk::Director::getInstance()->getVisibleSize();
        GameScreen::tapWithKeyAt(tk::Vec2(screen.width / 2, screen.height / 2));
        return "moved the story on";
    }
    // A rewarded video is left to run; this key does not press its buttons.
    if (front.kind == "rewardVideo") return "";
    const std::vector<tk::MenuItem*> items = GameScreen::enabledItems(front.node);
    tk::MenuItem* chosen = items.size() == 1 ? items.front() : nullptr;
    if (items.size() == 2) {
        const bool firstCloses = BackKey::isClosingText(GameScreen::buttonText(items[0]));
        const bool secondCloses = BackKey::isClosingText(GameScreen::buttonText(items[1]));
        // With two buttons the choice is clear only if exactly one has a closing text, and then
        // the other is taken. If both or neither close, or there are three or more buttons,
        // nothing is pressed.
        if (firstCloses != secondCloses) chosen = firstCloses ? items[1] : items[0];
    }
    if (!chosen) return "";
    // The text is read before the tap, as the tap may close the dialog and take the item with it.
    const std::string text = GameScreen::buttonText(chosen);
    GameScreen::tapWithKey(chosen);
    return "took \"" + text + "\" in the " + front.kind;
}

}  // namespace

std::string GameKeys::press(Key key, int item) {
    switch (key) {
        case Key::Left:
            // The arrows are stored left, centre, right, so Back uses index 1.
            return tapArrow(0, "left");
        case Key::Right:
            return tapArrow(2, "right");
        case Key::Back:
            return tapArrow(1, "centre");
        case Key::Item:
            return tapItemBox(item);
        case Key::Advance:
            return advance();
        case Key::Hint: {
            tk::Node* hint = GameScreen::hintButton();
            if (!hint || !GameScreen::openDialogs().empty()) return "";
            GameScreen::tapWithKey(hint);
            return "took the hint button";
        }
    }
    return "";
}
