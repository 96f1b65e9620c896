#include <gtest/gtest.h>

#include <vector>

#include "render/OpaqueRows.h"

namespace {

using tk::OpaqueRows;
using tk::TexelRect;

// 1000 x 4 texels, opaque from x = 100 to 899 on every row but a texel of row 2 at x = 500, and
// opaque again from 920 to 999 (a run too short to be kept).
OpaqueRows rows() {
    constexpr int kWidth = 1000, kHeight = 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4, 0);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool opaque = (x >= 100 && x < 900 && !(y == 2 && x == 500)) || x >= 920;
            rgba[(static_cast<size_t>(y) * kWidth + x) * 4 + 3] = opaque ? 255 : 254;
        }
    }
    OpaqueRows found;
    found.setHeight(kHeight);
    std::vector<OpaqueRows::Run> runs;
    // Found in two bands of two rows, as the decode gives them.
    OpaqueRows::find(rgba.data(), kWidth, 0, 2, runs);
    OpaqueRows::find(rgba.data() + static_cast<size_t>(kWidth) * 2 * 4, kWidth, 2, 2, runs);
    for (const OpaqueRows::Run& run : runs) found.add(run);
    return found;
}

TEST(OpaqueRows, CoverWhatIsOpaqueOnEveryRowOfTheRectangle) {
    const OpaqueRows opaque = rows();
    struct Case {
        const char* name;
        TexelRect rect;
        bool covered;
    };
    const Case cases[] = {
        {"inside the run, rows 0 and 1", {100, 0, 800, 2}, true},
        {"every row, left of the one transparent texel", {100, 0, 400, 4}, true},
        {"every row, right of it", {501, 0, 399, 4}, true},
        {"across the one transparent texel", {450, 1, 100, 2}, false},
        {"a texel left of the run", {99, 0, 50, 1}, false},
        {"a texel right of the run", {850, 0, 51, 1}, false},
        {"opaque but in a run too short to be kept", {920, 0, 80, 4}, false},
        {"below the texture", {100, 3, 100, 2}, false},
        {"empty", {100, 0, 0, 1}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(opaque.covers(c.rect), c.covered) << c.name;
    EXPECT_FALSE(OpaqueRows().covers({0, 0, 1, 1})) << "nothing known, nothing opaque";
}

}  // namespace
