/*
 * Runs an application, its scene and its touches without a real window and checks what reaches
 * them. A runner is built with a window size, start() calls the application's launch hooks, and
 * advance() or step() then runs frames on a virtual clock, so counts of frames and ticks are
 * exact. Taps go through the view's design resolution to the listeners of the running scene. The
 * Director, the view's attributes and the device facts are shared by the whole process.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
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
        // The lambda counts into this object, so the scene must not tick once the application is
        // gone.
        scene->schedule([this](float) { ++ticks; }, "tick");
        Director::getInstance()->runWithScene(scene);
        return launchResult;
    }
    void applicationDidEnterBackground() override {
        calls.push_back("background");
        // Stopping here is what holds the ticks still in the background, and foreground has to
        // start them again.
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
    // 0.51 s is 30.6 frames of 1/60 s and the begun frame is run whole, so 31 more frames make 61.
    runner.advance(0.51);
    EXPECT_EQ(runner.getFrameCount(), 61u);

    runner.enterBackground();
    runner.advance(1.0);
    // 61 frames less the first one are 60 ticks; the second spent in the background adds none.
    EXPECT_EQ(app.ticks, 60);
    runner.enterForeground();
    runner.step();
    // One step gives one tick: the time in the background is not caught up.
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
    // The Device getters are static, so values set here could reach later tests; both are replaced
    // before the end.
    runner.setLanguage("");
    runner.setDPI(160.f);
    // The view exists and can be resized even though the launch failed.
    runner.setWindowSize(Size(640, 960));
    EXPECT_EQ(runner.getView()->getFrameSize(), Size(640, 960));
}

TEST(HeadlessRunner, ATapAtWindowPixelsArrivesInDesignPointsAndNodeSpace) {
    HeadlessRunner runner(Size(640, 1280));
    // The scale is the smaller of 640 / 320 = 2 and 1280 / 480 = 2.67, so the design area is 640 x
    // 960 pixels in the window.
    runner.getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::SHOW_ALL);
    Scene* scene = Scene::create();
    Node* button = Node::create();
    button->setContentSize(Size(100, 50));
    button->setPosition(Vec2(150, 200));
    scene->addChild(button);
    std::vector<Vec2> began, local;
    int ended = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        began.push_back(touch->getLocation());
        local.push_back(button->convertTouchToNodeSpace(touch));
        // Returning true claims the touch; without that onTouchEnded would not be called.
        return true;
    };
    listener->onTouchEnded = [&](Touch*, Event*) { ++ended; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    Director::getInstance()->runWithScene(scene);
    // The scene enters during a frame, so one has to run before the tap can find the button's
    // listener.
    runner.step();

    runner.tap(320, 640);  // the window's centre: bars of 160 pixels above and below the design area
    ASSERT_EQ(began.size(), 1u);
    // Without the bar the tap is at (320, 480) pixels, and divided by the scale of 2 at (160,
    // 240).
    EXPECT_EQ(began[0], Vec2(160, 240));
    // (160, 240) less the button's position (150, 200): the node's origin is its lower left
    // corner.
    EXPECT_EQ(local[0], Vec2(10, 40));
    EXPECT_EQ(ended, 1);
    // tapAt takes design points, so no bar or scale is applied. The point is off the button, yet
    // its listener is called: a listener has to test for a hit itself.
    runner.tapAt(Vec2(0, 0));
    EXPECT_EQ(began.back(), Vec2(0, 0));
}

}  // namespace
}  // namespace tk
