#pragma once

#include "base/Types.h"

namespace tk {

class Node;

// Delivers touches and named custom events. Owned by the director (Director::getEventDispatcher).
// (Placeholder: the full dispatcher replaces this file.)
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();

    // Listeners registered with scene-graph priority follow their node: paused while it is not
    // running, removed when it is cleaned up.
    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);
    void removeEventListenersForTarget(Node* target, bool recursive = false);

    // Touch input in design units, one call per finger and phase.
    void handleTouchBegan(int id, const Vec2& designPoint);
    void handleTouchMoved(int id, const Vec2& designPoint);
    void handleTouchEnded(int id, const Vec2& designPoint);
    void handleTouchCancelled(int id, const Vec2& designPoint);
};

}  // namespace tk
