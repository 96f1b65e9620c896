/*
 * Lays the room editor over a game scene: touches and keys become edits of the shared
 * RoomEditSession, and the picture is drawn from that session. The layer itself keeps just the
 * press under way, the text being typed and what was last drawn. refresh() throws the drawing away
 * and builds it anew, and update() calls it when the state has changed from elsewhere. Boxes are
 * fractions of the room view until they are drawn. Many helpers branch on placing(), since areas
 * and placements are stored differently.
 */
#include "editor/EditorLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "data/DataManager.h"
#include "editor/KeyPath.h"
#include "editor/PlistText.h"
#include "editor/RoomEditSession.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "room/AnimateLayer.h"
#include "room/AreaOutline.h"
#include "room/DebugView.h"
#include "room/MainSprite.h"
#include "room/StoryLayer.h"
#include "room/TouchGate.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/SpriteFrame.h"
#include "scene/SpriteFrameCache.h"
#include "scenes/GameScene.h"

namespace {

// Texts at 2.6 % of the room view's width; corners grabbed within 3 % of it.
constexpr float kFontShare = 0.026f;
constexpr double kGrabShare = 0.03;
// A press that moves less than this share of the view is a click.
constexpr double kClickShare = 0.008;
const tk::Color4B kSelection(255, 255, 255, 255);
const tk::Color4B kPanel(0, 0, 0, 210);

// A box without width and height is a point, for which just the position is written.
std::string fractions(const AreaBox& box) {
    char text[96];
    if (box.width == 0 && box.height == 0) {
        std::snprintf(text, sizeof text, "x %.4f  y %.4f", box.x, box.y);
    } else {
        std::snprintf(text, sizeof text, "x %.4f  y %.4f  w %.4f  h %.4f", box.x, box.y, box.width,
                      box.height);
    }
    return text;
}

// A side is at least 1 unit, so thin lines do not vanish.
void addBar(tk::Node* parent, const tk::Color4B& colour, float x, float y, float w, float h) {
    tk::LayerColor* bar = tk::LayerColor::create(colour, std::max(w, 1.f), std::max(h, 1.f));
    bar->setPosition(x, y);
    parent->addChild(bar);
}

}  // namespace

// The wish is flipped even without a scene; attachIfWanted() acts on it once there is one.
void EditorLayer::toggle(GameScene* scene) {
    wanted_ = !wanted_;
    if (!scene) return;
    if (EditorLayer* shown = find(scene)) {
        if (!wanted_) shown->removeFromParent();
    } else {
        attachIfWanted(scene);
    }
}

// A scene that already has the layer is left alone, so repeated calls do not stack editors.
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
    // The session outlives the layer, so one that is already open is reused with its edits. If
    // opening fails, the layer still appears and shows the reason in its status line.
    if (!session.isOpen()) {
        std::string why;
        if (!session.open(why)) session.setStatus("cannot edit: " + why);
    }
    // Both callbacks hold the scene pointer, so onExit() has to take them back; otherwise the
    // session could call a scene that is gone.
    session.setChangeListener([scene] { scene->rebuildView(); });
    session.setPictureShares([scene](const std::string& picture) {
        tk::SpriteFrame* frame = tk::SpriteFrameCache::getInstance().getSpriteFrameByName(picture);
        MainSprite* view = scene->getMainSprite();
        // An unknown picture or a view without size gives an empty share, which also avoids a
        // division by zero. A picture 320 wide in a view of 640 has a width share of 0.5.
        if (!frame || !view || view->getContentSize().width <= 0 || view->getContentSize().height <= 0)
            return PictureShare{};
        return PictureShare{frame->getOriginalSize().width / view->getContentSize().width,
                            frame->getOriginalSize().height / view->getContentSize().height};
    });

    auto* listener = tk::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](tk::Touch* touch, tk::Event*) { return onTouchBegan(touch); };
    listener->onTouchMoved = [this](tk::Touch* touch, tk::Event*) { onTouchMoved(touch); };
    listener->onTouchEnded = [this](tk::Touch* touch, tk::Event*) { onTouchEnded(touch); };
    // A cancelled touch drops its preview and writes nothing, as edits are made in onTouchEnded().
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

// Detaches the session from this scene before the node leaves it.
void EditorLayer::onExit() {
    RoomEditSession::current().setChangeListener(nullptr);
    RoomEditSession::current().setPictureShares(nullptr);
    Node::onExit();
}

