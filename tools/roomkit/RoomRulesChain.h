#pragma once

#include <vector>

#include "RoomRules.h"

namespace roomkit {

// What one effect chain carries from step to step (the room view's pending lists and the like).
struct RoomRules::Chain {
    explicit Chain(StepReport& r) : report(r) {}

    StepReport& report;
    std::vector<int> pendingFlags;
    std::vector<int> pendingItems;
    bool mysteryFound = false;
    // Where a drag left the piece, in the view's content units.
    bool dragMoved = false;
    float dragX = 0, dragY = 0;

    void end(std::string reason, bool widget = false) {
        if (report.outcome == StepReport::Outcome::Completed) {
            report.outcome = StepReport::Outcome::Ended;
            report.reason = std::move(reason);
            report.widgetStep = widget;
        }
    }
    void broken(std::string reason) {
        report.outcome = StepReport::Outcome::Broken;
        report.reason = std::move(reason);
    }
};

}  // namespace roomkit
