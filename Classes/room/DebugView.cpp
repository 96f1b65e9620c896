/*
 * Keeps a drawn picture of the room's touch areas and game state in step with the data by
 * comparing text. On each update currentState packs what matters into one string; when it differs
 * from shownState_, refresh throws all children away and builds them again. The outlines come from
 * the room's touch records first and from the open close-up second, both turned from fractions of
 * a picture into scene units. The wanted_ flag is shared by all instances and outlives them, which
 * lets a later scene attach its own view.
 */
#include "room/DebugView.h"

#include <algorithm>
#include <cstdint>

#include "data/DataManager.h"
#include "puzzles/PopUpSprite.h"
#include "room/AreaOutline.h"
#include "room/MainSprite.h"
#include "room/TouchGate.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scenes/GameScene.h"

using tk::PlistValue;

namespace {

// Texts at 3 % of the room view's width (32 units on a phone 1080 wide).
constexpr float kFontShare = 0.03f;

// Lists the numbers with the marked one in brackets: 3, 5, 8 with 5 marked gives "3 [5] 8".
// Callers with nothing to mark pass -1.
std::string joined(const std::vector<int>& numbers, int marked) {
    std::string text;
    for (int n : numbers) {
        if (!text.empty()) text += ' ';
        if (n == marked) text += '[';
        text += std::to_string(n);
        if (n == marked) text += ']';
    }
    return text.empty() ? "none" : text;
}

// The keys are text, so they are turned into numbers before sorting; as text, "10" would come
// before "9".
std::vector<int> setFlags(const tk::PlistMap& flags) {
    std::vector<int> ids;
    for (const auto& [key, value] : flags) {
        if (value.asBool()) ids.push_back(PlistValue(key).asInt());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::string keyValues(const tk::PlistMap& flags) {
    std::string text;
    for (const auto& [key, value] : flags) text += (text.empty() ? "" : " ") + key + "=" + value.asString();
    return text.empty() ? "none" : text;
}

// The close-up is found by its node name, the same "popup" that MainSprite::reloadSprite spares.
// Null when there is no view, no such child or a child of another class.
PopUpSprite* closeUpOf(MainSprite* view) {
    return view ? dynamic_cast<PopUpSprite*>(view->getChildByName("popup")) : nullptr;
}

}  // namespace

// The flag flips even without a scene, so the choice holds for the next one. On a scene, the view
// is then removed or attached to match.
void DebugView::toggle(GameScene* scene) {
    wanted_ = !wanted_;
    if (!scene) return;
    if (DebugView* shown = find(scene)) {
        if (!wanted_) shown->removeFromParent();
    } else {
        attachIfWanted(scene);
    }
}

void DebugView::attachIfWanted(GameScene* scene) {
    // The find check keeps a second view from being stacked on the first when this is called again
    // for the same scene.
    if (!wanted_ || !scene || find(scene)) return;
    if (DebugView* view = create(scene)) scene->addChild(view, kZOrder, kName);
}

DebugView* DebugView::find(GameScene* scene) {
    return scene ? dynamic_cast<DebugView*>(scene->getChildByName(kName)) : nullptr;
}

DebugView* DebugView::create(GameScene* scene) {
    return tk::createAutoreleased<DebugView>(scene);
}

bool DebugView::init(GameScene* scene) {
    if (!Node::init() || !scene) return false;
    // Must be set before refresh, which reads the room view and its size through it.
    scene_ = scene;
    setName(kName);
    refresh();
    scheduleUpdate();
    return true;
}

void DebugView::update(float) {
    if (currentState() != shownState_) refresh();
}

// Besides the corner text this holds values that are not written on screen, such as the other
// flags and the minigame state, so that a change in them also redraws the outlines. The addresses
// are only compared, to notice a view or close-up that was replaced; -1 stands for the angle when
// no close-up is open. A new input that affects the outlines has to be added here, or they go
// stale.
std::string DebugView::currentState() const {
    DataManager* data = DataManager::sharedManager();
    MainSprite* view = scene_->getMainSprite();
    PopUpSprite* closeUp = closeUpOf(view);
    std::string state = std::to_string(data->getNowBack()) + "|" +
                        std::to_string(reinterpret_cast<uintptr_t>(view)) + "|" +
                        std::to_string(reinterpret_cast<uintptr_t>(closeUp)) + "|" +
                        std::to_string(closeUp ? closeUp->getAngle() : -1) + "|" +
                        std::to_string(data->getShowingItemID()) + "|" + cornerText() + "|" +
                        keyValues(data->getOtherFlagMap()) + "|" + (data->isPlayingMinigame() ? "m" : "");
    return state;
}

std::string DebugView::cornerText() const {
    DataManager* data = DataManager::sharedManager();
    return "back " + std::to_string(data->getNowBack()) +
           "\nflags: " + joined(setFlags(data->getFlagMap()), -1) +
           "\nitems: " + joined(data->getItems(), data->getSelectedItemID()) +
           "\ntemporary: " + keyValues(data->getTemporaryFlagMap());
}

void DebugView::refresh() {
    removeAllChildren();
    // These pointers refer to the children just removed, so they are cleared before anything is
    // built again.
    outlines_.clear();
    corner_ = nullptr;
    // Recorded here so that the next update sees no difference; otherwise the view would be
    // rebuilt every frame.
    shownState_ = currentState();
    addRoomAreas();
    addCloseUpAreas();

    MainSprite* view = scene_->getMainSprite();
    const tk::Rect room = view ? view->getBoundingBox() : tk::Rect(tk::Vec2::ZERO, scene_->getContentSize());
    const float margin = fontSize() / 3.f;
    corner_ = tk::Label::createWithSystemFont(cornerText(), "", fontSize());
    if (!corner_) return;
    const tk::Size size = corner_->getContentSize();
    tk::LayerColor* shade =
        tk::LayerColor::create(tk::Color4B(0, 0, 0, 160), size.width + 2 * margin, size.height + 2 * margin);
    // The shade's top edge meets the room's top edge, and it is added before the label so that the
    // text is drawn over it. At a room width of 1080 the font is 32.4 and the margin 10.8, so a
    // label 200 wide gets a shade 221.6 wide.
    shade->setPosition(room.origin.x, room.origin.y + room.size.height - size.height - 2 * margin);
    addChild(shade);
    corner_->setAnchorPoint(tk::Vec2(0.f, 1.f));
    corner_->setPosition(room.origin.x + margin, room.origin.y + room.size.height - margin);
    addChild(corner_);
}

float DebugView::fontSize() const {
    MainSprite* view = scene_->getMainSprite();
    return (view ? view->getBoundingBox().size.width : scene_->getContentSize().width) * kFontShare;
}

void DebugView::addRoomAreas() {
    MainSprite* view = scene_->getMainSprite();
    if (!view) return;
    const tk::Rect box = view->getBoundingBox();
    const tk::PlistArray records = DataManager::sharedManager()->getTouchDataArray();
    for (size_t i = 0; i < records.size(); ++i) {
        const PlistValue& record = records[i];
        // Records hold fractions of the view's box, measured from its lower left corner: x 0.25 on
        // a view 1080 wide starts 270 units from the left edge.
        const tk::Rect area(box.origin.x + box.size.width * record["x"].asFloat(),
                            box.origin.y + box.size.height * record["y"].asFloat(),
                            box.size.width * record["width"].asFloat(),
                            box.size.height * record["height"].asFloat());
        const TouchGate::Refusal refusal = TouchGate::check(record.asMap());
        AreaOutline* outline =
            AreaOutline::create(area, std::to_string(i), refusal == TouchGate::Refusal::None,
                                TouchGate::keyOf(refusal), fontSize());
        addChild(outline);
        outlines_.push_back(outline);
    }
}

void DebugView::addCloseUpAreas() {
    for (AreaOutline* outline : closeUpOutlines(scene_->getMainSprite(), fontSize())) {
        addChild(outline);
        outlines_.push_back(outline);
    }
}

// Static, so it works without a debug view on screen. The outlines come back without a parent, and
// the caller has to add them to one.
std::vector<AreaOutline*> DebugView::closeUpOutlines(MainSprite* view, float fontSize) {
    std::vector<AreaOutline*> outlines;
    PopUpSprite* closeUp = closeUpOf(view);
    if (!closeUp || !closeUp->getFrame()) return outlines;
    // The close-up's frame as its own taps measure it.
    const tk::Rect frameBox = closeUp->getFrame()->getBoundingBox();
    // The close-up is a child of the view, so its frame is measured before the view's scale: 400
    // wide at scale 1.5 covers 600. Centred on a view at x 540, it starts at 240.
    const float w = frameBox.size.width * view->getScaleX();
    const float h = frameBox.size.height * view->getScaleY();
    const tk::Vec2 centre = view->getPosition();
    const tk::Rect frame(centre.x - w / 2, centre.y - h / 2, w, h);
    // A named local on purpose: records may refer into it during the whole loop.
    const PlistValue touches(closeUp->getItemData());
    const tk::PlistArray& records = touches["touches"].asArray();
    for (size_t i = 0; i < records.size(); ++i) {
        const PlistValue& record = records[i];
        const tk::Rect area(frame.origin.x + w * record["x"].asFloat(),
                            frame.origin.y + h * record["y"].asFloat(), w * record["width"].asFloat(),
                            h * record["height"].asFloat());
        // An area that turns the close-up is accepted even when its "change" value is refused.
        const bool accepted = closeUp->checkTouchEnable(record["change"]) || record["changeAngle"].asBool();
        outlines.push_back(AreaOutline::create(area, "popup " + std::to_string(i), accepted,
                                               accepted ? "" : "change", fontSize));
    }
    return outlines;
}
