#pragma once

namespace roomlint {

// How big a finger is on the room view. The view is as wide as the screen; on a 5.5-inch phone
// of 16:9 the screen is 5.5 in x 9 / sqrt(16^2 + 9^2) = 2.696 in = 68.5 mm wide, so a 7 mm tap
// target is 7 / 68.5 = 10.2 % of the view's width and, the view being 1.1 times as high as wide,
// 9.3 % of its height: 102 x 102 pixels of a back drawn 1000 x 1100. The close-up's frame is 0.8
// of the view's width, so there a finger is 12.8 % of the frame.
struct FingerSize {
    static constexpr double kMillimetres = 7.0;
    static constexpr double kScreenInches = 5.5;
    static double screenWidthMillimetres();
    // A finger as a fraction of the room view's width and height, and of the close-up frame.
    static double viewWidth();
    static double viewHeight();
    static double frame();
};

}  // namespace roomlint
