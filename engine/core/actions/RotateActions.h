#pragma once

#include "actions/ActionInterval.h"

namespace tk {

// Turns the target by an angle in degrees (clockwise positive); it ends at start + angle.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float deltaAngle);
    RotateBy* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float delta_ = 0.f;
    float start_ = 0.f;
};

// Turns the target the short way round to an angle in degrees. It ends at the angle, or at the
// angle plus a multiple of 360 when the start was more than a half turn away from it.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float angle);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float angle_ = 0.f;
    float start_ = 0.f;
    float end_ = 0.f;
};

}  // namespace tk
