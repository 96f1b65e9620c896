/*
 * Answers questions about the running scene by reading its node tree afresh on each call and
 * keeping nothing between calls. Most answers come from visit, which walks every node, hidden ones
 * too, combined with isShowing, which drops those a player cannot see. Boxes come from
 * GameScreen::worldBox, and areaOf scales touch records into them. roomRecords gives nothing while
 * closeUpOf finds an open close-up, so room and close-up areas are not offered together.
 */
#include "ScreenProbe.h"

#include <algorithm>

#include "GameScreen.h"
#include "Utils/alerts/CustomAlert.h"
#include "app/Director.h"
#include "bars/HintLayer.h"
#include "data/DataManager.h"
#include "dialogs/ReviewLayer.h"
#include "puzzles/PopUpSprite.h"
#include "room/AnimateLayer.h"
#include "room/MainSprite.h"
#include "room/StoryLayer.h"
#include "scene/Label.h"
#include "scene/MenuItem.h"
#include "scene/MenuItemLabel.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"
#include "scenes/ClearScene.h"
#include "scenes/CorporationScene.h"
#include "scenes/GameScene.h"
#include "scenes/TitleScene.h"

using tk::PlistValue;

namespace {

// The text a button shows, for logs.
std::string caption(tk::Node* item) {
    // The walk cannot stop early, so the text.empty() test keeps the first label that has text.
    // With none, the name is used, then the tag: an unnamed item with tag 7 gives "tag 7".
    std::string text;
    ScreenProbe::visit(item, [&text](tk::Node* node) {
        if (auto* label = dynamic_cast<tk::Label*>(node); label && text.empty()) text = label->getString();
    });
    if (!text.empty()) return text;
    return item->getName().empty() ? "tag " + std::to_string(item->getTag()) : item->getName();
}

// A record holds fractions of the box, measured from its origin. In a 200 x 400 box at (100, 50),
// x 0.25, y 0.5, width 0.1 and height 0.2 give a 20 x 80 area at (150, 250).
tk::Rect areaOf(const PlistValue& record, const tk::Rect& box) {
    return tk::Rect(box.origin.x + box.size.width * record["x"].asFloat(),
                    box.origin.y + box.size.height * record["y"].asFloat(),
                    box.size.width * record["width"].asFloat(), box.size.height * record["height"].asFloat());
}

}  // namespace

void ScreenProbe::visit(tk::Node* root, const std::function<void(tk::Node*)>& each) {
    if (!root) return;
    // The node is handed over before its children are read, so children added by this call are
    // visited too.
    each(root);
    // A copy: the call may change the tree.
    const std::vector<tk::Node*> children = root->getChildren();
    for (tk::Node* child : children) visit(child, each);
}

