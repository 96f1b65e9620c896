#pragma once

#include <vector>

#include "actions/ActionInterval.h"

namespace tk {

// Runs actions one after another. Time carries over from one step to the next: a step that ends in
// the middle of a frame hands the rest of the frame to the steps after it, so instant steps right
// after it run in the same frame and nothing drifts. Each step starts (takes its start values)
// when the one before it ends.
//
//   Sequence::create(MoveTo::create(0.5f, p), CallFunc::create(done), nullptr)
//   Sequence::create({a, b, c})
//
// Null actions are left out (a trailing nullptr is allowed; one elsewhere is logged).
class Sequence : public ActionInterval {
public:
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <typename... More>
    static Sequence* create(FiniteTimeAction* first, More... more) {
        return create(std::vector<FiniteTimeAction*>{first, more...});
    }

    Sequence* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    void updateAtTime(double time) override;

protected:
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> ends_;  // end time of each step after the sequence's start
    size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace tk
