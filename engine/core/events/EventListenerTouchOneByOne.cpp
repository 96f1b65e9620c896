/*
 * Tracks which touches a listener has claimed, matching Touch objects by address, not by finger
 * id.
 */
#include "events/EventListenerTouchOneByOne.h"

#include <algorithm>

#include "events/Touch.h"

namespace tk {

EventListenerTouchOneByOne::EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

EventListenerTouchOneByOne* EventListenerTouchOneByOne::create() {
    return createAutoreleased<EventListenerTouchOneByOne>();
}

bool EventListenerTouchOneByOne::checkAvailable() const {
    // The other three callbacks may stay empty without failing this check.
    return static_cast<bool>(onTouchBegan);
}

bool EventListenerTouchOneByOne::hasClaimed(const Touch* touch) const {
    return std::any_of(claimedTouches_.begin(), claimedTouches_.end(),
                       [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

// Erasing releases the listener's reference to the touch; one it never claimed changes nothing.
void EventListenerTouchOneByOne::forget(const Touch* touch) {
    std::erase_if(claimedTouches_, [touch](const RefPtr<Touch>& claimed) { return claimed.get() == touch; });
}

}  // namespace tk
