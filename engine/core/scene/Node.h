#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace tk {

class Action;
class EventDispatcher;
class Renderer;
class Scene;
class Touch;

// The base of everything in the scene graph. See base/Ref.h for who owns what.
//
// Coordinates: y grows upwards; a node's position is where its anchor point sits in its parent's
// space; the anchor point is a fraction of the content size (0.5, 0.5 is the centre). Rotation is in
// degrees, clockwise positive. Children draw in order of local z-order, and in insertion order for
// equal z-orders; negative z-orders draw below the parent's own drawing.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init();
    ~Node() override;

    // --- Children -------------------------------------------------------------------------------
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    // cleanup: stop the child's actions, schedules and listeners (and those of its subtree).
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);

    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    template <typename T>
    T getChildByName(const std::string& name) const {
        return dynamic_cast<T>(getChildByName(name));
    }
    // Sorted by local z-order, then insertion order.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is attached to, or null.
    Scene* getScene() const;

    // --- Order ----------------------------------------------------------------------------------
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    // Nodes with a higher global z-order draw after (above) all nodes with a lower one, and get
    // touches before them. 0 for everything the game does not raise.
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZOrder_; }

    // --- Geometry -------------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // Anchor point in points (anchor × content size).
    Vec2 getAnchorPointInPoints() const;
    // When true (scenes and layers set it) the node's origin, not its anchor point, sits at its
    // position; the anchor point stays the pivot of scale and rotation.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }
    // The node's content rectangle in its parent's space (axis-aligned bounds of the transform).
    Rect getBoundingBox() const;

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // Valid when scale x and y are equal; otherwise scale x.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- Opacity and colour -----------------------------------------------------------------------
    // The displayed opacity is the node's own times its parent's displayed one when the parent
    // cascades opacity (see setCascadeOpacityEnabled). Same for colour, channel by channel.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return realOpacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- Identity -------------------------------------------------------------------------------
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    static constexpr int INVALID_TAG = -1;

    // --- Transforms -----------------------------------------------------------------------------
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // A touch's location in this node's space (ZERO for no touch).
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // --- Life cycle -----------------------------------------------------------------------------
    // onEnter: the node (with its parent chain) became part of the running scene.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions, schedules and listeners of this node and its subtree.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // --- Actions --------------------------------------------------------------------------------
    // Returns the action (retained by the action manager while it runs).
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- Scheduler ------------------------------------------------------------------------------
    // Called every `interval` seconds (0: every frame), `repeat` more times after the first
    // (REPEAT_FOREVER: without end), the first call after `delay`. A key identifies the call for
    // unscheduling; scheduling the same key again replaces the interval and counts.
    using ScheduleCallback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = ~0u;
    void schedule(const ScheduleCallback& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void schedule(const ScheduleCallback& callback, float interval, const std::string& key);
    void schedule(const ScheduleCallback& callback, const std::string& key);
    void scheduleOnce(const ScheduleCallback& callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Calls update(dt) every frame while the node runs.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt);

    // Pauses / resumes this node's actions, schedules and listeners (not its children's). A node
    // is paused while it is not running: leaving the scene pauses it, entering resumes it.
    virtual void pause();
    virtual void resume();

    // --- Drawing --------------------------------------------------------------------------------
    // Draws this node and its children. parentToWorld is the parent's node-to-world transform.
    // Before drawing anything it tells the renderer its global z-order (Renderer::setGlobalZOrder);
    // a node that overrides visit to emit clip rectangles tells it too before the first one.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws the node's own content with the given node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

    EventDispatcher* getEventDispatcher() const;

    // Monotonic counter used to keep equal z-orders in insertion order.
    unsigned getOrderOfArrival() const { return orderOfArrival_; }

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Node();
    void sortChildrenIfNeeded() const;
    void childWasAdded(Node* child, int localZOrder, int tag, const std::string& name);
    void detachChild(Node* child, size_t index, bool cleanup);
    // The children as they are now, each retained, for walks during which handlers may change them.
    std::vector<RefPtr<Node>> childrenSnapshot() const;
    void updateCascadeOpacity();
    void updateCascadeColor();

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;

    uint8_t realOpacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B realColor_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    int localZOrder_ = 0;
    float globalZOrder_ = 0.f;
    unsigned orderOfArrival_ = 0;
    int tag_ = INVALID_TAG;
    std::string name_;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;  // each retained
    mutable bool childrenSorted_ = true;
    bool running_ = false;
    bool transitionFinished_ = false;
    bool beingRemoved_ = false;
};

}  // namespace tk
