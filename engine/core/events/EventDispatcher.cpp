/*
 * Keeps the registered listeners, delivers custom and touch events to them in priority order, and
 * turns raw finger input into touch events. A listener goes into the touch list or the list of its
 * event name, and one with a node is also indexed by that node for pausing, resuming and removal.
 * A dispatch works on a sorted snapshot, so handlers may add and remove listeners, and
 * canReceive() is asked again before each delivery. A finger's Touch stays in touches_ from its
 * beginning to its end, and only listeners that claimed it hear of its moves and its end.
 */
#include "events/EventDispatcher.h"

#include <algorithm>

#include "app/Director.h"
#include "base/Log.h"
#include "events/EventCustom.h"
#include "events/EventListener.h"
#include "events/EventListenerCustom.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/EventTouch.h"
#include "events/Touch.h"
#include "scene/Node.h"

namespace tk {

namespace {

// Numbers the given nodes in drawing order: a node's negative-z children draw before it, its other
// children after it, each group sorted by local z-order and then insertion order.
class DrawOrder {
public:
    explicit DrawOrder(const std::vector<Node*>& nodes) {
        // Only the nodes entered here are given a rank, and rankOf() throws for others. A node
        // with several listeners is entered once.
        for (Node* node : nodes) rank_.emplace(node, 0);
        std::vector<Node*> roots;
        for (Node* node : nodes) {
            Node* root = node;
            while (root->getParent()) root = root->getParent();
            // Each tree is walked once, since a second walk would number its nodes anew. Nodes of
            // separate trees rank by which tree was met first.
            if (std::find(roots.begin(), roots.end(), root) == roots.end()) roots.push_back(root);
        }
        for (Node* root : roots) visit(root);
    }

    size_t rankOf(Node* node) const { return rank_.at(node); }

private:
    void visit(Node* node) {
        const auto& children = node->getChildren();
        size_t i = 0;
        // This relies on getChildren() being sorted by local z-order, as the loop stops at the
        // first child that is not negative. A node with children at -1 and 0 gives the ranks 1 for
        // the first child, 2 for itself and 3 for the second child.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(children[i]);
        ++counter_;
        if (auto it = rank_.find(node); it != rank_.end()) it->second = counter_;
        for (; i < children.size(); ++i) visit(children[i]);
    }