// Polling catches what does not pass through this layer's own handlers, such as a change of the
// back or a close-up that opens.
void EditorLayer::update(float) {
    if (currentState() != shownState_) refresh();
}

int EditorLayer::back() const {
    return DataManager::sharedManager()->getNowBack();
}

// Empty when there is no main sprite; callers test the width before they divide by it or draw.
tk::Rect EditorLayer::roomBox() const {
    MainSprite* view = scene_->getMainSprite();
    return view ? view->getBoundingBox() : tk::Rect();
}

bool EditorLayer::placing() const {
    return RoomEditSession::current().mode() == RoomEditSession::Mode::Placements;
}

// Height over width. The fallback of 1.1 keeps the value above zero for callers that divide by it.
double EditorLayer::aspect() const {
    const tk::Rect room = roomBox();
    return room.size.width > 0 ? room.size.height / room.size.width : 1.1;
}

int EditorLayer::itemCount() const {
    const RoomEditSession& session = RoomEditSession::current();
    return static_cast<int>(placing() ? session.placementsOf(back()).size() : session.areas(back()).size());
}

// The index goes to the session unchecked, and onTouchBegan() and drawPanel() do pass -1 when
// nothing is selected.
AreaBox EditorLayer::itemBox(int index) const {
    const RoomEditSession& session = RoomEditSession::current();
    return placing() ? session.placementBox(back(), index, aspect()) : session.box(back(), index);
}

std::string EditorLayer::itemName(int index) const {
    if (!placing()) return "area " + std::to_string(index);
    const std::vector<Placement> all = RoomEditSession::current().placementsOf(back());
    return index >= 0 && static_cast<size_t>(index) < all.size() ? all[static_cast<size_t>(index)].name : "";
}

// Returns a reference, so a bad index or a missing entry needs the static empty map rather than a
// temporary one.
const tk::PlistMap& EditorLayer::itemRecord(int index) const {
    static const tk::PlistMap kNone;
    const RoomEditSession& session = RoomEditSession::current();
    if (!placing()) return session.record(back(), index);
    const std::vector<Placement> all = session.placementsOf(back());
    if (index < 0 || static_cast<size_t>(index) >= all.size()) return kNone;
    const tk::PlistValue* entry =
        KeyPath::find(session.backRecord(back()), all[static_cast<size_t>(index)].entry);
    return entry ? entry->asMap() : kNone;
}

// An area's box is simply set, but a placement can be refused; the reason then goes to the status
// line.
bool EditorLayer::moveItem(int index, const AreaBox& box) {
    RoomEditSession& session = RoomEditSession::current();
    if (!placing()) {
        session.setBox(back(), index, box);
        return true;
    }
    std::string why;
    if (session.setPlacementBox(back(), index, box, aspect(), why)) return true;
    session.setStatus(why);
    return false;
}

// For an area the path starts at its own record, for a placement at the record of the whole back.
// The index of a placement is therefore just checked, and the path has to carry the entry's name,
// as the rows of drawPanel() do.
bool EditorLayer::setItemKey(int index, const std::string& path, const tk::PlistValue& value,
                             std::string& why) {
    RoomEditSession& session = RoomEditSession::current();
    if (!placing()) return session.setKey(back(), index, path, value, why);
    const std::vector<Placement> all = session.placementsOf(back());
    if (index < 0 || static_cast<size_t>(index) >= all.size()) {
        why = "no placement is selected";
        return false;
    }
    return session.setBackKey(back(), path, value, why);
}

// With a view 1000 wide the letters are 26 high; without a view the scene's width is used.
float EditorLayer::fontSize() const {
    const float width = roomBox().size.width;
    return (width > 0 ? width : scene_->getContentSize().width) * kFontShare;
}

// Gives one unit of the view's content size as a fraction, the step of the arrow keys. In a view
// 640 wide that is 0.0015625, so a nudge from 0.5 is rounded to 0.5016.
void EditorLayer::pixelSize(double& px, double& py) const {
    MainSprite* view = scene_->getMainSprite();
    const tk::Size size = view ? view->getContentSize() : tk::Size();
    px = size.width > 0 ? 1.0 / size.width : 0.001;
    py = size.height > 0 ? 1.0 / size.height : 0.001;
}

