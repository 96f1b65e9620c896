/*
 * Builds a listener in two steps: create forwards the name and callback to init, which stores them
 * or refuses.
 */
#include "events/EventListenerCustom.h"

#include "base/Log.h"

namespace tk {

EventListenerCustom* EventListenerCustom::create(const std::string& eventName, Callback callback) {
    return createAutoreleased<EventListenerCustom>(eventName, std::move(callback));
}

bool EventListenerCustom::init(const std::string& eventName, Callback callback) {
    // Calling an empty std::function throws, so none is ever stored here.
    if (!callback) {
        log("events: listener for \"%s\" without a callback not created", eventName.c_str());
        return false;
    }
    eventName_ = eventName;
    callback_ = std::move(callback);
    return true;
}

}  // namespace tk
