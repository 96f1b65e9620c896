#include "editor/EditorLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "data/DataManager.h"
#include "editor/PlistText.h"
#include "editor/RoomEditSession.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "room/AreaOutline.h"
#include "room/MainSprite.h"
#include "room/TouchGate.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scenes/GameScene.h"

namespace {

// Texts at 2.6 % of the room view's width; corners grabbed within 3 % of it.
constexpr float kFontShare = 0.026f;
constexpr double kGrabShare = 0.03;
// A press that moves less than this share of the view is a click.
constexpr double kClickShare = 0.008;
// The panel shows at most this many of a record's keys; the rest are counted.
constexpr size_t kMaxKeyLines = 9;
const tk::Color4B kSelection(255, 255, 255, 255);
const tk::Color4B kPanel(0, 0, 0, 210);

std::string fractions(const AreaBox& box) {
    char text[96];
    std::snprintf(text, sizeof text, "x %.4f  y %.4f  w %.4f  h %.4f", box.x, box.y, box.width, box.height);
    return text;
}

void addBar(tk::Node* parent, const tk::Color4B& colour, float x, float y, float w, float h) {
    tk::LayerColor* bar = tk::LayerColor::create(colour, std::max(w, 1.f), std::max(h, 1.f));
    bar->setPosition(x, y);
    parent->addChild(bar);
}

}  // namespace

void EditorLayer::toggle(GameScene* scene) {
    wanted_ = !wanted_;
    if (!scene) return;
    if (EditorLayer* shown = find(scene)) {
        if (!wanted_) shown->removeFromParent();
    } else {
        attachIfWanted(scene);
    }
}

void EditorLayer::attachIfWanted(GameScene* scene) {
    if (!wanted_ || !scene || find(scene)) return;
    if (EditorLayer* layer = create(scene)) scene->addChild(layer, kZOrder, kName);
}

EditorLayer* EditorLayer::find(GameScene* scene) {
    return scene ? dynamic_cast<EditorLayer*>(scene->getChildByName(kName)) : nullptr;
}

EditorLayer* EditorLayer::create(GameScene* scene) {
    return tk::createAutoreleased<EditorLayer>(scene);
}

bool EditorLayer::init(GameScene* scene) {
    if (!Node::init() || !scene) return false;
    scene_ = scene;
    setName(kName);
    RoomEditSession& session = RoomEditSession::current();
    if (!session.isOpen()) {
        std::string why;
        if (!session.open(why)) session.setStatus("cannot edit: " + why);
    }
    session.setChangeListener([scene] { scene->rebuildView(); });

    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tk::Touch* touch, tk::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](tk::Touch* touch, tk::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](tk::Touch* touch, tk::Event*) { onTouchEnded(touch); };
    listener->onTouchCancelled = [this](tk::Touch*, tk::Event*) {
        press_ = Press::None;
        previewing_ = false;
        refresh();
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    refresh();
    scheduleUpdate();
    return true;
}

void EditorLayer::onExit() {
    RoomEditSession::current().setChangeListener(nullptr);
    Node::onExit();
}

void EditorLayer::update(float) {
    if (currentState() != shownState_) refresh();
}

int EditorLayer::back() const {
    return DataManager::sharedManager()->getNowBack();
}

tk::Rect EditorLayer::roomBox() const {
    MainSprite* view = scene_->getMainSprite();
    return view ? view->getBoundingBox() : tk::Rect();
}

float EditorLayer::fontSize() const {
    const float width = roomBox().size.width;
    return (width > 0 ? width : scene_->getContentSize().width) * kFontShare;
}

void EditorLayer::pixelSize(double& px, double& py) const {
    MainSprite* view = scene_->getMainSprite();
    const tk::Size size = view ? view->getContentSize() : tk::Size();
    px = size.width > 0 ? 1.0 / size.width : 0.001;
    py = size.height > 0 ? 1.0 / size.height : 0.001;
}

std::string EditorLayer::currentState() const {
    const RoomEditSession& session = RoomEditSession::current();
    const int b = back();
    std::string state =
        std::to_string(b) + "|" + std::to_string(reinterpret_cast<uintptr_t>(scene_->getMainSprite())) + "|" +
        std::to_string(session.selected(b)) + "|" + session.status() + "|" +
        std::to_string(session.findings().size()) + "|" + std::to_string(session.areas(b).size());
    if (session.selected(b) >= 0) state += "|" + fractions(session.box(b, session.selected(b)));
    return state;
}

void EditorLayer::refresh() {
    removeAllChildren();
    panel_ = nullptr;
    shownState_ = currentState();
    drawAreas();
    const RoomEditSession& session = RoomEditSession::current();
    if (previewing_) {
        drawSelection(preview_);
    } else if (session.selected(back()) >= 0) {
        drawSelection(session.box(back(), session.selected(back())));
    }
    drawPanel();
}