// Joins what the drawing depends on into one string for update() to compare. The addresses stand
// for identity, so a rebuilt view or a newly opened close-up counts as a change. Whatever else the
// drawing comes to show must be added here, or it stays stale until the next refresh().
std::string EditorLayer::currentState() const {
    const RoomEditSession& session = RoomEditSession::current();
    const int b = back();
    MainSprite* view = scene_->getMainSprite();
    const tk::Node* closeUp = view ? view->getChildByName("popup") : nullptr;
    std::string state = std::to_string(b) + "|" + std::to_string(reinterpret_cast<uintptr_t>(view)) + "|" +
                        std::to_string(reinterpret_cast<uintptr_t>(closeUp)) + "|" +
                        std::to_string(session.selected(b)) + "|" + session.status() + "|" +
                        std::to_string(session.findings().size()) + "|" + std::to_string(itemCount()) + "|" +
                        (placing() ? "p" : "a");
    // With the box included, an edit that moves the selected item without the mouse is noticed
    // too.
    if (session.selected(b) >= 0) state += "|" + fractions(itemBox(session.selected(b)));
    return state;
}

// panelLines_ points at labels that are children of this layer, so it is emptied together with
// them. The order of drawing sets what lies on top: outlines, then the selection, then the panel.
void EditorLayer::refresh() {
    removeAllChildren();
    panelLines_.clear();
    shownState_ = currentState();
    drawAreas();
    const RoomEditSession& session = RoomEditSession::current();
    // During a drag the preview takes the place of the stored box, which stays unchanged until the
    // release.
    if (previewing_) {
        drawSelection(preview_);
    } else if (session.selected(back()) >= 0) {
        drawSelection(itemBox(session.selected(back())));
    }
    drawPanel();
}

void EditorLayer::drawAreas() {
    const tk::Rect room = roomBox();
    if (room.size.width <= 0) return;
    const RoomEditSession& session = RoomEditSession::current();
    const tk::PlistArray& records = session.areas(back());
    const float grab = room.size.width * static_cast<float>(kGrabShare);
    // An open close-up covers the back: only its own areas are shown, as the debug view shows them,
    // and the close-up takes the taps.
    MainSprite* view = scene_->getMainSprite();
    if (view && view->getChildByName("popup")) {
        for (AreaOutline* outline : DebugView::closeUpOutlines(view, fontSize())) addChild(outline);
        return;
    }
    // Fractions become scene positions: with the view at (0, 100) and 600 by 660 in size, a box at
    // x 0.25 and y 0.5 starts at (150, 430).
    for (int i = 0; i < itemCount(); ++i) {
        const AreaBox box = itemBox(i);
        tk::Rect area(room.origin.x + room.size.width * static_cast<float>(box.x),
                      room.origin.y + room.size.height * static_cast<float>(box.y),
                      room.size.width * static_cast<float>(box.width),
                      room.size.height * static_cast<float>(box.height));
        if (placing()) {
            // A point is drawn as the square a click takes it in.
            if (box.width == 0 && box.height == 0)
                area = tk::Rect(area.origin.x - grab, area.origin.y - grab, 2 * grab, 2 * grab);
            addChild(AreaOutline::create(area, itemName(i), true, "", fontSize()));
            continue;
        }
        // The gate's verdict goes into the outline, so the editor shows which areas would refuse a
        // touch and by which key. In this mode itemCount() is the size of this same array, so the
        // index fits.
        const TouchGate::Refusal refusal = TouchGate::check(records[static_cast<size_t>(i)].asMap());
        addChild(AreaOutline::create(area, std::to_string(i), refusal == TouchGate::Refusal::None,
                                     TouchGate::keyOf(refusal), fontSize()));
    }
}

// The bars lie outside the box and leave its content visible. The horizontal ones are longer by a
// line at both ends, which closes the corners; the handles are centred on the corners.
void EditorLayer::drawFrame(float x, float y, float w, float h, float line) {
    addBar(this, kSelection, x - line, y - line, w + 2 * line, line);
    addBar(this, kSelection, x - line, y + h, w + 2 * line, line);
    addBar(this, kSelection, x - line, y, line, h);
    addBar(this, kSelection, x + w, y, line, h);
    const float handle = fontSize() * 0.9f;
    for (const tk::Vec2& corner :
         {tk::Vec2(x, y), tk::Vec2(x + w, y), tk::Vec2(x, y + h), tk::Vec2(x + w, y + h)})
        addBar(this, kSelection, corner.x - handle / 2, corner.y - handle / 2, handle, handle);
}

