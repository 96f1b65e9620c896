#pragma once

#include <string>
#include <vector>

#include "Explorer.h"

namespace roomsolve {

// A path of actions played again from its start, told as numbered steps and as a play script for
// the desktop program's --script.
class Walkthrough {
public:
    Walkthrough(const roomkit::Explorer& explorer, const roomkit::ProgressState& start,
                const std::vector<roomkit::PlayerAction>& path);

    // The actions with the walks before them, each as its own step.
    const std::vector<roomkit::PerformedAction>& steps() const { return steps_; }
    // "  1. back 4: tap touch.plist: 4[4] -> back 29"
    std::vector<std::string> lines() const;
    // The script: every command followed by "settle", message pages tapped away, and checks of the
    // flags, backs and scenes that the steps reach. `opening` adds the new game's opening story.
    std::string script(bool opening, const std::string& title) const;

private:
    std::vector<roomkit::PerformedAction> steps_;
    roomkit::ProgressState start_;
    std::vector<roomkit::ProgressState> after_;  // the state after each step (a walk's: after the walk)
};

}  // namespace roomsolve
