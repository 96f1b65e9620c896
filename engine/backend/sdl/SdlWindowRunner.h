#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Types.h"
#include "sdl/SdlPointerInput.h"
#include "sdl/SdlRenderer.h"
#include "sdl/SdlSubsystem.h"

struct SDL_Window;
union SDL_Event;

namespace tk {

class Application;
class RenderView;

// Runs the game in a desktop window: opens it, starts the application, and keeps the frame loop
// going at the director's frame interval until the window closes.
//
// - The window can be resized; the design area is fitted again and stays whole (letterbox).
// - The left mouse button, or the first finger of a touch screen, is the game's touch.
// - Esc (and a phone's back key) calls the back handler; F11 toggles full screen; other keys go to
//   the key handler.
// - Minimising is the application entering the background, restoring it its return.
// - While the director's frame loop is stopped nothing is drawn or updated; the runner only waits for
//   events.
// - While nothing runs (Director::getTimeUntilNextWork) the window keeps its last picture: the
//   runner neither draws nor presents and sleeps in SDL_WaitEventTimeout until an event comes, the
//   next timed call is due or another thread posts work (MainThreadQueue). The time slept moves the
//   scheduler's clock on, so timed calls keep their time. Any event but a bare mouse move (a tap, a
//   key, an expose, a resize) draws a frame.
// - start() makes SdlUrlOpener the engine's way to open links (http, https and mailto only; it needs
//   no window and stays after the runner), and screen captures read the window's design area.
class SdlWindowRunner {
public:
    struct Options {
        std::string title = "Tamarku";
        // In window units; shrunk, keeping its shape, when the screen is smaller.
        Size windowSize{540, 960};
        // Where the window opens, in screen units; centred when not given.
        bool positionGiven = false;
        int x = 0, y = 0;
        bool fullScreen = false;
        bool vsync = true;
        // SDL's software renderer instead of the accelerated one (machines whose GL is broken).
        bool softwareRendering = false;
        // Draw and present every frame even when nothing changed (what the game did before it could
        // sleep; kept to measure against).
        bool redrawEveryFrame = false;
    };

    // A frame after a stall (a dragged window, a debugger) moves the clock on by at most this.
    static constexpr float kMaxFrameStep = 0.25f;
    // The longest single sleep while nothing runs; the loop looks at its events at least this often.
    static constexpr float kMaxSleep = 0.25f;

    explicit SdlWindowRunner(Options options);
    ~SdlWindowRunner();
    SdlWindowRunner(const SdlWindowRunner&) = delete;
    SdlWindowRunner& operator=(const SdlWindowRunner&) = delete;

    // start(), then the frame loop until the window closes or quit() is called. False when the start
    // failed.
    bool run(Application& application);

    // Opens the window, installs its render view, renderer and capture in the director, and launches
    // the application (initGLContextAttrs, applicationDidFinishLaunching). False (logged) when there
    // is no window or the application refuses to start. The application must outlive the runner.
    bool start(Application& application);
    // The loop ends after the current pass.
    void quit() { quitting_ = true; }
    bool isQuitting() const { return quitting_; }

    // One window event: input, window changes, keys, quitting.
    void handleEvent(const SDL_Event& event);
    // One frame of dt seconds, shown in the window. Nothing happens while the frame loop is stopped;
    // false then.
    bool runFrame(float dt);

    // Runs the task at the start of the loop's next pass, outside any frame: for work that must not
    // happen inside a frame or a call-back, such as a modal message box (SdlMessageBox).
    void post(std::function<void()> task);
    // The tasks posted so far, in order (tasks they post wait for the next pass).
    void runPostedTasks();

    // What Esc does; none by default.
    void setBackHandler(std::function<void()> handler) { backHandler_ = std::move(handler); }
    // Every other key pressed (not repeated), by its SDL key code (SDLK_F5, ...); none by default.
    void setKeyHandler(std::function<void(int key)> handler) { keyHandler_ = std::move(handler); }
    // Text the player typed (UTF-8, after the keyboard layout and any input method).
    void setTextHandler(std::function<void(const std::string& text)> handler) {
        textHandler_ = std::move(handler);
    }
    // The mouse moved (no button need be held), to the point given in design units; none by default.
    void setPointerMoveHandler(std::function<void(const Vec2& design)> handler) {
        pointerMoveHandler_ = std::move(handler);
    }
    void toggleFullScreen();
    void setFullScreen(bool on);
    bool isFullScreen() const;
    bool isInBackground() const { return inBackground_; }
    bool hasVsync() const { return vsync_; }
    // Frames drawn and presented, and passes that slept instead.
    unsigned getPresentedFrames() const { return presentedFrames_; }
    unsigned getSleeps() const { return sleeps_; }

    SDL_Window* getWindow() const { return window_; }
    SdlRenderer* getRenderer() const { return renderer_.get(); }
    RenderView* getView() const;

private:
    bool openWindow();
    void adoptView();
    void enterBackground();
    void enterForeground();
    // Waits out the rest of the frame interval, unless vsync already keeps that pace.
    void pace(double frameStart);
    // Sleeps until an event, the director's next due work or a post; then moves the clock on by
    // `owed` (the last frame's own time) and the time since that frame, and handles what came. True
    // when a frame should show the result.
    bool sleepUntilWork(double lastFrame, float owed);
    static double now();

    Options options_;
    std::unique_ptr<SdlSubsystem> video_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    Application* application_ = nullptr;
    RenderView* knownView_ = nullptr;
    SdlPointerInput pointer_;
    std::function<void()> backHandler_;
    std::function<void(int key)> keyHandler_;
    std::function<void(const std::string& text)> textHandler_;
    std::function<void(const Vec2& design)> pointerMoveHandler_;
    std::vector<std::function<void()>> posted_;
    // The view's frame follows the window's size (after every size event and full-screen change).
    // The size told by a size event, else the window's own.
    void fitViewToWindow(int width = 0, int height = 0);

    bool quitting_ = false;
    bool fullScreen_ = false;
    struct Place {
        int x = 0, y = 0, w = 0, h = 0;
    };
    Place restore_;  // the window's place before full screen
    bool inBackground_ = false;
    bool vsync_ = false;
    int refreshRate_ = 0;
    double nextFrame_ = 0.0;
    unsigned presentedFrames_ = 0;
    unsigned sleeps_ = 0;
    bool eventChangedSomething_ = false;
    uint32_t wakeEvent_ = 0;
};

}  // namespace tk