void EditorLayer::drawSelection(const AreaBox& box) {
    const tk::Rect room = roomBox();
    if (room.size.width <= 0) return;
    const float x = room.origin.x + room.size.width * static_cast<float>(box.x);
    const float y = room.origin.y + room.size.height * static_cast<float>(box.y);
    const float w = room.size.width * static_cast<float>(box.width);
    const float h = room.size.height * static_cast<float>(box.height);
    // A fifth of the letter height, but at least 2: letters of 26 give a line of 5.2.
    const float line = std::max(2.f, fontSize() / 5.f);
    const float handle = fontSize() * 0.9f;
    if (w == 0 && h == 0) {
        // A point: a cross on it.
        const float arm = room.size.width * static_cast<float>(kGrabShare) * 1.5f;
        addBar(this, kSelection, x - arm, y - line / 2, 2 * arm, line);
        addBar(this, kSelection, x - line / 2, y - arm, line, 2 * arm);
    } else {
        drawFrame(x, y, w, h, line);
    }
    tk::Label* numbers = tk::Label::createWithSystemFont(fractions(box), "", fontSize() * 0.8f);
    // Without a label the frame stays and just the numbers are left out.
    if (!numbers) return;
    numbers->setTextColor(tk::Color4B(255, 255, 160, 255));
    const tk::Size size = numbers->getContentSize();
    // Below the box, or above it when the box sits at the bottom of the view.
    const bool below = y - size.height - handle > room.origin.y;
    // Shifted sideways where needed, so that the numbers of a box near the right edge stay within
    // the view.
    const float left = std::clamp(x, room.origin.x, room.origin.x + room.size.width - size.width);
    // This is the upper edge of the text, as the label is anchored at its top left corner. Above
    // the box, the text's own height therefore has to be added.
    const float top = below ? y - handle / 2 - line : y + h + handle / 2 + line + size.height;
    addBar(this, kPanel, left - line, top - size.height - line, size.width + 2 * line,
           size.height + 2 * line);
    numbers->setAnchorPoint(tk::Vec2(0.f, 1.f));
    numbers->setPosition(left, top);
    addChild(numbers);
}

// Gives the heading of the panel. An open close-up has its own, because the areas then shown are
// not the ones this editor changes.
std::vector<std::string> EditorLayer::panelLines() const {
    const RoomEditSession& session = RoomEditSession::current();
    const int b = back();
    const int index = session.selected(b);
    const int count = itemCount();
    std::string first = "EDIT back " + std::to_string(b) + " - ";
    MainSprite* view = scene_->getMainSprite();
    if (view && view->getChildByName("popup"))
        return {first + "a close-up is open: its areas are the item's, in item.plist"};
    if (placing()) {
        // Placements are counted from 1, so the first of three reads "1 of 3". Areas below keep
        // their index from 0, which matches the number on their outline.
        first += index >= 0 ? itemName(index) + " (" + std::to_string(index + 1) + " of " +
                                  std::to_string(count) + ")"
                            : std::to_string(count) + " placements, none selected";
        first += "   (Tab: areas, F4 plays)";
    } else {
        first += index >= 0 ? "area " + std::to_string(index) + " of " + std::to_string(count)
                            : std::to_string(count) + " areas, none selected";
        first += "   (Tab: placements, F4 plays)";
    }
    return {first};
}

// Read back from the labels on screen, so lines that found no room in the panel are absent.
std::string EditorLayer::panelText() const {
    std::string text;
    for (const tk::Label* line : panelLines_) text += (text.empty() ? "" : "\n") + line->getString();
    return text;
}

