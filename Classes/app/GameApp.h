#pragma once

#include <cstdint>
#include <string>

#include "app/Application.h"

// The game's one application object. The host creates it before the engine starts; the engine
// then calls it when launching has finished and on every trip to the background and back.
class GameApp : public tk::Application {
public:
    GameApp();
    ~GameApp() override = default;

    void initGLContextAttrs() override;
    // Sets up the view, the atlases and the host's services, and runs the logo scene. Always true.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses the music; effects are left as they are.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop. The first return and every third one after it announce
    // "willenterforeground" (the scenes show an interstitial) and leave the sound paused; the
    // others resume music and effects.
    void applicationWillEnterForeground() override;

    int32_t getForegroundReturnCount() const { return foregroundReturnCount_; }

    // The room's atlases: "atlas0.png" and on, each with its frame list "atlas0.plist" and on.
    static constexpr int kAtlasCount = 8;
    static std::string atlasFileName(int index, const char* extension = "png");

private:
    // When the frames are drawn, the eight atlases are decoded on worker threads while the logo
    // shows, so that no frame of the title or the play scene waits for them.
    void decodeAtlasesWhileTheLogoShows();

    // Returns to the foreground so far; the application lives as long as the process, so this
    // counts across every scene.
    int32_t foregroundReturnCount_ = 0;
};