void EditorLayer::drawAreas() {
    const tk::Rect room = roomBox();
    if (room.size.width <= 0) return;
    const tk::PlistArray& records = RoomEditSession::current().areas(back());
    for (size_t i = 0; i < records.size(); ++i) {
        const AreaBox box = RoomEditSession::current().box(back(), static_cast<int>(i));
        const tk::Rect area(room.origin.x + room.size.width * static_cast<float>(box.x),
                            room.origin.y + room.size.height * static_cast<float>(box.y),
                            room.size.width * static_cast<float>(box.width),
                            room.size.height * static_cast<float>(box.height));
        const TouchGate::Refusal refusal = TouchGate::check(records[i].asMap());
        addChild(AreaOutline::create(area, std::to_string(i), refusal == TouchGate::Refusal::None,
                                     TouchGate::keyOf(refusal), fontSize()));
    }
}

void EditorLayer::drawSelection(const AreaBox& box) {
    const tk::Rect room = roomBox();
    if (room.size.width <= 0) return;
    const float x = room.origin.x + room.size.width * static_cast<float>(box.x);
    const float y = room.origin.y + room.size.height * static_cast<float>(box.y);
    const float w = room.size.width * static_cast<float>(box.width);
    const float h = room.size.height * static_cast<float>(box.height);
    const float line = std::max(2.f, fontSize() / 5.f);
    addBar(this, kSelection, x - line, y - line, w + 2 * line, line);
    addBar(this, kSelection, x - line, y + h, w + 2 * line, line);
    addBar(this, kSelection, x - line, y, line, h);
    addBar(this, kSelection, x + w, y, line, h);
    const float handle = fontSize() * 0.9f;
    for (const tk::Vec2& corner :
         {tk::Vec2(x, y), tk::Vec2(x + w, y), tk::Vec2(x, y + h), tk::Vec2(x + w, y + h)})
        addBar(this, kSelection, corner.x - handle / 2, corner.y - handle / 2, handle, handle);
    tk::Label* numbers = tk::Label::createWithSystemFont(fractions(box), "", fontSize() * 0.8f);
    if (!numbers) return;
    numbers->setTextColor(tk::Color4B(255, 255, 160, 255));
    const tk::Size size = numbers->getContentSize();
    // Below the box, or above it when the box sits at the bottom of the view.
    const bool below = y - size.height - handle > room.origin.y;
    const float left = std::clamp(x, room.origin.x, room.origin.x + room.size.width - size.width);
    const float top = below ? y - handle / 2 - line : y + h + handle / 2 + line + size.height;
    addBar(this, kPanel, left - line, top - size.height - line, size.width + 2 * line,
           size.height + 2 * line);
    numbers->setAnchorPoint(tk::Vec2(0.f, 1.f));
    numbers->setPosition(left, top);
    addChild(numbers);
}

std::string EditorLayer::panelText() const {
    const RoomEditSession& session = RoomEditSession::current();
    const int b = back();
    const int index = session.selected(b);
    const size_t count = session.areas(b).size();
    std::string text = "EDIT back " + std::to_string(b) + " - ";
    text += index >= 0 ? "area " + std::to_string(index) + " of " + std::to_string(count)
                       : std::to_string(count) + " areas, none selected";
    text += "   (F4 plays)";
    if (index >= 0) {
        const tk::PlistMap& record = session.record(b, index);
        size_t shown = 0;
        for (const auto& [key, value] : record) {
            if (key == "x" || key == "y" || key == "width" || key == "height") continue;
            if (shown++ == kMaxKeyLines) break;
            text += "\n" + key + ": " + PlistText::oneLine(value, 60);
        }
        if (shown > kMaxKeyLines) text += "\n...";
    }
    text += "\n" + session.status();
    for (const std::string& finding : session.findings()) text += "\n" + finding;
    return text;
}

void EditorLayer::drawPanel() {
    // Over the room view (the banners may cover what is outside it), on the half away from the
    // selection, as high as its lines need and at most 45 % of the view.
    const tk::Rect room = roomBox();
    const tk::Rect area = room.size.width > 0 ? room : tk::Rect(tk::Vec2::ZERO, scene_->getContentSize());
    const RoomEditSession& session = RoomEditSession::current();
    const int selected = session.selected(back());
    const AreaBox box = previewing_ ? preview_ : session.box(back(), selected);
    const bool atBottom = (previewing_ || selected >= 0) && box.y + box.height / 2 > 0.5;
    const std::string text = panelText();
    const size_t lines = static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    const float margin = fontSize() / 2;
    const float wanted = static_cast<float>(lines) * fontSize() * 1.3f + 2 * margin;
    const float height = std::min(wanted, area.size.height * 0.45f);
    const float size = std::min(fontSize(), (height - 2 * margin) / (static_cast<float>(lines) * 1.3f));
    const float bottom = atBottom ? area.origin.y : area.origin.y + area.size.height - height;
    addBar(this, kPanel, area.origin.x, bottom, area.size.width, height);
    panel_ = tk::Label::createWithSystemFont(text, "", std::max(size, 6.f));
    if (!panel_) return;
    panel_->setAnchorPoint(tk::Vec2(0.f, 1.f));
    panel_->setPosition(area.origin.x + margin, bottom + height - margin);
    addChild(panel_);
}

