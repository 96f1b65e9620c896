#pragma once

#include <vector>

#include "events/Event.h"

namespace tk {

class Touch;

// A phase of one or more touches. The dispatcher sends one-by-one listeners one touch at a time.
class EventTouch : public Event {
public:
    enum class EventCode { BEGAN, MOVED, ENDED, CANCELLED };

    EventTouch(EventCode code, std::vector<Touch*> touches)
        : Event(Type::Touch), code_(code), touches_(std::move(touches)) {}

    EventCode getEventCode() const { return code_; }
    // Not retained: the code that dispatches the event keeps them alive while it runs.
    const std::vector<Touch*>& getTouches() const { return touches_; }

private:
    EventCode code_;
    std::vector<Touch*> touches_;
};

}  // namespace tk
