#pragma once

#include "actions/ActionInterval.h"
#include "base/Types.h"

namespace tk {

// Changes the target's own colour to a value, channel by channel; it ends exactly there.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Color3B to_;
    Color3B from_;
};

}  // namespace tk
