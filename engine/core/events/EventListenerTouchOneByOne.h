#pragma once

#include <functional>
#include <vector>

#include "base/Ref.h"
#include "events/EventListener.h"

namespace tk {

class Event;
class Touch;

// Receives touches one at a time. onTouchBegan decides: returning true claims the touch, and only a
// listener that claimed a touch gets its moved, ended and cancelled calls. A swallowing listener
// that claims a touch keeps it from every listener after it. onTouchBegan is required: a listener
// without it is refused at registration.
class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();

    void setSwallowTouches(bool swallow) { swallowTouches_ = swallow; }
    bool isSwallowTouches() const { return swallowTouches_; }

    bool checkAvailable() const override;

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

    EventListenerTouchOneByOne();
    bool init() { return true; }

    bool hasClaimed(const Touch* touch) const;
    void forget(const Touch* touch);

    bool swallowTouches_ = false;
    std::vector<RefPtr<Touch>> claimedTouches_;
};

}  // namespace tk
