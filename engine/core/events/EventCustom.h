#pragma once

#include <string>

#include "events/Event.h"

namespace tk {

// A named event of the game's own ("reloadItems", "willChangeBack"). The user data belongs to the
// code that dispatches the event and is only valid while the dispatch runs.
class EventCustom : public Event {
public:
    explicit EventCustom(std::string eventName) : Event(Type::Custom), eventName_(std::move(eventName)) {}

    const std::string& getEventName() const { return eventName_; }
    void setUserData(void* userData) { userData_ = userData; }
    void* getUserData() const { return userData_; }

private:
    std::string eventName_;
    void* userData_ = nullptr;
};

}  // namespace tk
