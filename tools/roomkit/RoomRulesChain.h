#pragma once

#include <string>
#include <vector>

#include <boost/container/small_vector.hpp>

#include "RoomRules.h"

namespace roomkit {

// What one effect chain carries from step to step (the room view's pending lists and the like).
struct RoomRules::Chain {
    Chain(StepReport& r, bool describing) : report(r), describing(describing) {}

    StepReport& report;
    // Whether the reasons a chain ends for are written; a broken chain's reason always is.
    bool describing;
    boost::container::small_vector<int, 4> pendingFlags;
    boost::container::small_vector<int, 2> pendingItems;
    bool mysteryFound = false;
    // Where a drag left the piece, in the view's content units.
    bool dragMoved = false;
    float dragX = 0, dragY = 0;

    void end(const char* reason, bool widget = false) {
        end([reason] { return std::string(reason); }, widget);
    }
    // `reason` makes the text, only when it is written.
    template <class Reason>
    void end(Reason reason, bool widget = false) {
        if (report.outcome == StepReport::Outcome::Completed) {
            report.outcome = StepReport::Outcome::Ended;
            if (describing) report.reason = reason();
            report.widgetStep = widget;
        }
    }
    void broken(std::string reason) {
        report.outcome = StepReport::Outcome::Broken;
        report.reason = std::move(reason);
    }
};

}  // namespace roomkit
