#pragma once

#include <limits>

#include "actions/Action.h"

namespace tk {

// An action with a known duration in seconds (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration > 0.f ? duration : 0.f; }
    FiniteTimeAction* clone() const override = 0;

    // Brings the action to `time` seconds after its start; a time at or past the duration (infinity
    // included) finishes it with update(1). Composite actions work in seconds here, so the steps of
    // long sequences meet their boundaries exactly; the others update with time / duration.
    virtual void updateAtTime(double time);

    // Progress and step boundaries are compared with this tolerance, so 30 frames of 1/60 s end a
    // 0.5 s action in the 30th frame.
    static constexpr double TIME_TOLERANCE = 1e-6;
    static constexpr double FINISH = std::numeric_limits<double>::infinity();

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.f;
};

}  // namespace tk
