#pragma once

#include "app/Application.h"

namespace tk {

// A scene that shows what the engine draws: a coloured band with text, a rotating picture on a
// stretched parent, a fading picture, text moving through a clip, and a marker that follows taps.
class DemoApp : public Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

}  // namespace tk
