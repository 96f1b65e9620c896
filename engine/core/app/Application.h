#pragma once

#include "base/Types.h"

namespace tk {

// The game's application object: one per process. The platform (a host, a window backend, the
// headless runner) calls it at the moments of the application's life.
class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application alive now, or null.
    static Application* getInstance();

    // Before the drawing surface exists: set the wanted attributes (RenderView::setGLContextAttrs).
    virtual void initGLContextAttrs();
    // The platform is ready: set up the view and run the first scene. False stops the start.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The window took another size (already the render view's frame size); nothing by default.
    virtual void applicationScreenSizeChanged(const Size& frameSize) { (void)frameSize; }
};

}  // namespace tk
