/*
 * Keeps a touch's locations, all equal until the first move.
 */
#include "events/Touch.h"

namespace tk {

Touch* Touch::create(int id, const Vec2& location) {
    return createAutoreleased<Touch>(id, location);
}

bool Touch::init(int id, const Vec2& location) {
    id_ = id;
    location_ = previousLocation_ = startLocation_ = location;
    return true;
}

void Touch::moveTo(const Vec2& location) {
    // Saved before the overwrite: moving from (2, 3) to (5, 7) gives delta (3, 4).
    previousLocation_ = location_;
    location_ = location;
}

}  // namespace tk