void EditorLayer::drawPanel() {
    // Over the room view (the banners may cover what is outside it), on the half away from the
    // selection, as high as its lines need and at most 45 % of the view.
    const RoomEditSession& session = RoomEditSession::current();
    const int selected = session.selected(back());
    // The rows are rebuilt on each drawing from the selected record; with nothing selected there
    // are none.
    rows_.clear();
    if (selected >= 0 && !placing()) {
        rows_ = PanelRows::forRecord(session.record(back(), selected));
    } else if (selected >= 0) {
        const Placement placement = session.placementsOf(back())[static_cast<size_t>(selected)];
        std::vector<std::string> placingKeys = {placement.xKey, placement.yKey};
        // The piece's start and goal share one entry: neither lists the keys that place the other.
        if (placement.entry == "dragableSprite")
            placingKeys = {"posX", "posY", "goalX", "goalY", "goalWidth", "goalHeight"};
        // The prefix makes the row's path start at the back's record, which is where setItemKey()
        // and clickRow() look it up for placements.
        rows_ = PanelRows::forRecord(itemRecord(selected), placingKeys, placement.entry + ".");
    }
    // Typed text belongs to one record: once the back or the selection has changed, it is dropped,
    // not written into the new one.
    if (isTyping() && (typingBack_ != back() || typingIndex_ != selected)) stopTyping();
    // The lines run in a fixed order: heading, rows, status, findings. firstRow and afterRows
    // remember where the rows lie, so that they can be coloured and clicked.
    std::vector<std::string> lines = panelLines();
    const size_t firstRow = lines.size();
    for (const PanelRow& row : rows_) {
        // The row being edited shows the typed text, with an underscore as its caret, in place of
        // the stored value.
        if (row.path == typingPath_) {
            lines.push_back(row.path + " = " + entry_ + "_   (Enter keeps, Esc drops)");
        } else {
            lines.push_back(row.label);
        }
    }
    const size_t afterRows = lines.size();
    lines.push_back(session.status());
    for (const std::string& finding : session.findings()) lines.push_back(finding);

    const tk::Rect room = roomBox();
    // Without a room view the panel uses the whole scene, so the status can still be read.
    const tk::Rect area = room.size.width > 0 ? room : tk::Rect(tk::Vec2::ZERO, scene_->getContentSize());
    const AreaBox box = previewing_ ? preview_ : itemBox(selected);
    // True when the middle of the box lies in the upper half: y 0.6 and height 0.2 give 0.7, so
    // the panel goes to the bottom.
    const bool atBottom = (previewing_ || selected >= 0) && box.y + box.height / 2 > 0.5;
    const float margin = fontSize() / 2;
    const float width = area.size.width - 2 * margin;
    // Smaller letters until the lines fit the panel's greatest height.
    float size = fontSize();
    std::vector<tk::Label*> labels;
    float height = 0;
    // Up to four tries, each with letters at 80 % of the last: 26, 20.8, 16.64, 13.312. The labels
    // of a failed try were not added to the layer, so clearing the list is enough.
    for (int attempt = 0; attempt < 4; ++attempt) {
        labels.clear();
        height = 2 * margin;
        for (const std::string& line : lines) {
            tk::Label* label = tk::Label::createWithSystemFont(line, "", size);
            if (!label) continue;
            label->setMaxLineWidth(width);
            labels.push_back(label);
            height += label->getContentSize().height + size * 0.2f;
        }
        if (height <= area.size.height * 0.45f) break;
        size *= 0.8f;
    }
    // If the smallest letters are still too high, the panel stops at its limit and the loop below
    // leaves out the lines at the end.
    height = std::min(height, area.size.height * 0.45f);
    const float bottom = atBottom ? area.origin.y : area.origin.y + area.size.height - height;
    // Kept for onTouchBegan(), which gives clicks on the panel precedence over the areas beneath
    // it.
    panelBox_ = tk::Rect(area.origin.x, bottom, area.size.width, height);
    addBar(this, kPanel, area.origin.x, bottom, area.size.width, height);
    panelLines_.clear();
    rowBoxes_.clear();
    float top = bottom + height - margin;
    for (size_t i = 0; i < labels.size(); ++i) {
        tk::Label* label = labels[i];
        const tk::Size size2 = label->getContentSize();
        // Lines are dropped from the end, so rowBoxes_ may be shorter than rows_, yet its entries
        // still begin at the first row.
        if (top - size2.height < bottom) break;
        label->setAnchorPoint(tk::Vec2(0.f, 1.f));
        label->setPosition(area.origin.x + margin, top);
        const bool isRow = i >= firstRow && i < afterRows;
        if (isRow) {
            // With one heading line firstRow is 1, so label 3 belongs to rows_[2].
            const PanelRow& row = rows_[i - firstRow];
            label->setTextColor(row.path == typingPath_ ? tk::Color4B(255, 255, 120, 255)
                                : row.editable()        ? tk::Color4B(200, 230, 255, 255)
                                                        : tk::Color4B(190, 190, 190, 255));
            // The strip spans the panel's full width, so a click beside the text also hits the
            // row.
            rowBoxes_.push_back(tk::Rect(area.origin.x, top - size2.height, area.size.width, size2.height));
        }
        addChild(label);
        panelLines_.push_back(label);
        top -= size2.height + size * 0.2f;
    }
}

