#pragma once

#include <string>

#include "base/Types.h"

namespace tk {

class Application;
class Director;
class RenderView;

// Runs the engine without a window, on a virtual clock: every frame is one Director::mainLoop with
// an explicit dt, so a test plays ten seconds in a few milliseconds and sees the same frames each
// time. It installs a render view of the given window size in a freshly reset director, and ends the
// director (scenes, schedules, actions, view) when it goes.
class HeadlessRunner {
public:
    static constexpr float FRAME = 1.f / 60.f;

    explicit HeadlessRunner(const Size& windowSize = Size(1080, 1920), const std::string& title = "Tamarku");
    ~HeadlessRunner();
    HeadlessRunner(const HeadlessRunner&) = delete;
    HeadlessRunner& operator=(const HeadlessRunner&) = delete;

    // The application's start: initGLContextAttrs, then applicationDidFinishLaunching. Returns what
    // the latter returns. The application must outlive the runner's use of it.
    bool start(Application& application);

    // One frame.
    void step(float dt = FRAME);
    // As many frames of dt as it takes for the clock to move on by `seconds` (0.5 s at 1/60 s: 30).
    void advance(double seconds, float dt = FRAME);
    void advanceFrames(unsigned frames, float dt = FRAME);
    double getTime() const { return time_; }
    unsigned getFrameCount() const { return frames_; }

    // The application goes to the background and comes back (it stops and restarts the frame loop
    // itself, as the game does).
    void enterBackground();
    void enterForeground();

    // Touches at window pixels, y from the top as windows report them.
    void touchDown(float x, float y, int id = 0);
    void touchMove(float x, float y, int id = 0);
    void touchUp(float x, float y, int id = 0);
    void touchCancel(float x, float y, int id = 0);
    // Down, one frame, up.
    void tap(float x, float y, int id = 0);
    // The same in design points (origin bottom-left).
    void touchDownAt(const Vec2& point, int id = 0);
    void touchMoveAt(const Vec2& point, int id = 0);
    void touchUpAt(const Vec2& point, int id = 0);
    void touchCancelAt(const Vec2& point, int id = 0);
    void tapAt(const Vec2& point, int id = 0);

    // A new window size; the design resolution is fitted again.
    void setWindowSize(const Size& windowSize);
    void setDPI(float dpi);
    // Two letters ("ja", "en", "zh", "ko"), or a locale name.
    void setLanguage(const std::string& languageCode);

    RenderView* getView() const;
    Director* getDirector() const;
    Application* getApplication() const { return application_; }

private:
    RenderView* viewForInput() const;

    Application* application_ = nullptr;
    double time_ = 0.0;
    unsigned frames_ = 0;
};

}  // namespace tk
