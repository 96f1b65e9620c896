/*
 * Decides whether a tap would act by asking the layers from front to back. An open dialog answers
 * alone; without one come the running scene's buttons, then the room view, where an open close-up
 * answers in place of the room's areas. Areas are stored as fractions of a box, so both area
 * checks turn them into rectangles before testing the point. Nothing is kept between calls.
 */
#include "TapTargets.h"

#include <vector>

#include "GameScreen.h"
#include "app/Director.h"
#include "data/DataManager.h"
#include "puzzles/PopUpSprite.h"
#include "room/MainSprite.h"
#include "room/TouchGate.h"
#include "scene/MenuItem.h"
#include "scene/Scene.h"
#include "scenes/GameScene.h"

namespace {

bool onAButton(tk::Node* root, const tk::Vec2& point) {
    if (!root) return false;
    for (tk::MenuItem* item : GameScreen::enabledItems(root)) {
        if (GameScreen::worldBox(item).containsPoint(point)) return true;
    }
    return false;
}

// With a box starting at 100 and 400 wide, x 0.25 and width 0.5 give a rectangle from 200 to 400.
tk::Rect part(const tk::Rect& box, const tk::PlistValue& record) {
    return tk::Rect(box.origin.x + box.size.width * record["x"].asFloat(),
                    box.origin.y + box.size.height * record["y"].asFloat(), box.size.width * record["width"].asFloat(),
                    box.size.height * record["height"].asFloat());
}

bool onACloseUpArea(MainSprite* view, PopUpSprite* closeUp, const tk::Vec2& point) {
    if (!closeUp->getFrame()) return false;
    // The close-up's frame as its own taps measure it (as the debug view draws it).
    const tk::Rect frameBox = closeUp->getFrame()->getBoundingBox();
    // The frame's size is scaled by the view and centred on the view's position; a frame 300 wide
    // at scale 2, with the view at 320, spans 20 to 620.
    const float w = frameBox.size.width * view->getScaleX();
    const float h = frameBox.size.height * view->getScaleY();
    const tk::Rect frame(view->getPositionX() - w / 2, view->getPositionY() - h / 2, w, h);
    const tk::PlistValue touches(closeUp->getItemData());
    for (const tk::PlistValue& record : touches["touches"].asArray()) {
        if (!part(frame, record).containsPoint(point)) continue;
        // An area that would not act is passed over, so a later one overlapping it can still
        // answer.
        if (closeUp->checkTouchEnable(record["change"]) || record["changeAngle"].asBool()) return true;
    }
    return false;
}

bool onARoomArea(MainSprite* view, const tk::Vec2& point) {
    const tk::Rect box = view->getBoundingBox();
    if (!box.containsPoint(point)) return false;
    DataManager* data = DataManager::sharedManager();
    for (const tk::PlistValue& record : data->getTouchDataArray()) {
        if (!part(box, record).containsPoint(point)) continue;
        const tk::PlistValue& priorityWarp = record["priorityWarp"];
        // An enabled priority warp takes the tap before the gate is asked.
        if (!priorityWarp.isNull() && data->getEnableFlagWithFlagID(priorityWarp["flag"].asInt())) return true;
        if (TouchGate::check(record.asMap()) == TouchGate::Refusal::None) return true;
        // Record order matters here: a refused area hides those after it unless it lets touches
        // through.
        if (!record["touchThrough"].asBool()) return false;
    }
    return false;
}

}  // namespace

bool TapTargets::takesTapAt(const tk::Vec2& point) {
    const std::vector<GameScreen::Dialog> dialogs = GameScreen::openDialogs();
    if (!dialogs.empty()) return onAButton(dialogs.back().node, point);
    if (onAButton(tk::Director::getInstance()->getRunningScene(), point)) return true;
    GameScene* game = GameScreen::gameScene();
    MainSprite* view = game ? game->getMainSprite() : nullptr;
    if (!view) return false;
    if (auto* closeUp = dynamic_cast<PopUpSprite*>(view->getChildByName("popup")))
        return onACloseUpArea(view, closeUp, point);
    return onARoomArea(view, point);
}
