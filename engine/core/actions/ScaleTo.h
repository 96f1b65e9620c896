#pragma once

#include "actions/ActionInterval.h"

namespace tk {

// Scales the target to the given x and y scale; it ends exactly there.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_ = 1.f;
    float endY_ = 1.f;
    float startX_ = 1.f;
    float startY_ = 1.f;
};

}  // namespace tk
