/*
 * Drives the director frame by frame without a window and checks scene changes, fades, pausing,
 * idle time, reset, sizes and screen captures. Probe nodes write their lifecycle calls into a
 * journal and count their own destruction, while a recording renderer notes the colours of the
 * quads drawn in a frame. Requests such as replaceScene or captureScreen take effect when the
 * runner steps, so tests ask first, step, and then compare. A step is one frame of 1/60 s.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <limits>
#include <thread>
#include <string>
#include <vector>

#include "SceneTestSupport.h"
#include "actions/ActionManager.h"
#include "actions/Actions.h"
#include "app/RenderView.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "platform/FileUtils.h"
#include "scene/LayerColor.h"
#include "scene/TransitionFade.h"

namespace tk {
namespace {

using testing::ProbeNode;
using Journal = std::vector<std::string>;

class DirectorScenes : public ::testing::Test {
protected:
    void SetUp() override { runner = std::make_unique<HeadlessRunner>(Size(320, 480)); }
    void TearDown() override {
        // Ends the director first, so it lets go of its scenes before the counts are compared. The
        // probes still write to `journal` and `deaths` at this point, which is why the runner is
        // reset here, while the members are alive.
        runner.reset();
        EXPECT_EQ(deaths, born) << "every scene and node is gone after the director ends";
    }

    // A scene holding one probe (named like the scene) and a full-screen colour layer.
    Scene* makeScene(const std::string& name, const Color4B& color = Color4B(0, 0, 0, 0)) {
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(color));
        // The probe shares the scene's name, so journal entries such as "a:enter" show which scene
        // they come from, and getChildByName can find it.
        scene->addChild(ProbeNode::create(name, &journal, &deaths));
        // Counts one probe for each scene made here. A scene created without makeScene does not
        // enter the balance checked in TearDown.
        ++born;
        return scene;
    }
    Director* director() { return Director::getInstance(); }

    std::unique_ptr<HeadlessRunner> runner;
    Journal journal;
    int born = 0;
    int deaths = 0;
};

TEST_F(DirectorScenes, AReplacedSceneExitsAndIsCleanedUpBeforeTheNextEnters) {
    Scene* a = makeScene("a");
    director()->runWithScene(a);
    EXPECT_EQ(director()->getRunningScene(), nullptr);  // from the next frame on
    runner->step();
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_EQ(journal, (Journal{"a:enter", "a:didFinish"}));
    journal.clear();
    director()->replaceScene(makeScene("b"));
    // The old scene stays the running one until the next step carries out the change.
    EXPECT_EQ(director()->getRunningScene(), a);
    runner->step();
    // The old scene is through with its cleanup before the new one enters, so the two are never
    // active together in a plain replacement.
    EXPECT_EQ(journal, (Journal{"a:exitStart", "a:exit", "a:cleanup", "b:enter", "b:didFinish"}));
    EXPECT_EQ(deaths, 1);
}

TEST_F(DirectorScenes, AFadeDarkensTheOldSceneThenUncoversTheNewOneAndFinishesOnTime) {
    testing::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    const Color4B red(255, 0, 0, 255), blue(0, 0, 255, 255);
    director()->runWithScene(makeScene("a", red));
    runner->step();
    journal.clear();
    // The fade spends its first half covering the old scene with white and its second half
    // uncovering the new one.
    director()->replaceScene(TransitionFade::create(1.f, makeScene("b", blue), Color3B::WHITE));
    EXPECT_TRUE(director()->isInTransition());
    runner->step();  // the transition starts after this frame's tick
    // Unlike a plain replacement, the new scene enters while the old one has only begun to exit;
    // both stay alive for the length of the fade.
    EXPECT_EQ(journal, (Journal{"a:exitStart", "b:enter"}));
    journal.clear();

    auto curtain = [](uint8_t alpha) { return Color4B(255, 255, 255, alpha); };
    // 15 frames are 0.25 s, half of the 0.5 s in which the curtain closes: 255 * 0.5 = 127.5,
    // rounded to 128.
    runner->advanceFrames(15);
    // Two quads are expected, the layer of the visible scene and the curtain over it. ASSERT stops
    // the test here, since the indexing below would otherwise run past the end.
    ASSERT_EQ(renderer.quads.size(), 2u);
    EXPECT_EQ(renderer.quads[0], red);
    EXPECT_EQ(renderer.quads[1], curtain(128));
    runner->advanceFrames(14);
    // Frame 29 is one short of the middle, so the old scene must still be the one drawn.
    EXPECT_EQ(renderer.quads[0], red);
    runner->advanceFrames(1);  // 0.5 s: the curtain is shut and the scenes swap behind it
    EXPECT_EQ(renderer.quads, (std::vector<Color4B>{blue, curtain(255)}));
    runner->advanceFrames(29);
    // 59 of 60 frames have passed. The swap of the scenes in the middle was only a matter of
    // drawing and caused no lifecycle calls.
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(director()->isInTransition());
    runner->advanceFrames(1);  // 1 s
    // The old scene's cleanup comes last, after the new scene has been told that the transition is
    // over.
    EXPECT_EQ(journal, (Journal{"a:exit", "b:didFinish", "a:cleanup"}));
    EXPECT_FALSE(director()->isInTransition());
    EXPECT_EQ(director()->getRunningScene()->getChildByName("b")->getName(), "b");
    // A single quad shows that the curtain has gone together with the transition.
    EXPECT_EQ(renderer.quads, std::vector<Color4B>{blue});
    EXPECT_EQ(deaths, 1);
    // The renderer is a local, and the director outlives it until TearDown, so it has to be
    // detached here.
    director()->setRenderer(nullptr);
}

TEST_F(DirectorScenes, AChangeDuringATransitionEndsItFirst) {
    director()->runWithScene(makeScene("a"));
    runner->step();
    director()->replaceScene(TransitionFade::create(1.f, makeScene("b")));
    runner->advanceFrames(10);
    journal.clear();
    LogCapture log;
    director()->replaceScene(makeScene("c"));
    runner->step();
    // The cut-off fade first makes its usual closing calls: a exits, b finishes entering, a is
    // cleaned up. Then b, now an ordinary running scene, goes through a full exit before c enters.
    EXPECT_EQ(journal, (Journal{"a:exit", "b:didFinish", "a:cleanup", "b:exitStart", "b:exit", "b:cleanup",
                                "c:enter", "c:didFinish"}));
    EXPECT_TRUE(log.contains("during a transition"));
    EXPECT_EQ(director()->getRunningScene()->getChildByName("c")->getName(), "c");
    // Both a and b are gone; only c is left for TearDown.
    EXPECT_EQ(deaths, 2);
}

TEST_F(DirectorScenes, ATransitionToTheRunningSceneIsIgnored) {
    Scene* a = makeScene("a");
    director()->runWithScene(a);
    runner->step();
    journal.clear();
    LogCapture log;
    // Carrying out this fade would make the same scene both leave and enter, so the request is
    // dropped and the journal stays empty.
    director()->replaceScene(TransitionFade::create(0.5f, a));
    runner->step();
    EXPECT_EQ(director()->getRunningScene(), a);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(log.contains("already running"));
}

TEST_F(DirectorScenes, AStoppedFrameLoopDoesNothingAndAPausedOneStillDraws) {
    testing::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    Scene* a = makeScene("a");
    Node* mover = a->getChildByName("a");
    int scheduled = 0;
    mover->schedule([&](float) { ++scheduled; }, "tick");
    mover->runAction(MoveBy::create(1.f, Vec2(60, 0)));
    director()->runWithScene(a);
    runner->advanceFrames(11);  // the scene entered after the first frame's tick
    // The schedule sees one tick fewer than there were frames, because the scene entered only
    // after the tick of frame 1.
    EXPECT_EQ(scheduled, 10);

    director()->stopAnimation();
    runner->advanceFrames(10);
    // Stopped frames neither draw nor count: both numbers stay at 11 after ten more steps.
    EXPECT_EQ(renderer.frames, 11);
    EXPECT_EQ(director()->getTotalFrames(), 11u);
    director()->startAnimation();

    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    runner->advanceFrames(10);
    // 11 frames from before plus 10 drawn while paused.
    EXPECT_EQ(renderer.frames, 21);
    EXPECT_EQ(scheduled, 10);
    // The action moves 60 units in one second, so one unit per frame: 10 ticks before the pause
    // give 10, and the paused frames add nothing.
    EXPECT_NEAR(mover->getPositionX(), 10.f, 1e-3);
    director()->resume();
    runner->advanceFrames(10);
    EXPECT_EQ(scheduled, 20);
    // Ten more ticks lead to 20. The time spent paused is not caught up with a jump.
    EXPECT_NEAR(mover->getPositionX(), 20.f, 1e-3);
    director()->setRenderer(nullptr);
}

// What a backend that sleeps while nothing runs relies on: the director says when the next frame
// could show something new, and the time slept keeps timed calls on time.
TEST_F(DirectorScenes, SaysWhenNothingRunsAndTheClockMovesOnWhileTheBackendSleeps) {
    // Infinity stands for no work in sight, 0 for a frame that is needed now, and any value
    // between for the seconds until a timed call is due.
    constexpr double kNever = std::numeric_limits<double>::infinity();
    Scene* a = makeScene("a");
    Node* node = a->getChildByName("a");
    director()->runWithScene(a);
    EXPECT_EQ(director()->getTimeUntilNextWork(), 0.0) << "a scene change waits";
    runner->step();
    EXPECT_EQ(director()->getTimeUntilNextWork(), kNever) << "a still scene";

    int fired = 0;
    node->scheduleOnce([&](float) { ++fired; }, 3.f, "later");
    EXPECT_NEAR(director()->getTimeUntilNextWork(), 3.0, 1e-6);
    runner->advanceFrames(60);
    // 60 frames use up one second of the three.
    EXPECT_NEAR(director()->getTimeUntilNextWork(), 2.0, 1e-4);
    director()->advanceClock(1.5f);  // slept 1.5 s without a frame
    EXPECT_NEAR(director()->getTimeUntilNextWork(), 0.5, 1e-4);
    EXPECT_EQ(fired, 0);
    // The timed call fires from advanceClock itself, with no frame stepped in between. 1 s of
    // frames, 1.5 s and 0.5 s of sleep add up to the 3 s delay.
    director()->advanceClock(0.5f);
    EXPECT_EQ(fired, 1) << "due after 3 s of game time, frames or not";
    EXPECT_EQ(director()->getTimeUntilNextWork(), kNever);

    // Each of these keeps the frames coming until it is over.
    node->runAction(MoveBy::create(0.5f, Vec2(10, 0)));
    EXPECT_EQ(director()->getTimeUntilNextWork(), 0.0) << "an action";
    director()->pause();
    EXPECT_EQ(director()->getTimeUntilNextWork(), kNever) << "a paused director runs nothing";
    director()->resume();
    node->pause();
    EXPECT_EQ(director()->getTimeUntilNextWork(), kNever) << "a paused node's action stands still";
    node->resume();
    // A little longer than the 0.5 s action, so it is surely over when the check runs.
    runner->advance(0.6);
    EXPECT_EQ(director()->getTimeUntilNextWork(), kNever) << "the action ended";
    // A per-frame update has no end of its own, so work stays due until unscheduleUpdate is
    // called.
    node->scheduleUpdate();
    EXPECT_EQ(director()->getTimeUntilNextWork(), 0.0) << "a per-frame update (a particle system)";
    node->unscheduleUpdate();
    director()->replaceScene(TransitionFade::create(0.5f, makeScene("b")));
    EXPECT_EQ(director()->getTimeUntilNextWork(), 0.0) << "a transition";
    runner->advance(0.6);
    EXPECT_EQ(director()->getTimeUntilNextWork(), kNever);

    bool ran = false;
    std::thread worker([&ran] { MainThreadQueue::getInstance().post([&ran] { ran = true; }); });
    // Joining guarantees that the post has been made before the director is asked, and that the
    // thread is gone before `ran` leaves scope.
    worker.join();
    EXPECT_EQ(director()->getTimeUntilNextWork(), 0.0) << "work a thread posted";
    EXPECT_FALSE(ran) << "posted work runs on the game's thread, in the next frame";
    runner->step();
    EXPECT_TRUE(ran);
    EXPECT_EQ(director()->getTimeUntilNextWork(), kNever);
}

TEST_F(DirectorScenes, ResetReleasesScenesNodesWithActionsAndSchedules) {
    Scene* a = makeScene("a");
    Node* node = a->getChildByName("a");
    // An endless action and a schedule without an end hold on to their node until someone stops
    // them, so the scene is freed only if reset clears both.
    node->runAction(RepeatForever::create(RotateBy::create(1.f, 90.f)));
    node->schedule([](float) {}, "tick");
    director()->runWithScene(makeScene("dropped"));  // replaced before it ever entered
    director()->replaceScene(a);
    runner->step();
    director()->replaceScene(TransitionFade::create(1.f, makeScene("b")));
    runner->advanceFrames(10);  // reset in the middle of the fade
    // At the moment of reset there is a running fade with two scenes and one more scene waiting,
    // so all the places where the director may hold a scene are filled.
    director()->replaceScene(makeScene("pending"));
    director()->setAnimationInterval(1.0 / 30.0);
    director()->stopAnimation();
    director()->reset();
    // Four scenes were made: "dropped", "a", "b" and "pending". None may survive, whether it ever
    // entered or not.
    EXPECT_EQ(deaths, born);
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(director()->getActionManager()->getNumberOfTargets(), 0u);
    EXPECT_FALSE(director()->isAnimationStopped());
    // Reset also undoes settings: the interval set to 1/30 returns to 1/60 and the stopped loop
    // runs again, while the view stays.
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_NE(director()->getOpenGLView(), nullptr);
}

TEST_F(DirectorScenes, SizesComeFromTheViewsDesignResolution) {
    EXPECT_EQ(director()->getWinSize(), Size(320, 480));
    // 640x960 has the same 2:3 shape as the 320x480 view, so SHOW_ALL leaves no bars and the
    // visible origin stays at zero.
    director()->getOpenGLView()->setDesignResolutionSize(640, 960, ResolutionPolicy::SHOW_ALL);
    EXPECT_EQ(director()->getVisibleSize(), Size(640, 960));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
    EXPECT_EQ(Scene::create()->getContentSize(), Size(640, 960));
    LogCapture log;
    // An interval of zero is refused with one log line, and the old value stays.
    director()->setAnimationInterval(0.0);
    EXPECT_DOUBLE_EQ(director()->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(log.lines().size(), 1u);
    // Releases the scene that was created above only for its size, while the director still
    // exists.
    AutoreleasePool::current().drain();
}

// Adds a writable folder of its own and a scene already on screen to the base fixture, because
// captures are written below the writable folder and answered when a frame is stepped.
class ScreenCapture : public DirectorScenes {
protected:
    void SetUp() override {
        DirectorScenes::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        folder = std::filesystem::temp_directory_path() / ("tamarku-capture-" + std::to_string(::getpid()));
        FileUtils::getInstance()->setWritablePath(folder.string());
        director()->runWithScene(makeScene("a"));
        runner->step();
    }
    void TearDown() override {
        // The director ends before its folder is deleted, so nothing it still does can meet a
        // missing folder.
        DirectorScenes::TearDown();
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};

TEST_F(ScreenCapture, WithoutAProviderTheCallBackSaysNoOnTheNextFrame) {
    std::vector<std::pair<bool, std::string>> results;
    director()->captureScreen([&](bool ok, const std::string& path) { results.emplace_back(ok, path); },
                              "screenshot.png");
    // The callback does not run inside captureScreen, even when the answer is already certain to
    // be no.
    EXPECT_TRUE(results.empty());
    LogCapture log;
    runner->step();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].first);
    // The full path is reported on failure too, so the caller can tell which request was answered.
    EXPECT_EQ(results[0].second, FileUtils::getInstance()->getWritablePath() + "screenshot.png");
}

TEST_F(ScreenCapture, TheProviderWritesAfterTheFrameIsDrawnAndNamesOutsideTheWritableFolderAreRefused) {
    testing::RecordingRenderer renderer;
    director()->setRenderer(&renderer);
    std::vector<std::string> written;
    // -1 can only remain if the provider was never called, which sets that case apart from a
    // capture before the first drawn frame.
    int framesAtCapture = -1;
    director()->setCaptureProvider([&](const std::string& path) {
        written.push_back(path);
        framesAtCapture = renderer.frames;
        return true;
    });
    std::vector<bool> results;
    auto record = [&](bool ok, const std::string&) { results.push_back(ok); };
    LogCapture log;
    director()->captureScreen(record, "screenshot.png");
    // Tries a way out through "..", then an absolute path outside the folder, then an absolute
    // path inside it, which is allowed.
    director()->captureScreen(record, "../elsewhere.png");
    director()->captureScreen(record, (folder.parent_path() / "elsewhere.png").string());
    director()->captureScreen(record, FileUtils::getInstance()->getWritablePath() + "inside.png");
    runner->step();
    // The renderer was attached just before, so a count of 1 means the frame was already drawn
    // when the provider ran.
    EXPECT_EQ(framesAtCapture, 1);
    // Four requests in one frame get four answers in the order they were made, and the refused
    // ones never reach the provider, as `written` shows.
    EXPECT_EQ(results, (std::vector<bool>{true, false, false, true}));
    EXPECT_EQ(written,
              (std::vector<std::string>{FileUtils::getInstance()->getWritablePath() + "screenshot.png",
                                        FileUtils::getInstance()->getWritablePath() + "inside.png"}));
    EXPECT_TRUE(log.contains("refused"));
    director()->setRenderer(nullptr);
}

}  // namespace
}  // namespace tk
