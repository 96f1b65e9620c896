#pragma once

#include <vector>

#include "TouchRecord.h"

namespace roomkit {

// A spot to tap that stands for every point covered by exactly the same areas.
struct TapRegion {
    float x = 0, y = 0;           // the centre of the largest such cell
    float width = 0, height = 0;  // that cell's size
    std::vector<size_t> areas;    // the areas that hold it, in list order
};

// Cuts the unit square along every edge of the areas and keeps one spot per distinct set of areas
// that hold it, so every way a tap can be matched against the list is tried once.
class TapRegions {
public:
    static std::vector<TapRegion> of(const std::vector<Area>& areas);
};

}  // namespace roomkit
