/*
 * Turns the touches of one finger into selected, unselected and activate calls on child items. A
 * touch that begins on an item starts the tracking, moves shift the selection, and an end or
 * cancel stops the tracking and clears the selection. The flag and the selected item are shared by
 * these handlers, so removing the selected child or leaving the scene has to clear them too. The
 * align methods are separate and only set the children's positions.
 */
#include "scene/Menu.h"

#include <algorithm>

#include "app/Director.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"

namespace tk {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (menu->initWithArray(items)) return static_cast<Menu*>(menu->autorelease());
    delete menu;
    return nullptr;
}

bool Menu::init() {
    return initWithArray({});
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    Director* director = Director::getInstance();
    const Size visible = director->getVisibleSize();
    setContentSize(visible);
    // With the anchor ignored, this puts the menu's origin at the centre: a visible size of 800 by
    // 600 with origin (0, 0) gives (400, 300).
    setPosition(director->getVisibleOrigin() + Vec2(visible.width / 2.f, visible.height / 2.f));
    for (MenuItem* item : items) {
        // Null entries are skipped, so a list may contain them.
        if (item) addChild(item);
    }
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!dispatcher) return false;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The handlers hold a bare `this` and must not be called once the menu is gone.
    listener->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch) const {
    // Runs backwards so that the later of two overlapping children wins. Children that are not
    // menu items are passed over.
    const std::vector<Node*>& children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() &&
            item->containsWorldPoint(touch->getLocation())) {
            return item;
        }
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    // Without this, each small move within an item would unselect and select it again.
    if (item == selectedItem_.get()) return;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_ = item;
    if (selectedItem_) selectedItem_->selected();
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // While one finger is followed, a second one is refused and not claimed.
    if (tracking_ || !enabled_ || !isVisible() || !isRunning()) return false;
    for (Node* ancestor = getParent(); ancestor; ancestor = ancestor->getParent()) {
        if (!ancestor->isVisible()) return false;
    }
    MenuItem* item = getItemForTouch(touch);
    if (!item) return false;
    tracking_ = true;
    select(item);
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    // Off the items this selects null, but tracking goes on, so sliding back selects an item
    // again.
    if (tracking_) select(getItemForTouch(touch));
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!tracking_) return;
    // Cleared before the call-back runs: if that removes the menu, onExit must not treat the
    // finished touch as cancelled.
    tracking_ = false;
    select(getItemForTouch(touch));
    RefPtr<MenuItem> item = std::move(selectedItem_);
    if (!item) return;
    // The item's call-back may remove the menu: both live until it returns.
    RefPtr<Menu> keep(this);
    item->unselected();
    // unselected() is virtual and may have taken the item out of the menu, in which case it is not
    // activated.
    if (item->getParent() == this) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!tracking_) return;
    tracking_ = false;
    if (selectedItem_) selectedItem_->unselected();
    selectedItem_.reset();
}

void Menu::removeChild(Node* child, bool cleanup) {
    if (child && child == selectedItem_.get()) {
        selectedItem_->unselected();
        selectedItem_.reset();
    }
    Node::removeChild(child, cleanup);
}

void Menu::onExit() {
    // If tracking stayed set, onTouchBegan would refuse new touches after the menu came back.
    if (tracking_) onTouchCancelled(nullptr, nullptr);
    Node::onExit();
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    // Starts one padding short because the loop adds one per child. Widths 100 and 50 with padding
    // 5 give 155, so x starts at -77.5 and the centres fall at -27.5 and 52.5.
    float width = -padding;
    for (Node* child : children) width += child->getContentSize().width * child->getScaleX() + padding;
    float x = -width / 2.f;
    for (Node* child : children) {
        const float w = child->getContentSize().width * child->getScaleX();
        child->setPosition(Vec2(x + w / 2.f, 0.f));
        x += w + padding;
    }
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    const std::vector<Node*>& children = getChildren();
    float height = -padding;
    for (Node* child : children) height += child->getContentSize().height * child->getScaleY() + padding;
    // Starts at the top edge and works down: two heights of 40 with padding 10 total 90, giving
    // centres at 25 and -25.
    float y = height / 2.f;
    for (Node* child : children) {
        const float h = child->getContentSize().height * child->getScaleY();
        child->setPosition(Vec2(0.f, y - h / 2.f));
        y -= h + padding;
    }
}

}  // namespace tk
