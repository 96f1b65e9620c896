#pragma once

#include "base/Ref.h"
#include "base/Types.h"

namespace tk {

// One finger on the screen, from touch began to ended or cancelled. Locations are in design units,
// the same space as the running scene's coordinates.
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);

    int getID() const { return id_; }
    const Vec2& getLocation() const { return location_; }
    // Where the finger was before the last move (the start location until it moves).
    const Vec2& getPreviousLocation() const { return previousLocation_; }
    const Vec2& getStartLocation() const { return startLocation_; }
    // The last move: location minus previous location.
    Vec2 getDelta() const { return location_ - previousLocation_; }

private:
    friend class EventDispatcher;
    Touch() = default;
    bool init(int id, const Vec2& location);
    void moveTo(const Vec2& location);
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);

    int id_ = 0;
    Vec2 location_;
    Vec2 previousLocation_;
    Vec2 startLocation_;
};

}  // namespace tk
