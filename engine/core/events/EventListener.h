#pragma once

#include <cstdint>

#include "base/Ref.h"

namespace tk {

class Node;

// Something that waits for events of one kind (touches, or custom events of one name). A listener
// is registered with the event dispatcher either with a node (scene-graph priority: it follows the
// node's drawing order, is paused while the node does not run and goes away with the node) or with
// a fixed priority. It is registered at most once at a time.
class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Custom };

    Type getType() const { return type_; }

    // A disabled listener is skipped by every dispatch until enabled again.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Paused by the dispatcher while its node is paused or off the running scene.
    bool isPaused() const { return paused_; }
    bool isRegistered() const { return registered_; }
    // The node of a scene-graph listener; null for fixed-priority ones and once unregistered.
    Node* getAssociatedNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }

    // Whether the listener has what it needs to be registered (its call-backs).
    virtual bool checkAvailable() const = 0;

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    // Which registration this is: a dispatch calls only the registrations that existed when it began.
    uint64_t registration_ = 0;
};

}  // namespace tk
