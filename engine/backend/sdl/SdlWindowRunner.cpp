#include "sdl/SdlWindowRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "app/Application.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "base/Log.h"
#include "base/MainThreadQueue.h"
#include "sdl/SdlUrlOpener.h"

namespace tk {

namespace {

constexpr int kMinWindowSide = 64;
// The share of the screen a window that does not fit is shrunk to.
constexpr double kScreenShare = 0.9;

}  // namespace

SdlWindowRunner::SdlWindowRunner(Options options) : options_(std::move(options)) {}

SdlWindowRunner::~SdlWindowRunner() {
    if (wakeEvent_) MainThreadQueue::getInstance().setWakeUp(nullptr);
    if (Director::isAlive()) {
        Director* director = Director::getInstance();
        if (renderer_ && director->getRenderer() == renderer_.get()) {
            director->setRenderer(nullptr);
            director->setCaptureProvider(nullptr);
        }
    }
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

double SdlWindowRunner::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

RenderView* SdlWindowRunner::getView() const {
    return Director::getInstance()->getOpenGLView();
}

bool SdlWindowRunner::openWindow() {
    video_ = std::make_unique<SdlSubsystem>(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (!video_->isReady()) {
        warn("window: no display: %s", video_->getError().c_str());
        return false;
    }
    int width = std::max(kMinWindowSide, static_cast<int>(std::lround(options_.windowSize.width)));
    int height = std::max(kMinWindowSide, static_cast<int>(std::lround(options_.windowSize.height)));
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 &&
        (width > usable.w || height > usable.h)) {
        const double shrink = kScreenShare * std::min(static_cast<double>(usable.w) / width,
                                                      static_cast<double>(usable.h) / height);
        log("window: %d x %d does not fit the screen of %d x %d; it opens at %d x %d", width, height,
            usable.w, usable.h, static_cast<int>(width * shrink), static_cast<int>(height * shrink));
        width = static_cast<int>(width * shrink);
        height = static_cast<int>(height * shrink);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const int x = options_.positionGiven ? options_.x : SDL_WINDOWPOS_CENTERED;
    const int y = options_.positionGiven ? options_.y : SDL_WINDOWPOS_CENTERED;
    window_ = SDL_CreateWindow(options_.title.c_str(), x, y, width, height, flags);
    if (!window_) {
        warn("window: cannot be opened: %s", SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWindowSide, kMinWindowSide);

    const Uint32 vsync = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = nullptr;
    if (!options_.softwareRendering) {
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | vsync);
        if (!renderer) warn("window: no accelerated renderer (%s); drawing in software", SDL_GetError());
    }
    if (!renderer) {
        // On X11, SDL would show the software renderer's frames through a GL renderer of its own
        // (when it finds one, even Mesa's software GL, which then takes several cores of copying):
        // drawing in software is for a GL that fails, so the frames go to the X server directly.
        // Other drivers (Wayland) have no other way than theirs.
        const char* driver = SDL_GetCurrentVideoDriver();
        if (driver && std::string(driver) == "x11") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | vsync);
    }
    if (!renderer) {
        warn("window: no renderer at all: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(renderer);
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    // SDL's software renderer says it waits for the display but shows its frames at once: the loop
    // keeps its own pace.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    SDL_DisplayMode mode;
    refreshRate_ = SDL_GetWindowDisplayMode(window_, &mode) == 0 ? mode.refresh_rate : 0;
    log("window: %d x %d on \"%s\", %s renderer%s", width, height, SDL_GetCurrentVideoDriver(), info.name,
        vsync_ ? " with vsync" : "");
    return true;
}

bool SdlWindowRunner::start(Application& application) {
    application_ = &application;
    // The renderer draws flat triangles and clips with rectangles: the depth and stencil buffers the
    // application may ask for are not needed.
    application.initGLContextAttrs();
    if (!openWindow()) return false;

    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    Director* director = Director::getInstance();
    director->setOpenGLView(
        RenderView::create(options_.title, Size(static_cast<float>(width), static_cast<float>(height))));
    knownView_ = director->getOpenGLView();
    director->setRenderer(renderer_.get());
    director->setCaptureProvider(renderer_->makeCaptureProvider());
    SdlUrlOpener::install();
    // A post from another thread ends the loop's sleep: SDL_PushEvent may be called from any thread.
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ == static_cast<uint32_t>(-1)) wakeEvent_ = 0;
    if (wakeEvent_) {
        const uint32_t type = wakeEvent_;
        MainThreadQueue::getInstance().setWakeUp([type] {
            SDL_Event wake{};
            wake.type = type;
            SDL_PushEvent(&wake);
        });
    }

    if (!application.applicationDidFinishLaunching()) {
        log("window: the application did not start");
        return false;
    }
    adoptView();
    if (options_.fullScreen) setFullScreen(true);
    return true;
}

bool SdlWindowRunner::run(Application& application) {
    if (!start(application)) return false;
    Director* director = Director::getInstance();
    const double opened = now();
    double last = opened;
    nextFrame_ = last;
    float dt = static_cast<float>(director->getAnimationInterval());
    while (!quitting_) {
        const bool ranTasks = !posted_.empty();
        runPostedTasks();
        SDL_Event event;
        if (director->isAnimationStopped()) {
            if (SDL_WaitEventTimeout(&event, 100)) handleEvent(event);
            while (!quitting_ && SDL_PollEvent(&event)) handleEvent(event);
            // The first frame after the loop restarts does not make up for the time it stood still.
            last = nextFrame_ = now();
            dt = static_cast<float>(director->getAnimationInterval());
            continue;
        }
        if (!options_.redrawEveryFrame && !ranTasks && director->getTimeUntilNextWork() > 0.0) {
            const bool draw = sleepUntilWork(last, dt);
            if (quitting_) break;
            // The clock has had everything up to now; the next pass owes only what follows.
            last = nextFrame_ = now();
            dt = 0.f;
            if (draw && !director->isAnimationStopped()) runFrame(0.f);
            continue;
        }
        while (!quitting_ && SDL_PollEvent(&event)) handleEvent(event);
        if (quitting_) break;
        const double frameStart = now();
        runFrame(dt);
        pace(frameStart);
        const double current = now();
        dt = static_cast<float>(std::clamp(current - last, 0.0, double{kMaxFrameStep}));
        last = current;
    }
    log("window: %u frames drawn in %.2f s, %u sleeps", presentedFrames_, now() - opened, sleeps_);
    return true;
}

bool SdlWindowRunner::sleepUntilWork(double lastFrame, float owed) {
    Director* director = Director::getInstance();
    const double due = director->getTimeUntilNextWork();
    // The clock owes the last frame's own time and what has passed since it; the wait is the rest.
    const double wait = due - owed - (now() - lastFrame);
    eventChangedSomething_ = false;
    SDL_Event event;
    bool woken = false;
    if (wait <= 0.0) {
        woken = SDL_PollEvent(&event) != 0;
    } else {
        ++sleeps_;
        // Whole milliseconds, rounded up, so that the timed call is due when the sleep ends. A
        // quit asked for by a signal (SIGTERM, Ctrl+C) reaches SDL's queue only when it looks at
        // its events again, so no sleep is longer than kMaxSleep.
        const double ms = std::ceil(std::min(wait, double{kMaxSleep}) * 1000.0);
        woken = SDL_WaitEventTimeout(&event, static_cast<int>(ms)) != 0;
        if (!woken && wait > kMaxSleep) {
            director->advanceClock(owed + static_cast<float>(now() - lastFrame));
            return false;  // nothing came and nothing is due yet: the picture stands
        }
    }
    // A sleep far past what was due (a machine that was suspended) counts like a stalled frame.
    const double slept = owed + (now() - lastFrame);
    director->advanceClock(static_cast<float>(std::min(slept, due + kMaxFrameStep)));
    if (woken) handleEvent(event);
    while (!quitting_ && SDL_PollEvent(&event)) handleEvent(event);
    // A timed call that ran, or work posted from a thread, may have changed the picture.
    return eventChangedSomething_ || !woken || director->getTimeUntilNextWork() == 0.0 ||
           MainThreadQueue::getInstance().hasTasks();
}

void SdlWindowRunner::post(std::function<void()> task) {
    if (task) posted_.push_back(std::move(task));
}

void SdlWindowRunner::runPostedTasks() {
    std::vector<std::function<void()>> tasks;
    tasks.swap(posted_);
    for (auto& task : tasks) task();
}

bool SdlWindowRunner::runFrame(float dt) {
    Director* director = Director::getInstance();
    if (director->isAnimationStopped()) return false;
    adoptView();
    const unsigned frames = director->getTotalFrames();
    director->mainLoop(dt);
    if (director->getTotalFrames() == frames) return false;
    if (renderer_) renderer_->present();
    if (++presentedFrames_ == 1) log("window: the first frame is shown");
    return true;
}

void SdlWindowRunner::pace(double frameStart) {
    const double interval = Director::getInstance()->getAnimationInterval();
    if (vsync_ && refreshRate_ > 0 && std::fabs(1.0 / refreshRate_ - interval) < 0.001) return;
    nextFrame_ = std::max(nextFrame_ + interval, frameStart);
    const double wait = nextFrame_ - now();
    if (wait > interval) {
        nextFrame_ = now();  // the clock jumped; start the rhythm afresh
    } else if (wait > 0.0) {
        SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    }
}

void SdlWindowRunner::adoptView() {
    RenderView* view = getView();
    if (!view || view == knownView_ || !window_) return;
    // The application made a view of its own: the window takes its size and title.
    knownView_ = view;
    const Size& frame = view->getFrameSize();
    const float zoom = view->getFrameZoomFactor();
    SDL_SetWindowSize(window_, static_cast<int>(std::lround(frame.width * zoom)),
                      static_cast<int>(std::lround(frame.height * zoom)));
    SDL_SetWindowTitle(window_, view->getTitle().c_str());
}

void SdlWindowRunner::handleEvent(const SDL_Event& event) {
    // A mouse moving without a button pressed changes nothing on screen; a wake-up is posted work.
    if (!(event.type == SDL_MOUSEMOTION && event.motion.state == 0) &&
        !(wakeEvent_ && event.type == wakeEvent_))
        eventChangedSomething_ = true;
    if (wakeEvent_ && event.type == wakeEvent_) return;
    RenderView* view = getView();
    if (view && window_) {
        if (event.type == SDL_MOUSEMOTION && event.motion.which != SDL_TOUCH_MOUSEID && pointerMoveHandler_)
            pointerMoveHandler_(view->convertScreenToDesign(static_cast<float>(event.motion.x),
                                                            static_cast<float>(event.motion.y)));
        int width = 0, height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        if (pointer_.handleEvent(event, *view, width, height)) return;
    }
    switch (event.type) {
        case SDL_QUIT:
            quitting_ = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_KEYDOWN:
            if (event.key.repeat) break;
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                if (backHandler_) backHandler_();
            } else if (event.key.keysym.sym == SDLK_F11) {
                toggleFullScreen();
            } else if (keyHandler_) {
                keyHandler_(event.key.keysym.sym);
            }
            break;
        case SDL_TEXTINPUT:
            if (textHandler_) textHandler_(event.text.text);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    fitViewToWindow(event.window.data1, event.window.data2);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    enterBackground();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    enterForeground();
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    quitting_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

void SdlWindowRunner::enterBackground() {
    if (inBackground_) return;
    inBackground_ = true;
    if (RenderView* view = getView()) pointer_.cancel(*view);
    if (application_) application_->applicationDidEnterBackground();
}

void SdlWindowRunner::enterForeground() {
    if (!inBackground_) return;
    inBackground_ = false;
    if (application_) application_->applicationWillEnterForeground();
}

void SdlWindowRunner::toggleFullScreen() {
    setFullScreen(!fullScreen_);
}

void SdlWindowRunner::setFullScreen(bool on) {
    if (!window_ || on == fullScreen_) return;
    // A borderless window over the whole display, placed by the program itself: it needs no window
    // manager, which the system's own full-screen modes do on X11 (without one the window stays
    // small while the game is laid out for the screen).
    if (on) {
        SDL_GetWindowPosition(window_, &restore_.x, &restore_.y);
        SDL_GetWindowSize(window_, &restore_.w, &restore_.h);
        SDL_Rect screen;
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
        if (SDL_GetDisplayBounds(display, &screen) != 0) {
            warn("window: full screen cannot be had: %s", SDL_GetError());
            return;
        }
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, screen.x, screen.y);
        SDL_SetWindowSize(window_, screen.w, screen.h);
        SDL_RaiseWindow(window_);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, restore_.w, restore_.h);
        SDL_SetWindowPosition(window_, restore_.x, restore_.y);
    }
    fullScreen_ = on;
    fitViewToWindow();
    log("window: full screen %s", on ? "on" : "off");
}

void SdlWindowRunner::fitViewToWindow(int width, int height) {
    RenderView* view = getView();
    if (!view || !window_) return;
    if (width <= 0 || height <= 0) SDL_GetWindowSize(window_, &width, &height);
    if (width <= 0 || height <= 0) return;
    const float zoom = view->getFrameZoomFactor();
    const Size frame(static_cast<float>(width) / zoom, static_cast<float>(height) / zoom);
    if (frame.width == view->getFrameSize().width && frame.height == view->getFrameSize().height) return;
    view->setFrameSize(frame);
    if (application_) application_->applicationScreenSizeChanged(frame);
}

bool SdlWindowRunner::isFullScreen() const {
    return fullScreen_;
}

}  // namespace tk
