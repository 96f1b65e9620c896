#pragma once

#include "actions/ActionInstant.h"
#include "base/Types.h"

namespace tk {

// Puts the target at a position.
class Place : public ActionInstant {
public:
    static Place* create(const Vec2& position);
    Place* clone() const override;
    void update(float t) override;

protected:
    Vec2 position_;
};

}  // namespace tk
