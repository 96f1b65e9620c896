/*
 * Drives the frame loop and owns the scheduler, action manager, event dispatcher and render queue
 * it works with. Scene requests only fill nextScene_; mainLoop applies them between the tick and
 * the drawing, where switchScene makes the exit and enter calls. A transition is itself the
 * running scene until switchScene hands over to its incoming scene. Capture requests likewise wait
 * in a list until the frame has been drawn.
 */
#include "app/Director.h"

#include <filesystem>
#include <limits>

#include "actions/ActionManager.h"
#include "app/RenderView.h"
#include "app/Scheduler.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "events/EventDispatcher.h"
#include "platform/FileUtils.h"
#include "render/RenderQueue.h"
#include "render/TextureCache.h"
#include "render/Renderer.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"

namespace tk {

namespace {
// Kept outside the director so that isAlive() can be asked without constructing it.
bool alive = false;
}  // namespace

Director* Director::getInstance() {
    static Director instance;
    return &instance;
}

bool Director::isAlive() {
    return alive;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      nullRenderer_(std::make_unique<NullRenderer>()),
      renderQueue_(std::make_unique<RenderQueue>()) {
    // The pool must outlive the director, whose shutdown drains it: statics die in reverse order
    // of construction, so it is constructed first.
    AutoreleasePool::current();
    // renderer_ is never null, here or in setRenderer and end(): mainLoop and drawScene
    // dereference it unchecked.
    renderer_ = nullRenderer_.get();
    ActionManager* actions = actionManager_.get();
    scheduler_->scheduleUpdate(actions, Scheduler::PRIORITY_SYSTEM,
                               [actions](float dt) { actions->update(dt); });
    alive = true;
}

Director::~Director() {
    end();
    alive = false;
}

// --- Scenes -------------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (runningScene_ || nextScene_) log("runWithScene: a scene is already running; it is replaced");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        log("replaceScene: no scene");
        return;
    }
    // The last request wins; asking again for the same scene is not logged.
    if (nextScene_ && nextScene_ != scene)
        log("replaceScene: the scene change asked for before it in this frame is dropped");
    nextScene_ = scene;
}

bool Director::isInTransition() const {
    auto* running = dynamic_cast<TransitionScene*>(runningScene_.get());
    // A finished transition no longer counts, though it stays the running scene until mainLoop
    // replaces it. A requested one counts from the request on.
    return (running && !running->isFinished()) || dynamic_cast<TransitionScene*>(nextScene_.get()) != nullptr;
}

void Director::switchToNextScene() {
    // Emptied before the switch, so a scene change requested from an enter or exit call stays in
    // nextScene_ for a later frame.
    RefPtr<Scene> next = std::move(nextScene_);
    nextScene_.reset();
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) {
        // A request for the incoming scene itself needs no extra step: the switch below ends the
        // transition.
        if (next != transition->getInScene()) {
            log("Director: a scene change during a transition ends the transition first");
            RefPtr<Scene> in = transition->getInScene();
            switchScene(in);
        }
    }
    switchScene(next);
}

// Replaces the running scene, or does nothing for null or the scene already running. The local
// references keep both scenes alive through the calls, even when runningScene_ held the last one.
void Director::switchScene(Scene* nextScene) {
    RefPtr<Scene> next = nextScene;
    RefPtr<Scene> previous = runningScene_;
    if (!next || next == previous) return;
    auto* runningTransition = dynamic_cast<TransitionScene*>(previous.get());
    auto* nextTransition = dynamic_cast<TransitionScene*>(next.get());
    if (nextTransition && nextTransition->getInScene() == previous) {
        log("Director: a transition to the scene that is already running is ignored");
        return;
    }
    // When a transition hands over to its own incoming scene, the transition gets the exit calls,
    // but the incoming scene gets no enter calls from here.
    const bool endOfTransition = runningTransition && next == runningTransition->getInScene();
    if (nextTransition) {
        // The outgoing scene goes on running until the transition ends.
        nextTransition->setOutScene(previous);
    } else if (previous) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        previous->cleanup();
    }
    runningScene_ = next;
    if (!endOfTransition) {
        next->onEnter();
        next->onEnterTransitionDidFinish();
    }
    // Comes last, so the hook sees the new running scene with its enter calls done.
    if (sceneChangeHook_) sceneChangeHook_();
}

// A running transition first hands over to its incoming scene, so both get their exit calls.
// runningScene_ is emptied before the last ones, so getRunningScene() returns null during them.
void Director::endRunningScene() {
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get())) {
        RefPtr<Scene> in = transition->getInScene();
        switchScene(in);
    }
    RefPtr<Scene> scene = std::move(runningScene_);
    runningScene_.reset();
    if (!scene) return;
    scene->onExitTransitionDidStart();
    scene->onExit();
    scene->cleanup();
}

// --- Sizes --------------------------------------------------------------------------------------

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size::ZERO;
}

Size Director::getVisibleSize() const {
    return view_ ? view_->getVisibleSize() : Size::ZERO;
}

Vec2 Director::getVisibleOrigin() const {
    return view_ ? view_->getVisibleOrigin() : Vec2::ZERO;
}

// --- View and drawing ---------------------------------------------------------------------------

void Director::setOpenGLView(RenderView* view) {
    view_ = view;
}

void Director::setRenderer(Renderer* renderer) {
    renderer_ = renderer ? renderer : nullRenderer_.get();
}

void Director::drawScene() {
    // Without a running scene the frame is still begun and flushed, with nothing queued by a
    // scene.
    renderQueue_->beginFrame(clearColor_);
    if (runningScene_) runningScene_->visit(*renderQueue_, AffineTransform::IDENTITY);
    renderQueue_->flush(*renderer_);
}

