#pragma once

#include <vector>

#include "Diagnostics.h"
#include "RoomModel.h"

namespace roomlint {

// Checks the tap areas of the backs and of the close-ups: inside their view, at least a finger big,
// and not hidden under areas listed before them that always end the search where they lie.
class GeometryCheck {
public:
    GeometryCheck(const roomkit::RoomModel& model, roomkit::Diagnostics& out) : model_(model), out_(out) {}
    void run();

    // Whether some square of side (fw, fh) lies inside `area` and outside every blocker.
    static bool hasFreeSquare(const roomkit::Area& area, const std::vector<roomkit::Area>& blockers,
                              double fw, double fh);
    // Whether every point of `area` lies inside some blocker.
    static bool coveredBy(const roomkit::Area& area, const std::vector<roomkit::Area>& blockers);

private:
    struct Spot {
        roomkit::Location where;
        roomkit::Area area;
        bool letsThrough;  // a refusal can pass the tap on to the next area
    };
    void check(const std::vector<Spot>& spots, double fw, double fh, const char* view, double pixelsWide,
               double pixelsHigh);

    const roomkit::RoomModel& model_;
    roomkit::Diagnostics& out_;
};

}  // namespace roomlint