void EditorLayer::fractionsAt(const tk::Vec2& point, double& fx, double& fy) const {
    const tk::Rect room = roomBox();
    fx = (point.x - room.origin.x) / room.size.width;
    fy = (point.y - room.origin.y) / room.size.height;
}

bool EditorLayer::onTouchBegan(tk::Touch* touch) {
    const tk::Rect room = roomBox();
    const tk::Vec2 point = touch->getLocation();
    if (room.size.width <= 0 || !room.containsPoint(point)) return false;
    RoomEditSession& session = RoomEditSession::current();
    if (!session.isOpen()) return true;
    fractionsAt(point, startX_, startY_);
    dragging_ = false;
    previewing_ = false;
    const int b = back();
    const int selected = session.selected(b);
    const double grabY = kGrabShare * room.size.width / room.size.height;
    handle_ = selected >= 0
                  ? area_edit::handleAt(session.box(b, selected), startX_, startY_, kGrabShare, grabY)
                  : AreaHandle::None;
    if (handle_ != AreaHandle::None) {
        press_ = Press::Handle;
        pressedIndex_ = selected;
        return true;
    }
    pressedIndex_ = -1;
    const tk::PlistArray& records = session.areas(b);
    for (size_t i = 0; i < records.size() && pressedIndex_ < 0; ++i) {
        if (session.box(b, static_cast<int>(i)).contains(startX_, startY_))
            pressedIndex_ = static_cast<int>(i);
    }
    press_ = pressedIndex_ >= 0 ? Press::Area : Press::Empty;
    return true;
}

void EditorLayer::onTouchMoved(tk::Touch* touch) {
    if (press_ == Press::None) return;
    double fx = 0, fy = 0;
    fractionsAt(touch->getLocation(), fx, fy);
    if (!dragging_ && std::hypot(fx - startX_, fy - startY_) < kClickShare) return;
    dragging_ = true;
    const RoomEditSession& session = RoomEditSession::current();
    switch (press_) {
        case Press::Handle:
            preview_ =
                area_edit::dragged(session.box(back(), pressedIndex_), handle_, fx - startX_, fy - startY_);
            break;
        case Press::Area:
            preview_ = area_edit::dragged(session.box(back(), pressedIndex_), AreaHandle::Body, fx - startX_,
                                          fy - startY_);
            break;
        case Press::Empty:
            preview_ = area_edit::spanning(startX_, startY_, fx, fy);
            break;
        case Press::None:
            break;
    }
    previewing_ = true;
    refresh();
}

void EditorLayer::onTouchEnded(tk::Touch* touch) {
    if (press_ == Press::None) return;
    onTouchMoved(touch);
    RoomEditSession& session = RoomEditSession::current();
    const Press press = press_;
    press_ = Press::None;
    previewing_ = false;
    if (!dragging_) {
        if (press == Press::Empty) {
            session.select(back(), -1);
        } else {
            session.selectAt(back(), startX_, startY_);
        }
    } else if (press == Press::Empty) {
        session.addArea(back(), preview_);
    } else {
        session.setBox(back(), pressedIndex_, preview_);
    }
    refresh();
}

bool EditorLayer::pressKey(EditorKey key, bool shift) {
    RoomEditSession& session = RoomEditSession::current();
    const int b = back();
    const int selected = session.selected(b);
    double px = 0, py = 0;
    pixelSize(px, py);
    const double steps = shift ? 10 : 1;
    const auto nudge = [&](double dx, double dy) {
        if (selected < 0) return false;
        session.setBox(b, selected, area_edit::dragged(session.box(b, selected), AreaHandle::Body, dx, dy));
        return true;
    };
    bool taken = false;
    switch (key) {
        case EditorKey::Delete:
            if (selected >= 0) session.removeArea(b, selected);
            taken = selected >= 0;
            break;
        case EditorKey::Left:
            taken = nudge(-px * steps, 0);
            break;
        case EditorKey::Right:
            taken = nudge(px * steps, 0);
            break;
        case EditorKey::Up:
            taken = nudge(0, py * steps);
            break;
        case EditorKey::Down:
            taken = nudge(0, -py * steps);
            break;
        case EditorKey::Undo:
            taken = session.undo();
            break;
        case EditorKey::Redo:
            taken = session.redo();
            break;
        case EditorKey::Save:
            session.save();
            taken = true;
            break;
    }
    refresh();
    return taken;
}
