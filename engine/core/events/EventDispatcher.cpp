#include "events/EventDispatcher.h"

namespace tk {

EventDispatcher::EventDispatcher() = default;
EventDispatcher::~EventDispatcher() = default;
void EventDispatcher::pauseEventListenersForTarget(Node*, bool) {}
void EventDispatcher::resumeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::removeEventListenersForTarget(Node*, bool) {}
void EventDispatcher::handleTouchBegan(int, const Vec2&) {}
void EventDispatcher::handleTouchMoved(int, const Vec2&) {}
void EventDispatcher::handleTouchEnded(int, const Vec2&) {}
void EventDispatcher::handleTouchCancelled(int, const Vec2&) {}

}  // namespace tk