bool ScreenProbe::isShowing(const tk::Node* node) {
    // Also covers null, which lets callers pass the result of a failed cast or lookup.
    if (!node || !node->isRunning()) return false;
    for (const tk::Node* n = node; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

std::vector<ScreenProbe::Target> ScreenProbe::buttons(tk::Scene* scene) {
    std::vector<Target> targets;
    const tk::Size screen = tk::Director::getInstance()->getVisibleSize();
    const tk::Rect onScreen(0, 0, screen.width, screen.height);
    visit(scene, [&](tk::Node* node) {
        auto* item = dynamic_cast<tk::MenuItem*>(node);
        if (!item || !item->isEnabled() || !isShowing(item)) return;
        const tk::Rect box = GameScreen::worldBox(item);
        const tk::Vec2 centre(box.getMidX(), box.getMidY());
        // The centre decides: on a screen 320 wide, a button from x 300 to 360 has its centre at
        // 330 and is left out, though part of it shows.
        if (!onScreen.containsPoint(centre)) return;
        targets.push_back(Target{box, "button " + caption(item)});
    });
    return targets;
}

tk::Rect ScreenProbe::roomBox(MainSprite* view) {
    return view ? GameScreen::worldBox(view) : tk::Rect();
}

std::vector<ScreenProbe::Target> ScreenProbe::roomRecords(MainSprite* view) {
    std::vector<Target> targets;
    if (!isShowing(view) || closeUpOf(view)) return targets;
    const tk::Rect box = roomBox(view);
    // The records come from DataManager, not from the view, which only supplies the box. Just the
    // area is read, so a record whose flags or items are not met is listed as well.
    const tk::PlistArray records = DataManager::sharedManager()->getTouchDataArray();
    for (size_t i = 0; i < records.size(); ++i) {
        targets.push_back(Target{areaOf(records[i], box), "room record " + std::to_string(i)});
    }
    return targets;
}

PopUpSprite* ScreenProbe::closeUpOf(MainSprite* view) {
    if (!view) return nullptr;
    // Looks at direct children only; the first one showing wins.
    for (tk::Node* child : view->getChildren()) {
        if (auto* popUp = dynamic_cast<PopUpSprite*>(child); popUp && isShowing(popUp)) return popUp;
    }
    return nullptr;
}

tk::Rect ScreenProbe::closeUpFrame(PopUpSprite* closeUp) {
    return closeUp && closeUp->getFrame() ? GameScreen::worldBox(closeUp->getFrame()) : tk::Rect();
}

std::vector<ScreenProbe::Target> ScreenProbe::closeUpAreas(PopUpSprite* closeUp) {
    std::vector<Target> targets;
    if (!closeUp || !closeUp->getFrame()) return targets;
    const tk::Rect frame = closeUpFrame(closeUp);
    // The frame comes first and is present even when the item has no "touches". The records after
    // it lie on the same frame, so the areas overlap.
    targets.push_back(Target{frame, "close-up frame"});
    auto it = closeUp->getItemData().find("touches");
    if (it == closeUp->getItemData().end()) return targets;
    const tk::PlistArray& records = it->second.asArray();
    for (size_t i = 0; i < records.size(); ++i) {
        targets.push_back(Target{areaOf(records[i], frame), "close-up record " + std::to_string(i)});
    }
    return targets;
}

std::string ScreenProbe::blocker(tk::Scene* scene) {
    tk::Director* director = tk::Director::getInstance();
    if (director->isAnimationStopped()) return "the game is in the background";
    if (director->isInTransition()) return "a scene transition";
    std::string found;
    bool modal = false;
    visit(scene, [&found, &modal](tk::Node* node) {
        if (!isShowing(node)) return;
        // Stories, alerts, the hint and the test ads' cards lie above the room and take the taps
        // themselves, whatever the room view blocks below them.
        const std::string& name = node->getName();
        if (dynamic_cast<StoryLayer*>(node) || dynamic_cast<CustomAlert*>(node) ||
            dynamic_cast<HintLayer*>(node) || name == "dialog" || name == "interstitial" ||
            name == "rewardVideo") {
            modal = true;
        }
        // Keeps the first reason found. The modal test has to stay above this return, or a story
        // visited after a blocking layer would be missed and the screen reported as blocked.
        if (!found.empty()) return;
        if (name == "disableLayer") found = "a layer that blocks taps";
        if (dynamic_cast<AnimateLayer*>(node)) found = "an animation layer";
    });
    return modal ? "" : found;
}

std::string ScreenProbe::sceneName(tk::Scene* scene) {
    if (!scene) return "none";
    // A transition is itself a scene, so it is tested before any child is looked at.
    if (dynamic_cast<tk::TransitionScene*>(scene)) return "transition";
    // The first child names the scene. Without children the layer is null, every cast below fails
    // and the answer is "other".
    tk::Node* layer = scene->getChildren().empty() ? nullptr : scene->getChildren().front();
    if (dynamic_cast<CorporationScene*>(layer)) return "logo";
    if (dynamic_cast<TitleScene*>(layer)) return "title";
    if (dynamic_cast<GameScene*>(layer)) return "game";
    if (dynamic_cast<ClearScene*>(layer)) {
        bool review = false;
        visit(scene,
              [&review](tk::Node* node) { review = review || dynamic_cast<ReviewLayer*>(node) != nullptr; });
        return review ? "review" : "clear";
    }
    return "other";
}