    std::unordered_map<Node*, size_t> rank_;
    size_t counter_ = 0;
};

// Marks the event with the listener's node while the listener runs, and clears it afterwards.
class CurrentTarget {
public:
    // The earlier value is kept rather than null, so that a handler dispatching the same event
    // again finds its own node back afterwards.
    CurrentTarget(Node*& slot, Node* target) : slot_(slot), previous_(slot) { slot_ = target; }
    ~CurrentTarget() { slot_ = previous_; }
    CurrentTarget(const CurrentTarget&) = delete;
    CurrentTarget& operator=(const CurrentTarget&) = delete;

private:
    Node*& slot_;
    Node* previous_;
};

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Going through unregister() leaves listeners that others still hold marked as unregistered.
    removeAllEventListeners();
}

// --- Registration -----------------------------------------------------------------------------------

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!node) {
        log("events: listener without a node not registered");
        return;
    }
    registerListener(listener, node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority) {
    if (fixedPriority == 0) {
        log("events: fixed priority 0 belongs to the scene graph; listener not registered");
        return;
    }
    registerListener(listener, nullptr, fixedPriority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(
    const std::string& eventName, const std::function<void(EventCustom*)>& callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, callback);
    // Priority 1 puts the callback after the listeners of the scene graph.
    if (listener) addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

bool EventDispatcher::registerListener(EventListener* listener, Node* node, int fixedPriority) {
    if (!listener) {
        log("events: null listener not registered");
        return false;
    }
    // A listener has room for one node, one priority and one registration number, so it can be in
    // one place at a time.
    if (listener->registered_) {
        log("events: listener already registered; not registered again");
        return false;
    }
    if (!listener->checkAvailable()) {
        log(listener->getType() == EventListener::Type::TouchOneByOne
                ? "events: touch listener without onTouchBegan not registered"
                : "events: listener without a callback not registered");
        return false;
    }
    listener->registered_ = true;
    // A fresh number for each registration lets canReceive() tell a listener that was removed and
    // added again from the one an older snapshot recorded.
    listener->registration_ = ++lastRegistration_;
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    // A pause from an earlier registration does not carry over.
    listener->paused_ = false;
    listFor(listener)->emplace_back(listener);
    // The index holds plain pointers; the reference is in the list filled just above. Both entries
    // must therefore go together, as unregister() sees to.
    if (node) nodeListeners_[node].push_back(listener);
    return true;
}

EventDispatcher::ListenerList* EventDispatcher::listFor(const EventListener* listener) {
    if (listener->getType() == EventListener::Type::TouchOneByOne) return &touchListeners_;
    // Looking up a name creates its list if there is none, so a caller must either fill it or
    // erase it when empty.
    return &customListeners_[static_cast<const EventListenerCustom*>(listener)->getEventName()];
}

void EventDispatcher::unregister(EventListener* listener) {
    if (!listener->registered_) return;
    // The lists hold the last lasting reference; keep the listener alive until it is fully taken out.
    RefPtr<EventListener> keep(listener);
    // Cleared first, so a dispatch in progress skips this listener from here on, although its
    // snapshot still contains it.
    listener->registered_ = false;
    if (Node* node = listener->node_) {
        auto it = nodeListeners_.find(node);
        if (it != nodeListeners_.end()) {
            std::erase(it->second, listener);
            if (it->second.empty()) nodeListeners_.erase(it);
        }
        listener->node_ = nullptr;
    }
    if (listener->getType() == EventListener::Type::TouchOneByOne) {
        // Without this, a listener registered again could receive the moves of a finger it claimed
        // in its earlier registration.
        static_cast<EventListenerTouchOneByOne*>(listener)->claimedTouches_.clear();
    }
    ListenerList* list = listFor(listener);
    std::erase_if(*list, [listener](const RefPtr<EventListener>& held) { return held.get() == listener; });
    // hasCustomEventListeners() only asks whether the name is present, so an empty list must not
    // stay behind.
    if (list->empty() && listener->getType() == EventListener::Type::Custom) {
        customListeners_.erase(static_cast<EventListenerCustom*>(listener)->getEventName());
    }
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (listener) unregister(listener);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    auto it = customListeners_.find(eventName);
    if (it == customListeners_.end()) return;
    // A copy, because unregister() edits this list and erases the map entry with its last
    // listener.
    const ListenerList listeners = it->second;
    for (const auto& listener : listeners) unregister(listener.get());
}

void EventDispatcher::removeAllEventListeners() {
    // Copied for the same reason: the lists shrink while the loop below runs.
    std::vector<RefPtr<EventListener>> all = touchListeners_;
    for (const auto& [name, list] : customListeners_) all.insert(all.end(), list.begin(), list.end());
    for (const auto& listener : all) unregister(listener.get());
}

template <typename F>
void EventDispatcher::forEachTargetListener(Node* target, bool recursive, const F& apply) {
    if (!target) return;
    if (auto it = nodeListeners_.find(target); it != nodeListeners_.end()) {
        // `apply` may unregister, which edits the entry we walk.
        const std::vector<RefPtr<EventListener>> listeners(it->second.begin(), it->second.end());
        for (const auto& listener : listeners) apply(listener.get());
    }
    if (recursive) {
        const std::vector<Node*> children = target->getChildren();
        for (Node* child : children) forEachTargetListener(child, true, apply);
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive) {
    // The pause is a flag and not a count, so one resume undoes several pauses. It reaches only
    // listeners registered with these nodes at this moment; later ones start unpaused, and
    // fixed-priority ones are not touched.
    forEachTargetListener(target, recursive, [](EventListener* listener) { listener->paused_ = true; });
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive) {
    forEachTargetListener(target, recursive, [](EventListener* listener) { listener->paused_ = false; });
}

void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive) {
    forEachTargetListener(target, recursive, [this](EventListener* listener) { unregister(listener); });
}

size_t EventDispatcher::getListenerCount() const {
    size_t count = touchListeners_.size();
    for (const auto& [name, list] : customListeners_) count += list.size();
    return count;
}

bool EventDispatcher::hasCustomEventListeners(const std::string& eventName) const {
    return customListeners_.contains(eventName);
}

// --- Dispatch -----------------------------------------------------------------------------------------

std::vector<EventDispatcher::Recipient> EventDispatcher::recipientsInOrder(const ListenerList& list) const {
    // Negative fixed priorities come first, then the scene graph, then positive ones. Listeners
    // with priorities 5, -1 and 1 and one with a node are served as -1, the node's, 1, 5.
    std::vector<Recipient> before, sceneGraph, after;
    std::vector<Node*> nodes;
    for (const auto& listener : list) {
        Recipient recipient{listener, listener->registration_};
        if (listener->node_) {
            nodes.push_back(listener->node_);
            sceneGraph.push_back(std::move(recipient));
        } else if (listener->fixedPriority_ < 0) {
            before.push_back(std::move(recipient));
        } else {
            after.push_back(std::move(recipient));
        }
    }
    const auto byPriority = [](const Recipient& a, const Recipient& b) {
        return a.listener->fixedPriority_ < b.listener->fixedPriority_;
    };
    // The sort is stable, so equal priorities keep the order of their registration.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // Ranking walks whole trees, which is not worth doing for a single listener.
    if (sceneGraph.size() > 1) {
        const DrawOrder drawOrder(nodes);
        std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                         [&drawOrder](const Recipient& a, const Recipient& b) {
                             Node* na = a.listener->node_;
                             Node* nb = b.listener->node_;
                             // Both comparisons run from high to low: what is drawn last lies on
                             // top and is asked first. Global z-order outweighs the place in the
                             // tree, and listeners on the same node keep their registration order.
                             if (na->getGlobalZOrder() != nb->getGlobalZOrder())
                                 return na->getGlobalZOrder() > nb->getGlobalZOrder();
                             return drawOrder.rankOf(na) > drawOrder.rankOf(nb);
                         });
    }
    before.insert(before.end(), std::make_move_iterator(sceneGraph.begin()),
                  std::make_move_iterator(sceneGraph.end()));
    before.insert(before.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
    return before;
}

bool EventDispatcher::canReceive(const Recipient& recipient) {
    const EventListener* listener = recipient.listener.get();
    // The number must match as well as the flag: a listener that a handler removes and adds again
    // counts as new and does not get the event under way. A listener with a node also needs that
    // node to be running.
    return listener->registered_ && listener->registration_ == recipient.registration && listener->enabled_ &&
           !listener->paused_ && (!listener->node_ || listener->node_->isRunning());
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!enabled_ || !event) return;
    // The caller may drop its last reference from inside a listener.
    RefPtr<Event> keep(event);
    if (event->getType() == Event::Type::Touch) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
    } else {
        dispatchCustom(static_cast<EventCustom*>(event));
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // An event on the stack starts with a count of 1, so the retain and release in dispatchEvent()
    // balance and never reach deletion. A handler must not keep a pointer to it.
    EventCustom event(eventName);
    event.setUserData(userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchCustom(EventCustom* event) {
    auto it = customListeners_.find(event->getEventName());
    if (it == customListeners_.end()) return;
    // From here on only the snapshot is used, since a handler may remove the last listener of this
    // name and with it the entry `it` points to.
    for (const Recipient& recipient : recipientsInOrder(it->second)) {
        if (!canReceive(recipient)) continue;
        auto* listener = static_cast<EventListenerCustom*>(recipient.listener.get());
        CurrentTarget target(event->currentTarget_, listener->node_);
        listener->callback_(event);
    }
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    if (touchListeners_.empty()) return;
    const auto code = event->getEventCode();
    // Moves and ends go to claimers only; most touches have none by then.
    if (code != EventTouch::EventCode::BEGAN &&
        std::none_of(touchListeners_.begin(), touchListeners_.end(), [event](const RefPtr<EventListener>& l) {
            const auto* listener = static_cast<const EventListenerTouchOneByOne*>(l.get());
            return std::any_of(event->getTouches().begin(), event->getTouches().end(),
                               [listener](const Touch* touch) { return listener->hasClaimed(touch); });
        })) {
        return;
    }
    // One snapshot serves all touches of the event, and listeners added by a handler wait for the
    // next event.
    const std::vector<Recipient> recipients = recipientsInOrder(touchListeners_);
    // Copied with references, so the touches outlive whatever the handlers do to the event or to
    // touches_.
    const std::vector<RefPtr<Touch>> touches(event->getTouches().begin(), event->getTouches().end());
    for (const RefPtr<Touch>& touch : touches) {
        if (!touch) continue;
        for (const Recipient& recipient : recipients) {
            if (!canReceive(recipient)) continue;
            auto* listener = static_cast<EventListenerTouchOneByOne*>(recipient.listener.get());
            CurrentTarget target(event->currentTarget_, listener->node_);
            if (code == EventTouch::EventCode::BEGAN) {
                // A listener that declines, by returning false, leaves the touch to the next one
                // and hears no more of it.
                if (!listener->onTouchBegan || !listener->onTouchBegan(touch, event)) continue;
                // A listener that went away in its own handler claims nothing, but what it took
                // is still swallowed.
                if (canReceive(recipient) && !listener->hasClaimed(touch)) {
                    listener->claimedTouches_.emplace_back(touch.get());
                }
                // Listeners further down never see the beginning, so they cannot claim the touch
                // and get none of its moves or its end either.
                if (listener->isSwallowTouches()) break;
                continue;
            }
            // Swallowing plays no part after the beginning: each listener that claimed the touch
            // is told.
            if (!listener->hasClaimed(touch)) continue;
            const auto& handler = code == EventTouch::EventCode::MOVED   ? listener->onTouchMoved
                                  : code == EventTouch::EventCode::ENDED ? listener->onTouchEnded
                                                                         : listener->onTouchCancelled;
            if (handler) handler(touch, event);
        }
        // The claims are dropped only after the loop, because hasClaimed() decides in it who hears
        // of the end.
        if (code == EventTouch::EventCode::ENDED || code == EventTouch::EventCode::CANCELLED)
            forgetTouch(touch);
    }
}

void EventDispatcher::forgetTouch(const Touch* touch) {
    for (const auto& listener : touchListeners_)
        static_cast<EventListenerTouchOneByOne*>(listener.get())->forget(touch);
}

// --- Touch input --------------------------------------------------------------------------------------

bool EventDispatcher::touchesBlocked() {
    // Without a living director nothing is blocked.
    return Director::isAlive() && Director::getInstance()->isInTransition();
}

void EventDispatcher::handleTouchBegan(int id, const Vec2& designPoint) {
    // The claimers of the earlier touch get a cancel at its last location, so none is left waiting
    // for an end when the id is taken over.
    if (touches_.contains(id)) {
        log("events: touch %d began again before it ended; the earlier one is cancelled", id);
        endTouch(id, touches_.at(id)->getLocation(), true);
    }
    // A touch that begins during a transition is not stored, so its moves and its end are ignored
    // even if the transition is over by then.
    if (touchesBlocked()) return;
    RefPtr<Touch> touch(Touch::create(id, designPoint));
    touches_[id] = touch;
    EventTouch event(EventTouch::EventCode::BEGAN, {touch.get()});
    dispatchEvent(&event);
}

void EventDispatcher::handleTouchMoved(int id, const Vec2& designPoint) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    // A reference of its own, since a handler may end this finger and so take the touch out of
    // touches_.
    RefPtr<Touch> touch = it->second;
    // Done before the transition check, so the location stays current although no move is
    // delivered.
    touch->moveTo(designPoint);
    if (touchesBlocked()) return;
    EventTouch event(EventTouch::EventCode::MOVED, {touch.get()});
    dispatchEvent(&event);
}

void EventDispatcher::handleTouchEnded(int id, const Vec2& designPoint) {
    endTouch(id, designPoint, false);
}

void EventDispatcher::handleTouchCancelled(int id, const Vec2& designPoint) {
    endTouch(id, designPoint, true);
}

void EventDispatcher::endTouch(int id, const Vec2& designPoint, bool cancelled) {
    auto it = touches_.find(id);
    if (it == touches_.end()) return;
    RefPtr<Touch> touch = it->second;
    // Taken out before the dispatch: a handler that ends the same id again finds nothing, and one
    // that begins it anew does not have its entry erased here.
    touches_.erase(it);
    if (designPoint != touch->getLocation()) touch->moveTo(designPoint);
    // An end during a transition arrives as a cancel, so that lifting the finger then does not run
    // onTouchEnded.
    if (touchesBlocked()) cancelled = true;
    EventTouch event(cancelled ? EventTouch::EventCode::CANCELLED : EventTouch::EventCode::ENDED,
                     {touch.get()});
    dispatchEvent(&event);
    // A disabled dispatcher delivered nothing; the claims on this finger are over all the same.
    forgetTouch(touch);
}

}  // namespace tk
