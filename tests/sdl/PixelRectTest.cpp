/*
 * Checks coveredTogether, which tells whether several rectangles leave no pixel of an area bare,
 * even when no single one covers it. A true answer has to be exact, while false may also mean that
 * the search was given up.
 */
#include <gtest/gtest.h>

#include <vector>

#include "sdl/PixelRect.h"

namespace tk {
namespace {

TEST(PixelRect, CoveredTogetherNeedsEveryPixelUnderSomeRectangle) {
    const PixelRect area{10, 10, 100, 50};
    struct Case {
        const char* what;
        std::vector<PixelRect> covers;
        bool covered;
    };
    // Rectangles are x, y, width, height, so the area spans columns 10 to 109 and rows 10 to 59.
    // In "halves a pixel apart" the first ends with column 59 and the second begins at 61, which
    // leaves column 60 bare.
    const Case cases[] = {
        {"nothing", {}, false},
        {"one larger", {{0, 0, 200, 200}}, true},
        {"exactly itself", {area}, true},
        {"two halves", {{10, 10, 50, 50}, {60, 10, 50, 50}}, true},
        {"halves a pixel apart", {{10, 10, 50, 50}, {61, 10, 49, 50}}, false},
        {"a band across and the rest around it", {{0, 30, 200, 5}, {0, 0, 200, 30}, {0, 35, 200, 30}}, true},
        {"one pixel short at the bottom", {{10, 10, 100, 49}}, false},
        {"apart from it", {{200, 200, 10, 10}}, false},
        {"four overlapping quarters", {{10, 10, 60, 30}, {50, 10, 60, 30}, {10, 30, 60, 30}, {50, 30, 60, 30}}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coveredTogether(area, c.covers.data(), static_cast<int>(c.covers.size())), c.covered) << c.what;
    }
    // With no width there is no pixel to miss, so no covers are needed.
    EXPECT_TRUE(coveredTogether(PixelRect{5, 5, 0, 3}, nullptr, 0)) << "an empty area";
}

TEST(PixelRect, CoveredTogetherGivesUpOnTooFineAPattern) {
    // Columns a pixel wide cover the area, but following them all is more than a frame should spend.
    std::vector<PixelRect> columns;
    for (int x = 0; x < 1000; ++x) columns.push_back({x, 0, 1, 10});
    EXPECT_FALSE(coveredTogether(PixelRect{0, 0, 1000, 10}, columns.data(), static_cast<int>(columns.size())));
    // All 1000 columns are passed again, but only the first 100 touch this area. The limit
    // therefore depends on the work needed, not on the number of rectangles given.
    EXPECT_TRUE(coveredTogether(PixelRect{0, 0, 100, 10}, columns.data(), static_cast<int>(columns.size())));
}

}  // namespace
}  // namespace tk
