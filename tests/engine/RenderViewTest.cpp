/*
 * Checks how a RenderView fits a design area into a window and converts points between the two.
 * Screen y runs down from the top and design y up from the bottom, so conversions flip y as well
 * as scale. The table covers SHOW_ALL; the single tests cover zoom, frame changes and refused
 * sizes.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/RenderView.h"
#include "base/Log.h"

namespace tk {
namespace {

struct FitCase {
    const char* name;
    Size frame;
    Size design;
    // Expected on both axes. SHOW_ALL takes the smaller of the two ratios: 640 x 1280 over 320 x
    // 480 gives min(2, 2.67) = 2.
    float scale;
    // In frame pixels. The room left over is split evenly: 480 * 2 = 960 of 1280 leaves 320, so
    // the viewport starts at 160.
    Rect viewport;
    Vec2 screen;  // y from the top
    Vec2 design_point;
};

class ShowAllFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ShowAllFit, TheWholeDesignAreaIsVisibleCentredAndTouchesMapIntoIt) {
    const FitCase& c = GetParam();
    RefPtr<RenderView> view = RenderView::create("fit", c.frame);
    view->setDesignResolutionSize(c.design.width, c.design.height, ResolutionPolicy::SHOW_ALL);
    EXPECT_FLOAT_EQ(view->getScaleX(), c.scale);
    EXPECT_FLOAT_EQ(view->getScaleY(), c.scale);
    const Rect& viewport = view->getViewportRect();
    EXPECT_NEAR(viewport.origin.x, c.viewport.origin.x, 1e-3);
    EXPECT_NEAR(viewport.origin.y, c.viewport.origin.y, 1e-3);
    EXPECT_NEAR(viewport.size.width, c.viewport.size.width, 1e-3);
    EXPECT_NEAR(viewport.size.height, c.viewport.size.height, 1e-3);
    EXPECT_EQ(view->getVisibleSize(), c.design);
    const Vec2 design = view->convertScreenToDesign(c.screen.x, c.screen.y);
    EXPECT_NEAR(design.x, c.design_point.x, 1e-3);
    EXPECT_NEAR(design.y, c.design_point.y, 1e-3);
    // The way back must undo both the bars' offset and the y flip, so it has to land on the
    // starting screen point.
    const Vec2 back = view->convertDesignToFrame(design);
    EXPECT_NEAR(back.x, c.screen.x, 1e-3);
    EXPECT_NEAR(back.y, c.screen.y, 1e-3);
    AutoreleasePool::current().drain();
}

// In "BarsAboveAndBelow", screen y 1120 is 1280 - 1120 = 160 above the window's bottom, which is
// just the bar's height, so design y is 0.
INSTANTIATE_TEST_SUITE_P(
    Table, ShowAllFit,
    ::testing::Values(
        FitCase{
            "OnePixelPerUnit", {1080, 1920}, {1080, 1920}, 1.f, {0, 0, 1080, 1920}, {100, 1920}, {100, 0}},
        // Taller window: bars above and below; the bottom bar's top edge is design y 0.
        FitCase{"BarsAboveAndBelow", {640, 1280}, {320, 480}, 2.f, {0, 160, 640, 960}, {320, 1120}, {160, 0}},
        FitCase{
            "CentreOfATallWindow", {640, 1280}, {320, 480}, 2.f, {0, 160, 640, 960}, {320, 640}, {160, 240}},
        // Wider window: bars left and right.
        FitCase{"BarsLeftAndRight",
                {1000, 1000},
                {320, 480},
                1000.f / 480.f,
                {1000.f / 6.f, 0, 2000.f / 3.f, 1000},
                {1000.f / 6.f, 0},
                {0, 480}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(RenderView, TheFrameFollowsTheWindowAndTheZoomFactorScalesScreenPixels) {
    RefPtr<RenderView> view = RenderView::createWithRect("zoom", Rect(0, 0, 320, 480), 2.f);
    EXPECT_EQ(view->getTitle(), "zoom");
    EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 480));
    // With zoom 2 the 320 x 480 frame covers 640 x 960 screen pixels. The point is halved to (320,
    // 480), then y flips to 0.
    const Vec2 design = view->convertScreenToDesign(640, 960);  // the window's bottom-right corner
    EXPECT_EQ(design, Vec2(320, 0));
    view->setFrameSize(Size(640, 960));  // no design resolution set: it follows the frame
    EXPECT_EQ(view->getDesignResolutionSize(), Size(640, 960));
    view->setDesignResolutionSize(320, 480, ResolutionPolicy::SHOW_ALL);
    // Once a design size has been set, a new frame changes the scale instead: 960 / 320 = 1440 /
    // 480 = 3.
    view->setFrameSize(Size(960, 1440));
    EXPECT_FLOAT_EQ(view->getScaleX(), 3.f);
    EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 480));
    AutoreleasePool::current().drain();
}

TEST(RenderView, EmptySizesAreRefused) {
    LogCapture log;
    EXPECT_EQ(RenderView::create("none", Size(0, 480)), nullptr);
    RefPtr<RenderView> view = RenderView::create("ok", Size(320, 480));
    view->setDesignResolutionSize(0, 100, ResolutionPolicy::SHOW_ALL);
    view->setFrameSize(Size(-1, 5));
    EXPECT_EQ(view->getDesignResolutionSize(), Size(320, 480));
    EXPECT_EQ(view->getFrameSize(), Size(320, 480));
    // One line for each refusal: the view that was not created, the design size with zero width
    // and the frame with a negative width.
    EXPECT_EQ(log.lines().size(), 3u);
    AutoreleasePool::current().drain();
}

}  // namespace
}  // namespace tk
