#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Ref.h"
#include "base/Types.h"

namespace tk {

class ActionManager;
class EventDispatcher;
class NullRenderer;
class RenderQueue;
class RenderView;
class Renderer;
class Scene;
class Scheduler;
class TransitionScene;

// Runs the scenes and the frame loop. One per process (getInstance). What one frame does, in this
// order (mainLoop):
//   0. the work other threads posted (MainThreadQueue) runs, and pictures decoded meanwhile go to
//      the renderer;
//   1. the scheduler ticks with dt, unless the director is paused (actions are its first update);
//   2. a scene change asked for before or during the tick takes effect;
//   3. the running scene is drawn into the renderer, commands ordered by global z-order;
//   4. screen captures asked for before this frame's drawing are answered;
//   5. the autorelease pool is drained.
// While the frame loop is stopped (stopAnimation) mainLoop does nothing at all.
class Director {
public:
    static Director* getInstance();
    // False during and after the director's own destruction at exit.
    static bool isAlive();

    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

    // --- Scenes ---------------------------------------------------------------------------------
    // The first scene; like replaceScene, it takes effect in the next frame.
    void runWithScene(Scene* scene);
    // The change takes effect in step 2 of the next frame (of this frame, when asked during the
    // tick). The outgoing scene gets onExitTransitionDidStart, onExit and cleanup; the incoming one
    // onEnter and onEnterTransitionDidFinish. A transition (TransitionFade) keeps the outgoing
    // scene until it ends; the incoming scene's onEnterTransitionDidFinish comes at the end. A
    // change asked for during a transition first ends that transition as if it had run out.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_.get(); }
    // Called after each change of the running scene (a transition's start and end included), for
    // what lives beside the scenes and must follow them. One hook; it survives reset().
    void setSceneChangeHook(std::function<void()> hook) { sceneChangeHook_ = std::move(hook); }
    // A transition is on screen or about to start. Touches do not begin meanwhile.
    bool isInTransition() const;

    // --- Sizes (design units) -------------------------------------------------------------------
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // --- View and drawing -----------------------------------------------------------------------
    // The director retains the view. Null removes it.
    void setOpenGLView(RenderView* view);
    RenderView* getOpenGLView() const { return view_.get(); }
    // Not owned; null restores the default renderer, which draws nothing.
    void setRenderer(Renderer* renderer);
    Renderer* getRenderer() const { return renderer_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }
    const Color4B& getClearColor() const { return clearColor_; }

    // --- Frame loop -----------------------------------------------------------------------------
    void mainLoop(float dt);
    // The frame interval the backend should keep, in seconds.
    void setAnimationInterval(double interval);
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animationStopped_ = true; }
    void startAnimation() { animationStopped_ = false; }
    bool isAnimationStopped() const { return animationStopped_; }
    // Paused: no scheduler tick and so no actions; frames are still drawn.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    unsigned getTotalFrames() const { return totalFrames_; }
    // Seconds until a frame would show something new, as far as the director knows: 0 while an
    // action, a per-frame update (a particle system), a transition, a scene change, a screen capture
    // or posted work waits; the time until the next timed call otherwise; infinity when nothing is
    // due at all. Input and whatever an event handler changes are the backend's to see. A paused or
    // stopped director has nothing due. A backend may sleep that long and then advanceClock().
    double getTimeUntilNextWork() const;
    // Moves the scheduler's clock on by dt without drawing, for time the backend slept through while
    // nothing ran: timed calls that fell due in it run, as they would have in frames.
    void advanceClock(float dt);
    float getDeltaTime() const { return deltaTime_; }

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_.get(); }

    // --- Screen capture -------------------------------------------------------------------------
    // Writes the picture of a drawn frame to fullPath; true when the file was written. Backends
    // that can read back their frame install one.
    using CaptureProvider = std::function<bool(const std::string& fullPath)>;
    using CaptureCallback = std::function<void(bool ok, const std::string& fullPath)>;
    void setCaptureProvider(CaptureProvider provider) { captureProvider_ = std::move(provider); }
    // Captures the next drawn frame into filename and then calls back with the full path, also on
    // failure (no provider, or a name outside the writable folder: false). A relative name goes into
    // the writable folder; an absolute path must lie inside it.
    void captureScreen(const CaptureCallback& callback, const std::string& filename);

    // --- Shutdown -------------------------------------------------------------------------------
    // Ends and releases the scenes, unschedules everything, stops all actions, drops the listeners
    // and pending captures, drains the autorelease pool, and restores the frame loop settings (not
    // paused, running, 1/60 s). The view, renderer and capture provider stay.
    void reset();
    // reset() and also drops the view, renderer and capture provider. Runs at exit by itself.
    void end();

private:
    Director();
    ~Director();

    void switchToNextScene();
    void switchScene(Scene* next);
    void endRunningScene();
    void drawScene();
    void answerCaptures();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<NullRenderer> nullRenderer_;
    std::unique_ptr<RenderQueue> renderQueue_;
    Renderer* renderer_ = nullptr;
    RefPtr<RenderView> view_;

    RefPtr<Scene> runningScene_;
    std::function<void()> sceneChangeHook_;
    RefPtr<Scene> nextScene_;

    double animationInterval_ = 1.0 / 60.0;
    bool animationStopped_ = false;
    bool paused_ = false;
    bool inMainLoop_ = false;
    unsigned totalFrames_ = 0;
    float deltaTime_ = 0.f;
    Color4B clearColor_{0, 0, 0, 255};

    struct CaptureRequest {
        CaptureCallback callback;
        std::string fullPath;
    };
    CaptureProvider captureProvider_;
    std::vector<CaptureRequest> captureRequests_;
};

}  // namespace tk
