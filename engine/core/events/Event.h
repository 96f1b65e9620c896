#pragma once

#include "base/Ref.h"

namespace tk {

class Node;

// Something the event dispatcher delivers to listeners. Events are short-lived: they may live on
// the stack of the code that dispatches them, and the dispatcher never keeps one.
class Event : public Ref {
public:
    enum class Type { Touch, Custom };

    Type getType() const { return type_; }
    // While a listener runs: the node it is registered with, or null for a fixed-priority listener.
    Node* getCurrentTarget() const { return currentTarget_; }

protected:
    explicit Event(Type type) : type_(type) {}

private:
    friend class EventDispatcher;

    Type type_;
    Node* currentTarget_ = nullptr;
};

}  // namespace tk
