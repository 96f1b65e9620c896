/*
 * Turns seconds into progress from 0 to 1; a zero duration finishes directly and is never divided
 * by.
 */
#include "actions/FiniteTimeAction.h"

#include <algorithm>

namespace tk {

void FiniteTimeAction::updateAtTime(double time) {
    if (duration_ <= 0.f || time >= duration_ - TIME_TOLERANCE) {
        update(1.f);
    } else {
        update(static_cast<float>(std::clamp(time / duration_, 0.0, 1.0)));
    }
}

}  // namespace tk
