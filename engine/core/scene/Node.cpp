/*
 * Keeps the tree of nodes and carries life cycle, opacity, colour, transforms and drawing down
 * through it. A parent retains its children, while a child points back without owning. Entering
 * resumes a node's schedules, actions and listeners and then enters its children; exiting pauses
 * them in the same order, and cleanup drops them. Handlers may change the tree during these walks,
 * so the walks use retained snapshots and check each child's state where it matters. Transforms
 * are computed from the stored geometry on request, so the setters have nothing to invalidate.
 */
#include "scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "actions/Action.h"
#include "actions/ActionManager.h"
#include "app/Director.h"
#include "app/Scheduler.h"
#include "base/Log.h"
#include "events/EventDispatcher.h"
#include "events/Touch.h"
#include "render/Renderer.h"
#include "scene/Scene.h"

namespace tk {

namespace {

unsigned nextOrderOfArrival() {
    static unsigned counter = 0;
    return ++counter;
}

Scheduler& scheduler() {
    return *Director::getInstance()->getScheduler();
}
ActionManager& actionManager() {
    return *Director::getInstance()->getActionManager();
}

// Multiplies two channels as fractions of 255, rounding down: 128 under 128 gives 16384 / 255 =
// 64. A parent value of 255 leaves the channel unchanged, which is why 255 and white stand for
// "nothing inherited" below.
uint8_t scaledChannel(uint8_t own, uint8_t parent) {
    return static_cast<uint8_t>(static_cast<unsigned>(own) * parent / 255u);
}

}  // namespace

Node::Node() {
    // Not running yet: schedules and actions wait for onEnter.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
}

Node* Node::create() {
    return createAutoreleased<Node>();
}

bool Node::init() {
    return true;
}

Node::~Node() {
    for (Node* child : children_) {
        // A child may outlive this node if someone else retains it, so its back pointer is cleared
        // before the reference is given up. No exit handlers or cleanup run for it here.
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The managers know this node by its raw pointer, so their entries must go before the memory
    // does. Once the director is gone they are not reached at all.
    if (Director::isAlive()) {
        Director* director = Director::getInstance();
        director->getScheduler()->forgetTarget(this);
        director->getActionManager()->forgetTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
}

// --- Children -----------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Goes through the virtual overload with z-order and tag, so a subclass that overrides that
    // one sees this call too. The other overloads go straight to childWasAdded().
    if (child) addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child) childWasAdded(child, localZOrder, child->tag_, child->name_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child) childWasAdded(child, localZOrder, tag, child->name_);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) childWasAdded(child, localZOrder, child->tag_, name);
}

void Node::childWasAdded(Node* child, int localZOrder, int tag, const std::string& name) {
    if (child->parent_) {
        log("addChild: the node already has a parent; it is not added again");
        return;
    }
    // Walks from this node up to the root. If the child turned up on the way, the link would close
    // a loop and every walk along parent_ would run without end.
    for (const Node* n = this; n; n = n->parent_) {
        if (n == child) {
            warn("addChild: a node cannot become a child of itself or of its own subtree");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    child->tag_ = tag;
    child->name_ = name;
    // A new number on each adding puts a node that is removed and added again behind its siblings
    // of equal z-order.
    child->orderOfArrival_ = nextOrderOfArrival();
    children_.push_back(child);
    childrenSorted_ = false;

    // The displayed values depend on the parent, so they are worked out again here and passed on
    // down the child's subtree, before onEnter can read them.
    child->updateDisplayedOpacity(cascadeOpacity_ ? displayedOpacity_ : 255);
    child->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);

    if (running_) {
        child->onEnter();
        // A child added after the transition gets both calls now. One added while it still runs
        // gets the second from this node's onEnterTransitionDidFinish().
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    detachChild(child, static_cast<size_t>(it - children_.begin()), cleanup);
}

void Node::detachChild(Node* child, size_t, bool cleanup) {
    // Handlers below may remove the same child again (an onExit that removes its own node).
    if (child->beingRemoved_) return;
    child->beingRemoved_ = true;
    // Holds the child until the end of the method, since the handlers may drop other references to
    // it.
    RefPtr<Node> keep = child;
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->beingRemoved_ = false;
    // The search is made only now because the handlers can add, remove or sort children, which
    // would make an earlier iterator or index invalid.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end() || child->parent_ != this) return;
    children_.erase(it);
    child->parent_ = nullptr;
    // Without a parent nothing is inherited, so the displayed values return to the node's own.
    child->updateDisplayedOpacity(255);
    child->updateDisplayedColor(Color3B::WHITE);
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    if (Node* child = getChildByName(name)) removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // removeChild() erases from children_, so the loop runs over a copy. A child that a handler
    // has already removed fails the parent test there and is skipped.
    for (const auto& child : childrenSnapshot()) removeChild(child.get(), cleanup);
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    // INVALID_TAG is what untagged nodes carry, so a search for it would match an arbitrary one of
    // them. With duplicate tags the first child in drawing order wins.
    if (tag == INVALID_TAG) return nullptr;
    for (Node* child : getChildren()) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (Node* child : getChildren()) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (childrenSorted_) return;
    // std::sort does not keep equal elements in order, so the arrival number breaks ties. Children
    // with z-orders 0, -1, 0 that arrived as 1, 2, 3 end up as 2, 1, 3. Sorting waits until the
    // list is read, so adding many children costs one sort.
    std::sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    childrenSorted_ = true;
}

std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    const auto& children = getChildren();
    // The sorted list is copied into owning pointers: a child removed during the walk stays valid
    // until the snapshot is destroyed.
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    // The topmost ancestor decides: if it is not a Scene, the subtree is detached and the result
    // is null.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- Order --------------------------------------------------------------------------------------

void Node::setLocalZOrder(int z) {
    // Setting the same value keeps the node's place among its equals; going on would move it to
    // the back.
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_) {
        // A node moved to another z-order goes behind the others already there.
        orderOfArrival_ = nextOrderOfArrival();
        parent_->childrenSorted_ = false;
    }
}

void Node::setGlobalZOrder(float z) {
    // Only stored; visit() passes it to the renderer. It is not handed down, so each child draws
    // with its own value.
    globalZOrder_ = z;
}

// --- Geometry -----------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
}

