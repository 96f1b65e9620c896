#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "headless/HeadlessRunner.h"
#include "platform/Device.h"
#include "scene/Scene.h"

namespace tk {
namespace {

// Does what the game's application does with the frame loop and records the calls.
class RecordingApplication : public Application {
public:
    void initGLContextAttrs() override {
        calls.push_back("attrs");
        RenderView::setGLContextAttrs(GLContextAttrs{8, 8, 8, 8, 24, 8});
    }
    bool applicationDidFinishLaunching() override {
        calls.push_back("launched");
        Scene* scene = Scene::create();
        scene->schedule([this](float) { ++ticks; }, "tick");
        Director::getInstance()->runWithScene(scene);
        return launchResult;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        calls.push_back("foreground");
        Director::getInstance()->startAnimation();
    }

    std::vector<std::string> calls;
    bool launchResult = true;
    int ticks = 0;
};

TEST(HeadlessRunner, StartsTheApplicationAndRunsItsLifeOnTheVirtualClock) {
    HeadlessRunner runner(Size(1080, 1920));
    RecordingApplication app;
    EXPECT_EQ(Application::getInstance(), &app);
    ASSERT_TRUE(runner.start(app));
    EXPECT_EQ(app.calls, (std::vector<std::string>{"attrs", "launched"}));
    EXPECT_EQ(RenderView::getGLContextAttrs().depthBits, 24);
    EXPECT_EQ(Director::getInstance()->getWinSize(), Size(1080, 1920));

    runner.advance(0.5);
    EXPECT_EQ(runner.getFrameCount(), 30u);
    EXPECT_NEAR(runner.getTime(), 0.5, 1e-6);
    EXPECT_EQ(app.ticks, 29);  // the scene entered after the first frame's tick
    runner.advance(0.51);
    EXPECT_EQ(runner.getFrameCount(), 61u);

    runner.enterBackground();
    runner.advance(1.0);
    EXPECT_EQ(app.ticks, 60);
    runner.enterForeground();
    runner.step();
    EXPECT_EQ(app.ticks, 61);
    EXPECT_EQ(app.calls.back(), "foreground");
}

TEST(HeadlessRunner, AFailedLaunchIsReportedAndDeviceFactsAreSettable) {
    HeadlessRunner runner(Size(320, 480));
    RecordingApplication app;
    app.launchResult = false;
    EXPECT_FALSE(runner.start(app));
    runner.setDPI(480.f);
    runner.setLanguage("ko");
    EXPECT_FLOAT_EQ(Device::getDPI(), 480.f);
    EXPECT_EQ(Device::getLanguageCode(), "ko");
    runner.setLanguage("");
    runner.setDPI(160.f);
    runner.setWindowSize(Size(640, 960));
    EXPECT_EQ(runner.getView()->getFrameSize(), Size(640, 960));
}

}  // namespace
}  // namespace tk
