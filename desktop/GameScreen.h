#pragma once

#include <string>
#include <vector>

#include "base/Types.h"

class GameScene;
namespace tk {
class MenuItem;
class Node;
class Scene;
}  // namespace tk

// What the player sees now, read from the director's scene graph and the game's own classes: which
// scene runs, the dialogs that are open, the buttons in them and the texts on screen. Nodes are
// taken in the order they are drawn, so the last of a kind is the one in front.
class GameScreen {
public:
    // "logo", "title", "game", "clear", "review" (the review layer over the clear scene),
    // "transition" while one scene fades into another, or "none".
    static std::string sceneName();
    // The play scene's layer while it is the running scene; null otherwise.
    static GameScene* gameScene();

    // The text of every label that shows some now (visible, not fully transparent, on the screen).
    static std::vector<std::string> textsOnScreen();

    struct Dialog {
        // "alert", "info", "review", "story" (a message sequence), "native" (the host's alerts),
        // "interstitial" or "rewardVideo" (the host's test ads).
        std::string kind;
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        tk::Node* node = nullptr;  // what the player taps in; null for the host's alerts behind the top one
    };
    // Back to front: the game's own dialogs in drawing order, then the desktop host's, which are drawn
    // above everything.
    static std::vector<Dialog> openDialogs();

    // The button or menu item that shows `text` (or, failing that, is named `text`) in the front-most
    // dialog that has buttons, or in the menus on screen when no dialog is open. Null when there is
    // none; `offered` then says where it looked and what there was to tap.
    static tk::MenuItem* findButton(const std::string& text, std::string& offered);
    // The text a menu item shows: its label's, or the first label inside it.
    static std::string buttonText(const tk::Node* item);

    // The rectangle a node's content covers on the screen.
    static tk::Rect worldBox(const tk::Node* node);
    // The visible, enabled buttons under root, in drawing order.
    static std::vector<tk::MenuItem*> enabledItems(tk::Node* root);
    // The top bar's hint button in the play scene, or null.
    static tk::Node* hintButton();
    // A tap at the node's centre, as a key of the window gives it: a finger of its own (so a mouse
    // button held down is not disturbed), through the view, so whatever covers the node takes it.
    static void tapWithKey(const tk::Node* node);
    static void tapWithKeyAt(const tk::Vec2& point);
    // Why the player cannot see the node whole ("is cut off by the edge of the screen", "lies under
    // banner:UNIT"), or "" when nothing hides it. Parts of the desktop host's overlay hide only what
    // is not theirs.
    static std::string whatHides(const tk::Node* node);

    // What keeps the game from being settled: a scene transition, an action running, a layer that
    // blocks touches for the time of an effect, a rewarded video playing, host call-backs waiting.
    // "" when there is none.
    static std::string busyReason();
};
