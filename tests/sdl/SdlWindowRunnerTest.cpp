/*
 * Feeds hand-made SDL events to a window runner and checks what reaches the application behind it.
 * The builders make the input, the runner turns it into touches, background changes or handler
 * calls, and JournalApp writes down what it is told. Tests compare that journal as a whole, so an
 * extra entry fails as surely as a missing one. The fixture starts the runner without entering its
 * loop, and a test moves time on by calling runFrame. StillApp instead goes through run(), on the
 * real clock. The Director is shared by the whole process, so it is reset before a runner starts.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/Application.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "events/EventDispatcher.h"
#include "events/EventListenerTouchOneByOne.h"
#include "events/Touch.h"
#include "platform/Device.h"
#include "scene/Scene.h"
#include "sdl/SdlUrlOpener.h"
#include "sdl/SdlWindowRunner.h"

namespace tk {
namespace {

// Designs a 100 x 100 area, runs an empty scene and writes down what happens to it.
class JournalApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        RenderView* view = Director::getInstance()->getOpenGLView();
        // SHOW_ALL takes the smaller of the two ratios: a 200 x 100 window gives min(2, 1) = 1,
        // and what is left over becomes bars.
        view->setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL);
        Scene* scene = Scene::create();
        auto* listener = EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](Touch* t, Event*) { return note("began", t); };
        listener->onTouchMoved = [this](Touch* t, Event*) { note("moved", t); };
        listener->onTouchEnded = [this](Touch* t, Event*) { note("ended", t); };
        listener->onTouchCancelled = [this](Touch* t, Event*) { note("cancelled", t); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              scene);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    // Stopping the animation is the application's part: runFrame then reports false until
    // applicationWillEnterForeground starts it again.
    void applicationDidEnterBackground() override {
        journal.push_back("background");
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        journal.push_back("foreground");
        Director::getInstance()->startAnimation();
    }

    // Rounds to whole units, since a scaled coordinate such as 49.9999 would be cut to 49 by a
    // plain cast. The result is the answer of onTouchBegan, where true claims the touch so that
    // its later events come here too; the other three callbacks drop it.
    bool note(const std::string& what, Touch* touch) {
        const Vec2& p = touch->getLocation();
        journal.push_back(what + " " + std::to_string(static_cast<int>(std::lround(p.x))) + " " +
                          std::to_string(static_cast<int>(std::lround(p.y))));
        return true;
    }

    std::vector<std::string> journal;
};

// The last argument tells the device: 0 stands for a real mouse here, SDL_TOUCH_MOUSEID for the
// mouse events SDL makes out of fingers.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.button = button;
    event.button.which = which;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// The mask says the left button is down whatever went before, even for a motion sent after the
// release. A runner that went by the mask would report that motion as a touch; the tests expect it
// to follow the button events.
SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_BUTTON_LMASK;
    return event;
}

// SDL gives finger positions as fractions of the window from its top left corner, not in pixels:
// 0.25 across a window 200 wide is pixel 50.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED the two numbers are the new width and height; the other window
// events sent here carry none.
SDL_Event windowEvent(Uint8 what, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// Makes presses alone, as no test sends a release. SDL marks the presses it repeats while a key is
// held down with a non-zero repeat.
SDL_Event key(SDL_Keycode code, bool repeat = false) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = code;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// A 200 x 100 window on SDL's dummy video driver, drawn in software: the 100 x 100 design area sits
// in its middle, with bars of 50 on the left and right. (The offscreen driver would load GL, whose
// driver the leak checker cannot follow.)
class SdlWindowRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hint has to be in place before start(), as SDL picks its driver when video starts.
        // Override priority beats an SDL_VIDEODRIVER set in the environment.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        Director::getInstance()->reset();
        runner = std::make_unique<SdlWindowRunner>(
            SdlWindowRunner::Options{"test", Size(200, 100), false, false, true});
        // A skip in SetUp leaves out the test body, but TearDown still runs and has to cope with a
        // runner whose start failed.
        if (!runner->start(app)) GTEST_SKIP() << "no window on this machine";
        // Window sizes as SDL reports them: a window manager may have its say.
        runner->handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 200, 100));
        runner->runFrame(1.f / 60.f);
    }
    // The runner goes first, while the Director and the application it was started with still
    // exist. Resetting the hint hands the choice of driver back to the environment for the tests
    // that follow.
    void TearDown() override {
        runner.reset();
        Director::getInstance()->end();
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    }

    JournalApp app;
    std::unique_ptr<SdlWindowRunner> runner;
};

// With scale 1 and a bar of 50, x loses 50 and y is turned over, as SDL counts from the top and
// the design from the bottom: (100, 25) is 50 and 100 - 25 = 75, (60, 90) is 10 and 10, (149, 99)
// is 99 and 1. The right button pressed in between neither starts a touch nor ends the running
// one.
TEST_F(SdlWindowRunnerTest, MouseBecomesTheTouchInDesignUnits) {
    runner->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 25));
    runner->handleEvent(mouseMotion(60, 90));
    runner->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT));  // ignored
    runner->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 149, 99));
    runner->handleEvent(mouseMotion(70, 70));  // no button held: no touch
    EXPECT_EQ(app.journal, (std::vector<std::string>{"began 50 75", "moved 10 10", "ended 99 1"}));
}

// Finger 7 owns the touch from its press to its release, so finger 8 and both mouse presses leave
// no entry. The release at (0.25, 0) is pixel (50, 0), the top left corner of the design area,
// hence 0 100.
TEST_F(SdlWindowRunnerTest, FirstFingerIsTheTouchAndMouseEventsMadeFromFingersAreIgnored) {
    runner->handleEvent(finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f));
    runner->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID));
    runner->handleEvent(finger(SDL_FINGERDOWN, 8, 0.3f, 0.3f));  // a second finger
    runner->handleEvent(finger(SDL_FINGERMOTION, 8, 0.3f, 0.4f));
    runner->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 60, 50));  // the real mouse, while a finger holds
    runner->handleEvent(finger(SDL_FINGERUP, 7, 0.25f, 0.0f));
    EXPECT_EQ(app.journal, (std::vector<std::string>{"began 50 50", "ended 0 100"}));
}

// The scale is min(300 / 100, 600 / 100) = 3, so the area is 300 x 300 pixels, from y = 150 to
// 450. A press at (150, 150) is on its top edge, 150 / 3 = 50 across and 100 up; the release at
// (0, 450) is its bottom left corner.
TEST_F(SdlWindowRunnerTest, ResizingFitsTheWholeDesignAreaAgain) {
    runner->handleEvent(windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 300, 600));
    RenderView* view = runner->getView();
    EXPECT_EQ(view->getFrameSize(), Size(300, 600));
    EXPECT_FLOAT_EQ(view->getScaleX(), 3.f);
    // Now the bars are above and below: 150 each.
    runner->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 150, 150));
    runner->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 0, 450));
    EXPECT_EQ(app.journal, (std::vector<std::string>{"began 50 100", "ended 0 0"}));
}

// Going away cancels the touch before the application hears of the background, as the order of the
// journal shows. One change may come as two SDL events, in both directions, yet the application is
// told once each way.
TEST_F(SdlWindowRunnerTest, MinimisingIsTheBackgroundAndRestoringTheForeground) {
    runner->handleEvent(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50));
    runner->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    runner->handleEvent(windowEvent(SDL_WINDOWEVENT_HIDDEN));  // the same going away, told twice
    EXPECT_TRUE(runner->isInBackground());
    runner->handleEvent(mouseButton(SDL_MOUSEBUTTONUP, 100, 50));  // the touch is already over

    // Counted as well, because a false result from runFrame alone would not show that no frame was
    // run.
    const unsigned frames = Director::getInstance()->getTotalFrames();
    EXPECT_FALSE(runner->runFrame(1.f / 60.f));  // the application stopped the frame loop
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), frames);

    runner->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    runner->handleEvent(windowEvent(SDL_WINDOWEVENT_SHOWN));
    EXPECT_FALSE(runner->isInBackground());
    EXPECT_TRUE(runner->runFrame(1.f / 60.f));
    EXPECT_EQ(app.journal,
              (std::vector<std::string>{"began 50 50", "cancelled 50 50", "background", "foreground"}));
}

// Of the four key events two count: the first Escape comes before there is a handler and the third
// is a repeat, which leaves one Escape and one SDLK_AC_BACK. None of them makes the runner quit.
TEST_F(SdlWindowRunnerTest, EscapeCallsTheBackHandlerAndClosingQuits) {
    int backs = 0;
    runner->handleEvent(key(SDLK_ESCAPE));  // no handler yet: nothing
    runner->setBackHandler([&backs] { ++backs; });
    runner->handleEvent(key(SDLK_ESCAPE));
    runner->handleEvent(key(SDLK_ESCAPE, true));  // held down: once
    runner->handleEvent(key(SDLK_AC_BACK));
    EXPECT_EQ(backs, 2);
    EXPECT_FALSE(runner->isQuitting());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    runner->handleEvent(quit);
    EXPECT_TRUE(runner->isQuitting());
}

// The back handler is set so that Escape has its taker; the key must not then reach the key
// handler as well.
TEST_F(SdlWindowRunnerTest, KeysTheRunnerDoesNotKeepGoToTheKeyHandlerOnce) {
    std::vector<SDL_Keycode> keys;
    runner->setBackHandler([] {});
    runner->setKeyHandler([&keys](int code) { keys.push_back(code); });
    runner->handleEvent(key(SDLK_F5));
    runner->handleEvent(key(SDLK_F5, true));  // held down: once
    runner->handleEvent(key(SDLK_ESCAPE));    // the back key's
    runner->handleEvent(key(SDLK_F3));
    EXPECT_EQ(keys, (std::vector<SDL_Keycode>{SDLK_F5, SDLK_F3}));
}

// A pass takes the tasks that were waiting when it began. Task 1 posts task 3 while the pass runs,
// so the first pass ends with 1 and 2, and 3 comes in the second. Without that rule a task that
// posts itself again would keep one pass going for ever.
TEST_F(SdlWindowRunnerTest, PostedTasksRunInOrderAtTheNextPassAndTheirOwnPostsWait) {
    std::vector<int> ran;
    runner->post([&] {
        ran.push_back(1);
        runner->post([&] { ran.push_back(3); });
    });
    runner->post([&] { ran.push_back(2); });
    EXPECT_TRUE(ran.empty());
    runner->runPostedTasks();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    runner->runPostedTasks();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

// The fixture opened the window at 200 x 100 under the title "test". The view put in afterwards
// has its own rectangle and name, and the next frame brings the window to both.
TEST_F(SdlWindowRunnerTest, AViewTheApplicationMadeGivesTheWindowItsSize) {
    Director::getInstance()->setOpenGLView(RenderView::createWithRect("own", Rect(0, 0, 160, 120), 1.f));
    runner->runFrame(1.f / 60.f);
    int width = 0, height = 0;
    SDL_GetWindowSize(runner->getWindow(), &width, &height);
    EXPECT_EQ(width, 160);
    EXPECT_EQ(height, 120);
    EXPECT_STREQ(SDL_GetWindowTitle(runner->getWindow()), "own");
}

// The capture is asked for first and answered during the next frame, so the callback's results are
// read after runFrame. The window is 200 x 100, yet the picture is 100 x 100: the bars are left
// out.
TEST_F(SdlWindowRunnerTest, CapturesReadTheWindowsDesignArea) {
    bool written = false;
    std::string path;
    Director::getInstance()->setClearColor(Color4B(0, 128, 255, 255));
    Director::getInstance()->captureScreen(
        [&](bool ok, const std::string& fullPath) {
            written = ok;
            path = fullPath;
        },
        "window.png");
    runner->runFrame(1.f / 60.f);
    // Stops here on failure, because path is still empty when the callback has not come.
    ASSERT_TRUE(written);
    const Image image = Image::load(path);
    EXPECT_EQ(image.getWidth(), 100);
    EXPECT_EQ(image.getHeight(), 100);
    ASSERT_FALSE(image.isEmpty());
    // Byte 1 is the green of the first pixel, which the empty scene leaves at the clear colour's
    // 128.
    EXPECT_EQ(image.getPixels()[1], 128);
}

TEST_F(SdlWindowRunnerTest, LinksOpenOnlyThroughTheRunnersCheck) {
    // Refused before anything is started on the machine.
    EXPECT_FALSE(Device::openURL("file:///etc/passwd"));
}

TEST(SdlUrlOpener, OpensOnlyWebAndMailLinks) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.org/games", true},
        {"HTTP://example.org", true},
        {"mailto:someone@example.org", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"line://msg/text/hello", false},
        {"market://details?id=x", false},
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--flag", false},
        {" https://example.org", false},
        {"https://例え.jp/", true},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlUrlOpener::isAllowed(c.url), c.allowed) << c.url;
}

}  // namespace
}  // namespace tk

namespace tk {
namespace {

// A scene that stands still, with one timed call half a second in, which ends the loop.
class StillApp : public Application {
public:
    explicit StillApp(SdlWindowRunner& runner) : runner_(runner) {}
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->getOpenGLView()->setDesignResolutionSize(100, 100, ResolutionPolicy::SHOW_ALL);
        Scene* scene = Scene::create();
        // The callback fires inside the runner's loop, and quit() there is what lets run() return.
        scene->scheduleOnce(
            [this](float) {
                firedAfter = std::chrono::duration<double>(std::chrono::steady_clock::now() - launched).count();
                runner_.quit();
            },
            0.5f, "end");
        Director::getInstance()->runWithScene(scene);
        launched = std::chrono::steady_clock::now();
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    std::chrono::steady_clock::time_point launched;
    // Stays negative if the timed call does not come, which fails the test's lower bound of 0.49.
    double firedAfter = -1.0;

private:
    // A reference, so the runner has to outlive the application; the test declares the runner
    // first.
    SdlWindowRunner& runner_;
};

// At 60 frames a second, half a second would be some 30 drawn frames; three at most and at least
// one sleep show that the loop waits for the timed call. The time has a lower bound alone, so a
// slow machine does not fail the test.
TEST(SdlWindowRunnerLoop, AStillSceneIsNotDrawnAgainAndItsTimedCallsComeOnTime) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    Director::getInstance()->reset();
    {
        // The inner block destroys the application and then the runner before Director::end()
        // below is reached.
        SdlWindowRunner runner(SdlWindowRunner::Options{"test", Size(200, 100), false, false, true});
        StillApp app(runner);
        if (!runner.run(app)) GTEST_SKIP() << "no window on this machine";
        EXPECT_GE(app.firedAfter, 0.49) << "half a second of game time is half a second of sleep";
        EXPECT_LE(runner.getPresentedFrames(), 3u) << "the scene's first frames, then none";
        EXPECT_GE(runner.getSleeps(), 1u);
    }
    Director::getInstance()->end();
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace
}  // namespace tk
