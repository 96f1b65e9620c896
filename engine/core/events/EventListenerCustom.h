#pragma once

#include <functional>
#include <string>

#include "events/EventListener.h"

namespace tk {

class EventCustom;

// Receives the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(EventCustom*)>;

    // Null (with a log line) when the callback is empty.
    static EventListenerCustom* create(const std::string& eventName, Callback callback);

    const std::string& getEventName() const { return eventName_; }

    bool checkAvailable() const override { return static_cast<bool>(callback_); }

private:
    friend class EventDispatcher;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

    EventListenerCustom() : EventListener(Type::Custom) {}
    bool init(const std::string& eventName, Callback callback);

    std::string eventName_;
    Callback callback_;
};

}  // namespace tk
