#pragma once

#include <vector>

#include "actions/ActionInterval.h"

namespace tk {

// Runs actions together; it lasts as long as the longest. All of them start when the spawn starts.
// Created like a Sequence.
class Spawn : public ActionInterval {
public:
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Spawn* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }

    Spawn* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAtTime(double time) override;

protected:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    bool started_ = false;
};

}  // namespace tk