// Returns true if the row was toggled or opened for typing. A row that cannot be edited here
// leaves a hint in the status line instead.
bool EditorLayer::clickRow(int index) {
    if (index < 0 || static_cast<size_t>(index) >= rows_.size()) return false;
    // Copied on purpose: refresh() rebuilds rows_, and a reference into it would dangle.
    const PanelRow row = rows_[static_cast<size_t>(index)];
    if (!row.editable()) {
        RoomEditSession::current().setStatus(row.path +
                                             " is edited in the file, or with \"edit set\" in a script");
        refresh();
        return false;
    }
    RoomEditSession& session = RoomEditSession::current();
    const int b = back();
    // Null when the record lacks the key; the code below then starts from false or from an empty
    // text.
    const tk::PlistValue* value =
        KeyPath::find(placing() ? session.backRecord(b) : session.record(b, session.selected(b)), row.path);
    // A switch needs no typing and flips at once; a missing key counts as false, so the first
    // click writes true.
    if (row.kind == PanelRow::Kind::Bool) {
        std::string why;
        setItemKey(session.selected(b), row.path, tk::PlistValue(!(value && value->asBool())), why);
        refresh();
        return true;
    }
    typingPath_ = row.path;
    typingKind_ = row.kind;
    // The back and the index are noted so that drawPanel() can tell when the selection has moved
    // away from the typed row.
    typingBack_ = b;
    typingIndex_ = session.selected(b);
    entry_ = value ? PanelRows::entryText(*value, row.kind) : "";
    entryFresh_ = true;
    refresh();
    return true;
}

// If the row opens with "120", typing "5" leaves "5", and a following "0" makes "50". Returns
// false when no row is open, so the caller can use the text otherwise.
bool EditorLayer::typeText(const std::string& text) {
    if (!isTyping()) return false;
    // The text shown when typing starts is taken whole by the first key, as a selected field's is.
    if (entryFresh_) entry_.clear();
    entryFresh_ = false;
    entry_ += text;
    refresh();
    return true;
}

// With an empty path no row is drawn as the typed one; the stored value is not touched.
void EditorLayer::stopTyping() {
    typingPath_.clear();
    entry_.clear();
}

// The text is parsed by the row's kind and then stored. If either step fails, the row stays open
// with its text, so that it can be corrected, and the status line names the key and the reason.
bool EditorLayer::applyTyping() {
    tk::PlistValue value;
    std::string why;
    RoomEditSession& session = RoomEditSession::current();
    if (!PanelRows::valueFromEntry(entry_, typingKind_, value, why) ||
        !setItemKey(session.selected(back()), typingPath_, value, why)) {
        session.setStatus(typingPath_ + ": " + why);
        return false;
    }
    stopTyping();
    return true;
}

// The room must have a size, which onTouchBegan() checks. During a drag the results can lie
// outside 0 to 1; the functions in area_edit bring the box back into the view.
void EditorLayer::fractionsAt(const tk::Vec2& point, double& fx, double& fy) const {
    const tk::Rect room = roomBox();
    fx = (point.x - room.origin.x) / room.size.width;
    fy = (point.y - room.origin.y) / room.size.height;
}

// Looks through the direct children of the scene and of the view for a blocking layer, a story or
// an animation; a missing view or an open close-up counts as busy too.
bool EditorLayer::roomIsBusy() const {
    MainSprite* view = scene_->getMainSprite();
    if (!view || view->getChildByName("popup")) return true;
    for (const tk::Node* parent :
         {static_cast<const tk::Node*>(scene_), static_cast<const tk::Node*>(view)}) {
        for (const tk::Node* child : parent->getChildren()) {
            if (child->getName() == "disableLayer" || dynamic_cast<const StoryLayer*>(child) ||
                dynamic_cast<const AnimateLayer*>(child))
                return true;
        }
    }
    return false;
}

