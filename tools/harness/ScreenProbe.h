#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Types.h"

namespace tk {
class Node;
class Scene;
}  // namespace tk
class MainSprite;
class PopUpSprite;

// Looks at the running scene the way a player looks at the screen: what can be tapped, and whether
// anything takes every tap and does nothing with it. Points are in design units (origin at the
// bottom-left corner).
class ScreenProbe {
public:
    struct Target {
        tk::Rect area;     // where a tap reaches it
        std::string what;  // for logs: "button START", "room record 3", ...
    };

    // Every enabled menu item that shows (its ancestors too) and lies on the screen: the scenes'
    // buttons and menus, alert and dialog buttons, the test ads' close buttons, the item boxes and
    // the arrows.
    static std::vector<Target> buttons(tk::Scene* scene);
    // The touch records of the room view on screen, when no close-up covers it.
    static std::vector<Target> roomRecords(MainSprite* view);
    // The tap areas of the open close-up, and its frame as a whole.
    static std::vector<Target> closeUpAreas(PopUpSprite* closeUp);
    // The box of the room view / of the close-up's frame, in world units.
    static tk::Rect roomBox(MainSprite* view);
    static tk::Rect closeUpFrame(PopUpSprite* closeUp);

    // Why a tap anywhere would do nothing now, or "" when the screen takes taps: a scene transition,
    // a layer that blocks taps while something plays out, the game in the background. A story, an
    // alert, the hint or a test ad's card on screen takes taps above whatever the room blocks.
    static std::string blocker(tk::Scene* scene);

    // What runs: "logo", "title", "game", "clear", "review" (the review layer over the clear scene),
    // "transition", "none" or "other".
    static std::string sceneName(tk::Scene* scene);

    // The open close-up of the view, or null.
    static PopUpSprite* closeUpOf(MainSprite* view);
    // Whether the node and all its ancestors are visible and it is in the running tree.
    static bool isShowing(const tk::Node* node);
    // Every node under root, root first, children in drawing order.
    static void visit(tk::Node* root, const std::function<void(tk::Node*)>& each);
};