Vec2 Node::getAnchorPointInPoints() const {
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

Rect Node::getBoundingBox() const {
    const AffineTransform t = getNodeToParentTransform();
    // All four corners are needed because rotation or a negative scale can make any of them the
    // extreme one. A 100 by 50 node at (0, 0), anchored at its origin and turned by 90 degrees,
    // has corners at (0, 0), (0, -100), (50, 0) and (50, -100), giving the rectangle (0, -100, 50,
    // 100).
    const Vec2 corners[4] = {t.apply({0.f, 0.f}), t.apply({contentSize_.width, 0.f}),
                             t.apply({0.f, contentSize_.height}),
                             t.apply({contentSize_.width, contentSize_.height})};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

// --- Opacity and colour ---------------------------------------------------------------------------

void Node::setOpacity(uint8_t opacity) {
    realOpacity_ = opacity;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity() {
    // A parent that does not cascade counts as fully opaque, so only the node's own opacity shows.
    const bool inherit = parent_ && parent_->cascadeOpacity_;
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    displayedOpacity_ = scaledChannel(realOpacity_, parentOpacity);
    // The walk stops at a node that does not cascade, as nothing below it depends on its value.
    // Children are visited unsorted, since order plays no part.
    if (!cascadeOpacity_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) return;
    cascadeOpacity_ = enabled;
    if (enabled) {
        updateCascadeOpacity();
    } else {
        // The children fall back to their own opacity: one of 128 under a parent of 128 goes from
        // 64 back to 128. This node's displayed value does not change.
        for (Node* child : children_) child->updateDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateCascadeColor();
}

void Node::updateCascadeColor() {
    const bool inherit = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    // Computed from realColor_ each time, so repeated updates do not darken the result. A node of
    // (200, 100, 50) under (126, 126, 126) shows as (98, 49, 24).
    displayedColor_ =
        Color3B(scaledChannel(realColor_.r, parentColor.r), scaledChannel(realColor_.g, parentColor.g),
                scaledChannel(realColor_.b, parentColor.b));
    if (!cascadeColor_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) return;
    cascadeColor_ = enabled;
    if (enabled) {
        updateCascadeColor();
    } else {
        for (Node* child : children_) child->updateDisplayedColor(Color3B::WHITE);
    }
}

// --- Transforms ---------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    // Clockwise rotation in a y-up space: x' = x cos + y sin, y' = -x sin + y cos.
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.f;
    // An unrotated node gets exactly 1 and 0 and skips the trigonometry.
    const float c = rotation_ == 0.f ? 1.f : std::cos(radians);
    const float s = rotation_ == 0.f ? 0.f : std::sin(radians);
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = -s * scaleX_;
    t.c = s * scaleY_;
    t.d = c * scaleY_;
    const Vec2 anchor = getAnchorPointInPoints();
    Vec2 origin = position_;
    // Shifts the target by the unscaled anchor offset, so that at scale 1 and without rotation it
    // cancels the subtraction below and the node's origin lands on its position.
    if (ignoreAnchorPointForPosition_) origin += anchor;
    // Chosen so that the anchor point maps onto the target. A 100 by 50 node at (200, 100) with a
    // centre anchor and scale 2 has its anchor at (50, 25), so tx = 200 - 2 * 50 = 100 and ty =
    // 100 - 2 * 25 = 50.
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const {
    return getNodeToParentTransform().inverse();
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // The parent's matrix goes on the left because it applies after the node's own. The origin of
    // a child at (10, 0), in a parent at (100, 0) with scale 2 and both anchored at their origins,
    // lands at 100 + 2 * 10 = 120.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    // The anchor is subtracted after the conversion because it is measured in this node's space.
    // In a 100 by 50 node with a centre anchor, the local point (50, 25) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    return touch ? convertToNodeSpace(touch->getLocation()) : Vec2::ZERO;
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return touch ? convertToNodeSpaceAR(touch->getLocation()) : Vec2::ZERO;
}

// --- Life cycle ---------------------------------------------------------------------------------

void Node::onEnter() {
    // Both flags are set before any child is entered, because addChild() reads them when a handler
    // calls it: the new child then enters at once and waits for the end of the transition.
    transitionFinished_ = false;
    running_ = true;
    resume();
    // Children added by the handlers below are entered by addChild; removed ones are skipped.
    for (const auto& child : childrenSnapshot()) {
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    transitionFinished_ = true;
    for (const auto& child : childrenSnapshot()) {
        // A child that is not running has not been entered, so it does not get this call either.
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    for (const auto& child : childrenSnapshot()) {
        if (child->parent_ == this && child->running_) child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // The node stops before its children, and with running_ already false a child added by one of
    // their handlers is not entered. Schedules and actions are only paused, so a node removed
    // without cleanup goes on when it enters again.
    pause();
    running_ = false;
    for (const auto& child : childrenSnapshot()) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeEventListenersForTarget(this);
    // Reaches children whether they run or not, since a paused child still has its schedules and
    // actions registered.
    for (const auto& child : childrenSnapshot()) child->cleanup();
}

// --- Actions ------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        log("runAction: no action to run");
        return nullptr;
    }
    return actionManager().addAction(action, this);
}

void Node::stopAllActions() {
    actionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left alone.
    if (action && action->getOriginalTarget() == this) actionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actionManager().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    actionManager().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return actionManager().getNumberOfRunningActionsInTarget(this);
}

// --- Scheduler ----------------------------------------------------------------------------------

void Node::schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    // Calling an empty std::function throws, so it is turned away here and not at its first tick.
    if (!callback) {
        log("schedule: an empty call-back for key \"%s\" is not scheduled", key.c_str());
        return;
    }
    // The node lives through its own call-back, even one that removes it from the scene.
    scheduler().schedule(
        [this, callback](float dt) {
            // Taken for the length of the call only. A reference captured in the lambda would keep
            // the node alive for as long as it stays scheduled. The call-back itself is captured
            // by value, because the caller's object may be gone by then.
            RefPtr<Node> keep(this);
            callback(dt);
        },
        this, interval, repeat, delay, key);
}

void Node::schedule(const ScheduleCallback& callback, float interval, const std::string& key) {
    schedule(callback, interval, REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(const ScheduleCallback& callback, const std::string& key) {
    schedule(callback, 0.f, REPEAT_FOREVER, 0.f, key);
}

void Node::scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key) {
    // A repeat of 0 means no further calls after the first.
    schedule(callback, 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks() {
    scheduler().unscheduleAllForTarget(this);
}

void Node::scheduleUpdate() {
    // Needs no key, unlike schedule(), and calls the virtual update(), so a subclass only has to
    // override that.
    scheduler().scheduleUpdate(this, 0, [this](float dt) {
        RefPtr<Node> keep(this);
        update(dt);
    });
}

void Node::unscheduleUpdate() {
    scheduler().unscheduleUpdate(this);
}

void Node::update(float) {}

void Node::pause() {
    // The three managers are paused together, and resume() must mirror this list. Children are not
    // touched; onExit() reaches them one by one.
    scheduler().pauseTarget(this);
    actionManager().pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    scheduler().resumeTarget(this);
    actionManager().resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- Drawing ------------------------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // An invisible node hides its whole subtree, whatever the children's own flags say.
    if (!visible_) return;
    renderer.setGlobalZOrder(globalZOrder_);
    // The world transform is built up on the way down, so each node multiplies once and need not
    // climb its parent chain.
    const AffineTransform nodeToWorld = parentToWorld * getNodeToParentTransform();
    const auto& children = getChildren();
    size_t i = 0;
    // Index loops with the size read each time: a draw that changes the tree must not run off.
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i)
        children[i]->visit(renderer, nodeToWorld);
    // The children have set their own global z-order in the renderer, so this node's value is
    // restored before it draws.
    renderer.setGlobalZOrder(globalZOrder_);
    draw(renderer, nodeToWorld);
    for (; i < children.size(); ++i) children[i]->visit(renderer, nodeToWorld);
    // Restored once more, so that what is drawn right after this visit does not start with the
    // last child's value.
    renderer.setGlobalZOrder(globalZOrder_);
}

void Node::draw(Renderer&, const AffineTransform&) {}

EventDispatcher* Node::getEventDispatcher() const {
    return Director::getInstance()->getEventDispatcher();
}

}  // namespace tk