// Returning false leaves the touch to the game, as when the room is busy or the point is outside
// it. Otherwise the touch is claimed, and the tests run from the panel to the selected item's
// handles, then the other items, then empty space.
bool EditorLayer::onTouchBegan(tk::Touch* touch) {
    if (roomIsBusy()) return false;
    const tk::Rect room = roomBox();
    // Converted to the scene's space, the one in which roomBox() and the panel's boxes are
    // compared with it.
    const tk::Vec2 point = scene_->convertToNodeSpace(touch->getLocation());
    if (room.size.width <= 0 || !room.containsPoint(point)) return false;
    RoomEditSession& session = RoomEditSession::current();
    // Claimed though there is nothing to edit, so the room does not react to clicks while the
    // editor lies over it.
    if (!session.isOpen()) return true;
    if (panelBox_.containsPoint(point)) {
        for (size_t i = 0; i < rowBoxes_.size(); ++i) {
            if (!rowBoxes_[i].containsPoint(point)) continue;
            clickRow(static_cast<int>(i));  // lays the panel out again
            break;
        }
        // With no press noted, the moves and the release of this touch are ignored.
        press_ = Press::None;
        return true;
    }
    if (isTyping()) {
        // A click elsewhere keeps what was typed, as leaving a text field does.
        applyTyping();
        refresh();
    }
    fractionsAt(point, startX_, startY_);
    dragging_ = false;
    previewing_ = false;
    const int b = back();
    const int selected = session.selected(b);
    // The same distance as the horizontal grab, in fractions of the height: in a view of 600 by
    // 660 the 18 units are 0.03 across and about 0.0273 upward.
    const double grabY = kGrabShare * room.size.width / room.size.height;
    // A point has no corners: it is taken within the grab of it, as a body.
    const AreaBox selectedBox = itemBox(selected);
    const bool isPoint = selectedBox.width == 0 && selectedBox.height == 0;
    // The selected item is asked before the others, body included, so it can be dragged even where
    // another area overlaps it.
    handle_ = selected >= 0 && !isPoint
                  ? area_edit::handleAt(selectedBox, startX_, startY_, kGrabShare, grabY)
                  : AreaHandle::None;
    if (handle_ != AreaHandle::None) {
        press_ = Press::Handle;
        pressedIndex_ = selected;
        return true;
    }
    pressedIndex_ = -1;
    // The first match ends the search, so the lowest index wins where items overlap. Placements
    // are widened by the grab distance, which makes points clickable.
    for (int i = 0; i < itemCount() && pressedIndex_ < 0; ++i) {
        const AreaBox box = itemBox(i);
        const AreaBox grabbed = placing() ? AreaBox{box.x - kGrabShare, box.y - grabY,
                                                    box.width + 2 * kGrabShare, box.height + 2 * grabY}
                                          : box;
        if (grabbed.contains(startX_, startY_)) pressedIndex_ = i;
    }
    // New areas are drawn on empty space; placements are only moved.
    press_ = pressedIndex_ >= 0 ? Press::Area : placing() ? Press::None : Press::Empty;
    // Among placements, a press on nothing clears the selection at once. Among areas this waits
    // for the release, since the press may begin a new area.
    if (press_ == Press::None) session.select(b, -1);
    return true;
}

