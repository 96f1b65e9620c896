#pragma once

#include <string>
#include <vector>

#include "Location.h"
#include "RoomModel.h"

namespace roomcoverage {

// The kinds of things a run can reach, in the order the summary lists them.
enum class CoverageKind { Area, Message, Animation, Angle, Combine, Mystery };
inline constexpr CoverageKind kCoverageKinds[] = {CoverageKind::Area,      CoverageKind::Message,
                                                  CoverageKind::Animation, CoverageKind::Angle,
                                                  CoverageKind::Combine,   CoverageKind::Mystery};

// The word of a kind in coverage files ("area") and its plural in the summary ("areas").
const char* kindWord(CoverageKind kind);
const char* kindPlural(CoverageKind kind);

// One thing of the room a run can reach: its line in a coverage file ("area 5[2]") and where it is.
struct CoverageTarget {
    CoverageKind kind;
    std::string line;
    roomkit::Location where;
};

// Everything the room has to reach: every touch record, every message of a touch record (shown and
// refused) or of a close-up tap, every animation, every angle of every item's close-up (0 is its own
// picture), every close-up change that takes a selected item (shown + selected -> result), every
// mystery. In the order of the kinds, then of the content.
std::vector<CoverageTarget> coverageTargets(const roomkit::RoomModel& model);

}  // namespace roomcoverage
