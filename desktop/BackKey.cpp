/*
 * Turns one press of the back key into at most one tap, looking from the front of the screen to
 * the back: open dialogs, then the close-up, then the room's centre arrow. The first layer found
 * decides, so a dialog or close-up that cannot be closed ends the press and nothing behind it is
 * tapped. The returned text tells what was done, and an empty one means no tap was given.
 */
#include "BackKey.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include "GameScreen.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "bars/UnderMenuSprite.h"
#include "base/Log.h"
#include "puzzles/PopUpSprite.h"
#include "room/MainSprite.h"
#include "scene/Menu.h"
#include "scene/MenuItem.h"
#include "scene/MenuItemSprite.h"
#include "scenes/GameScene.h"

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values, which the
// bytes of a sign such as "×" can be in a plain char.
std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The first enabled button with a closing text wins; failing that, a sole enabled button is taken
// whatever it says. Two buttons such as "YES" and "LATER" give null, as the key must not choose
// between them.
tk::MenuItem* closingButton(const GameScreen::Dialog& dialog) {
    // A rewarded video closed early gives no reward: the key leaves it to run out.
    if (dialog.kind == "rewardVideo" || dialog.kind == "story") return nullptr;
    const std::vector<tk::MenuItem*> items = GameScreen::enabledItems(dialog.node);
    for (tk::MenuItem* item : items) {
        if (BackKey::isClosingText(GameScreen::buttonText(item))) return item;
    }
    return items.size() == 1 ? items.front() : nullptr;
}

}  // namespace

bool BackKey::isClosingText(const std::string& text) {
    const std::string t = lowered(text);
    // "no" and "cancel" must be the whole text, but "close" may have something after it: "Close ×"
    // matches, "Not now" does not.
    return t == "no" || t == "cancel" || t.rfind("close", 0) == 0;
}

std::string BackKey::press() {
    const std::vector<GameScreen::Dialog> dialogs = GameScreen::openDialogs();
    // The list is walked from its end, where the front-most dialog stands; entries without a node
    // are passed over.
    for (auto it = dialogs.rbegin(); it != dialogs.rend(); ++it) {
        if (!it->node) continue;
        // The front-most dialog holds every touch: only it can be closed.
        tk::MenuItem* button = closingButton(*it);
        if (!button) {
            tk::log("Esc: the %s in front is not closed by the key", it->kind.c_str());
            return "";
        }
        // A tap the player could not give would not reach the button either: say so.
        const std::string hidden = GameScreen::whatHides(button);
        if (!hidden.empty()) {
            tk::log("Esc: \"%s\" of the %s %s: nothing was closed", GameScreen::buttonText(button).c_str(),
                    it->kind.c_str(), hidden.c_str());
            return "";
        }
        // The tap may end the dialog and its button with it.
        const std::string done =
            "closed the " + it->kind + " with \"" + GameScreen::buttonText(button) + "\"";
        GameScreen::tapWithKey(button);
        return done;
    }
    GameScene* game = GameScreen::gameScene();
    MainSprite* room = game ? game->getMainSprite() : nullptr;
    if (!room) return "";
    // The cast gives null both when there is no such child and when it is of another type; the
    // arrow is tried then.
    if (auto* popup = dynamic_cast<PopUpSprite*>(room->getChildByName("popup"))) {
        if (!popup->getCloseMenu()) return "";
        const std::vector<tk::MenuItem*> close = GameScreen::enabledItems(popup->getCloseMenu());
        if (close.empty()) return "";
        GameScreen::tapWithKey(close.front());
        return "closed the close-up";
    }
    if (game->getUnderMenu()) {
        const auto& arrows = game->getUnderMenu()->getArrows();
        if (arrows.size() > 1 && arrows[1] && arrows[1]->isVisible() && arrows[1]->isEnabled()) {
            GameScreen::tapWithKey(arrows[1].get());
            return "took the centre arrow";
        }
    }
    return "";
}