// --- Frame loop ---------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    if (animationStopped_) return;
    // A callback that calls mainLoop would otherwise tick the scheduler within its own tick and
    // drain the pool under the outer frame.
    if (inMainLoop_) {
        log("mainLoop: a frame inside a frame is ignored");
        return;
    }
    inMainLoop_ = true;
    deltaTime_ = dt;
    MainThreadQueue::getInstance().run();
    TextureCache::getInstance().handOverDecoded(*renderer_);
    if (!paused_) scheduler_->update(dt);
    // Checked after the tick, which may have just finished the transition, and before nextScene_,
    // so a change requested in that last tick does not count as cutting the transition short.
    if (auto* transition = dynamic_cast<TransitionScene*>(runningScene_.get());
        transition && transition->isFinished()) {
        RefPtr<Scene> in = transition->getInScene();
        switchScene(in);
    }
    if (nextScene_) switchToNextScene();
    drawScene();
    answerCaptures();
    AutoreleasePool::current().drain();
    ++totalFrames_;
    inMainLoop_ = false;
}

double Director::getTimeUntilNextWork() const {
    if (animationStopped_) return std::numeric_limits<double>::infinity();
    // Tested before paused_, because mainLoop runs posted work, scene changes and captures even
    // while paused.
    if (nextScene_ || isInTransition() || !captureRequests_.empty() || MainThreadQueue::getInstance().hasTasks())
        return 0.0;
    if (paused_) return std::numeric_limits<double>::infinity();
    if (actionManager_->hasRunningActions()) return 0.0;
    return scheduler_->getTimeUntilNextCall();
}

void Director::advanceClock(float dt) {
    // The negated test also turns away NaN, which dt <= 0 would let through. inMainLoop_ keeps a
    // callback from ticking the scheduler inside a frame.
    if (animationStopped_ || paused_ || inMainLoop_ || !(dt > 0.f)) return;
    scheduler_->update(dt);
}

void Director::setAnimationInterval(double interval) {
    if (!(interval > 0.0)) {
        log("setAnimationInterval: %g s is not a frame interval; it stays %g s", interval,
            animationInterval_);
        return;
    }
    animationInterval_ = interval;
}

// --- Screen capture -----------------------------------------------------------------------------

namespace {

// Compares whole path parts: "shots/../a.png" is refused, while "a..b.png" passes.
bool hasParentComponent(const std::string& path) {
    for (const auto& part : std::filesystem::path(path)) {
        if (part == "..") return true;
    }
    return false;
}

// Screenshots go into the writable folder: a relative name is taken there, an absolute path only
// when it lies inside it. "" when refused.
std::string capturePathFor(const std::string& filename) {
    const std::string& writable = FileUtils::getInstance()->getWritablePath();
    if (hasParentComponent(filename)) {
        log("captureScreen: \"%s\" is refused: it leaves the writable folder", filename.c_str());
        return "";
    }
    // front() needs a non-empty name, which captureScreen ensures. Joining and the prefix test
    // below both rely on the writable path ending in a slash: with "/data/app/", "a.png" becomes
    // "/data/app/a.png", and "/data/b.png" is refused.
    if (filename.front() != '/') return writable + filename;
    if (filename.compare(0, writable.size(), writable) != 0) {
        log("captureScreen: \"%s\" is refused: it is not in the writable folder", filename.c_str());
        return "";
    }
    return filename;
}

}  // namespace

void Director::captureScreen(const CaptureCallback& callback, const std::string& filename) {
    if (filename.empty()) {
        log("captureScreen: no file name");
        // An empty path marks a refused request. It is queued all the same, so the callback comes
        // after a drawn frame as for other requests, not from inside this call.
        if (callback) captureRequests_.push_back({callback, ""});
        return;
    }
    captureRequests_.push_back({callback, capturePathFor(filename)});
}

void Director::answerCaptures() {
    if (captureRequests_.empty()) return;
    std::vector<CaptureRequest> requests;
    // Takes the list first, so a callback that asks for another capture adds to a fresh one,
    // answered in a later frame, and does not change the vector being walked.
    requests.swap(captureRequests_);
    for (auto& request : requests) {
        bool ok = false;
        if (request.fullPath.empty()) {
            ok = false;
        } else if (captureProvider_) {
            ok = captureProvider_(request.fullPath);
        } else {
            warn("captureScreen: this backend cannot capture the screen; \"%s\" is not written",
                request.fullPath.c_str());
        }
        if (request.callback) request.callback(ok, request.fullPath);
    }
}

// --- Shutdown -----------------------------------------------------------------------------------

void Director::reset() {
    // Scenes exit first, while the scheduler, actions and dispatcher still exist for their exit
    // calls. nextScene_ is cleared afterwards, so a scene requested during those calls is dropped
    // too.
    endRunningScene();
    nextScene_.reset();
    scheduler_->unscheduleAll();
    actionManager_->removeAllActions();
    if (!captureRequests_.empty()) {
        log("Director: %zu screen capture(s) dropped", captureRequests_.size());
        captureRequests_.clear();
    }
    AutoreleasePool::current().drain();
    // Replaced only after the drain, so objects destroyed there can still reach the old
    // dispatcher. Pointers obtained earlier from getEventDispatcher() are invalid from here on.
    eventDispatcher_ = std::make_unique<EventDispatcher>();
    paused_ = false;
    animationStopped_ = false;
    animationInterval_ = 1.0 / 60.0;
    totalFrames_ = 0;
    deltaTime_ = 0.f;
}

void Director::end() {
    // The scenes must be gone before the view and renderer are let go. The scene change hook is
    // kept here as well.
    reset();
    view_.reset();
    renderer_ = nullRenderer_.get();
    captureProvider_ = nullptr;
    clearColor_ = Color4B(0, 0, 0, 255);
}

}  // namespace tk