void EditorLayer::onTouchMoved(tk::Touch* touch) {
    if (press_ == Press::None) return;
    double fx = 0, fy = 0;
    fractionsAt(scene_->convertToNodeSpace(touch->getLocation()), fx, fy);
    // Once a drag has begun it stays one, so returning close to the start does not turn it into a
    // click.
    if (!dragging_ && std::hypot(fx - startX_, fy - startY_) < kClickShare) return;
    dragging_ = true;
    // The box is worked out from the stored one and the whole distance since the press, not from
    // the last preview, so rounding errors do not add up.
    switch (press_) {
        case Press::Handle:
            preview_ = area_edit::dragged(itemBox(pressedIndex_), handle_, fx - startX_, fy - startY_);
            break;
        case Press::Area:
            preview_ =
                area_edit::dragged(itemBox(pressedIndex_), AreaHandle::Body, fx - startX_, fy - startY_);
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
    // Takes in the final position, and also lets a quick drag without moves in between count as
    // one.
    onTouchMoved(touch);
    RoomEditSession& session = RoomEditSession::current();
    const Press press = press_;
    // Cleared before the edit, so that a redraw it sets off shows the stored boxes and not the
    // preview.
    press_ = Press::None;
    previewing_ = false;
    if (!dragging_) {
        if (press == Press::Empty) {
            session.select(back(), -1);
        } else {
            // A click selects by the point where the press began. Dividing by the aspect gives the
            // vertical grab: 0.03 / 1.1 is about 0.0273.
            session.selectAt(back(), startX_, startY_, aspect(), kGrabShare, kGrabShare / aspect());
        }
    } else if (press == Press::Empty) {
        // The dragged box is written here, once per drag; until now it was just a preview.
        session.addArea(back(), preview_);
    } else {
        moveItem(pressedIndex_, preview_);
    }
    refresh();
}

// Returns whether the key was used. While a row is open for typing, its block takes each key, so
// undo, save or a nudge cannot act on the item behind the text.
bool EditorLayer::pressKey(EditorKey key, bool shift) {
    RoomEditSession& session = RoomEditSession::current();
    if (isTyping()) {
        switch (key) {
            case EditorKey::Enter:
                applyTyping();
                break;
            case EditorKey::Cancel:
                stopTyping();
                break;
            case EditorKey::Backspace:
            case EditorKey::Delete:
                // A text not yet touched goes as a whole, just as the first typed character would
                // replace it.
                if (entryFresh_) entry_.clear();
                entryFresh_ = false;
                // One character back: the bytes that continue a UTF-8 sequence go with it.
                while (!entry_.empty() && (static_cast<unsigned char>(entry_.back()) & 0xC0) == 0x80)
                    entry_.pop_back();
                // Removes the remaining lead byte, or a plain one-byte character: for "é", stored
                // as C3 A9, the loop took A9 and this takes C3.
                if (!entry_.empty()) entry_.pop_back();
                break;
            case EditorKey::Up:
            case EditorKey::Down:
                // Steps through the backs that exist and wraps around at both ends; the search
                // needs them in ascending order. With 1, 3 and 7, Up leads from 3 to 7 and from 7
                // to 1, Down from 1 to 7. A typed 5 goes to 7 or to 3.
                if (typingKind_ == PanelRow::Kind::Back && !session.backs().empty()) {
                    const std::vector<int>& backs = session.backs();
                    const int now = tk::PlistValue(entry_).asInt();
                    auto at = std::lower_bound(backs.begin(), backs.end(), now);
                    if (key == EditorKey::Up) {
                        at = (at != backs.end() && *at == now) ? at + 1 : at;
                        if (at == backs.end()) at = backs.begin();
                    } else {
                        at = at == backs.begin() ? backs.end() - 1 : at - 1;
                    }
                    entry_ = std::to_string(*at);
                }
                break;
            default:
                break;
        }
        refresh();
        return true;
    }
    const int b = back();
    const int selected = session.selected(b);
    double px = 0, py = 0;
    pixelSize(px, py);
    const double steps = shift ? 10 : 1;
    // Moves the item as a drag of its body would, so its size stays and it stops at the view's
    // edges. It reports the key as taken once something is selected, even if the move is refused.
    const auto nudge = [&](double dx, double dy) {
        if (selected < 0) return false;
        moveItem(selected, area_edit::dragged(itemBox(selected), AreaHandle::Body, dx, dy));
        return true;
    };
    bool taken = false;
    switch (key) {
        case EditorKey::Delete:
        case EditorKey::Backspace:
            // Placements belong to their widgets: they are moved, not deleted.
            taken = selected >= 0 && !placing();
            if (taken) session.removeArea(b, selected);
            break;
        case EditorKey::SwitchMode:
            session.setMode(placing() ? RoomEditSession::Mode::Areas : RoomEditSession::Mode::Placements);
            taken = true;
            break;
        // These two have a meaning only while typing; here they are reported as not taken.
        case EditorKey::Enter:
        case EditorKey::Cancel:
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
        // Undo and redo pass on the session's own answer as to whether the key was used.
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
    // Drawn again even for a key that was not taken, so a new status text shows at once.
    refresh();
    return taken;
}
