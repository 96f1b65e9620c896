#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace tk {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class EventTouch;
class Node;
class Touch;

// Delivers touches and named custom events, synchronously, to registered listeners. Owned by the
// director (Director::getEventDispatcher). The rules are written up in docs/events.md.
//
// Order: fixed-priority listeners below 0 (lowest first), then scene-graph listeners front-most
// node first (higher global z-order first; for equal global z-order the node drawn later, which
// puts children before their parent and later siblings before earlier ones), then fixed-priority
// listeners above 0. Equal priorities keep the order of registration.
//
// Changes during a dispatch: a listener registered while an event is being dispatched does not get
// that event (a nested dispatch started later does); a listener removed, disabled or paused is not
// called any more, and the dispatcher releases it once no dispatch needs it.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // The dispatcher retains the listener until it is removed. Refused with a log line: a null
    // listener or node, a listener already registered, a listener whose checkAvailable() fails
    // (a touch listener without onTouchBegan), and fixed priority 0 (that place belongs to the
    // scene graph).
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);
    // A custom listener with fixed priority 1. Null when the callback is empty.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                const std::function<void(EventCustom*)>& callback);

    void removeEventListener(EventListener* listener);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // Listeners registered with scene-graph priority follow their node: paused while it is not
    // running, removed when it is cleaned up.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);

    // A disabled dispatcher delivers nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // Touch input in design units, one call per finger and phase. Fingers are told apart by id.
    // While the director runs a scene transition, touches that begin are ignored, moves are
    // dropped, and touches that end are delivered as cancelled.
    void handleTouchBegan(int id, const Vec2& designPoint);
    void handleTouchMoved(int id, const Vec2& designPoint);
    void handleTouchEnded(int id, const Vec2& designPoint);
    void handleTouchCancelled(int id, const Vec2& designPoint);

    size_t getListenerCount() const;
    bool hasCustomEventListeners(const std::string& eventName) const;

private:
    // A listener as a dispatch found it when it began.
    struct Recipient {
        RefPtr<EventListener> listener;
        uint64_t registration;
    };
    using ListenerList = std::vector<RefPtr<EventListener>>;

    bool registerListener(EventListener* listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    ListenerList* listFor(const EventListener* listener);
    std::vector<Recipient> recipientsInOrder(const ListenerList& list) const;
    static bool canReceive(const Recipient& recipient);

    void dispatchTouchEvent(EventTouch* event);
    void dispatchCustom(EventCustom* event);
    void forgetTouch(const Touch* touch);
    void endTouch(int id, const Vec2& designPoint, bool cancelled);
    static bool touchesBlocked();

    template <typename F>
    void forEachTargetListener(Node* target, bool recursive, const F& apply);

    bool enabled_ = true;
    uint64_t lastRegistration_ = 0;
    ListenerList touchListeners_;
    std::map<std::string, ListenerList> customListeners_;
    std::unordered_map<Node*, std::vector<EventListener*>> nodeListeners_;
    std::map<int, RefPtr<Touch>> touches_;
};

}  // namespace tk
