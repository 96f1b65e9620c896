#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Application.h"
#include "base/Types.h"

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
    // A window of another shape: once it has kept its size for a moment, the design area is made
    // again for it and the title, or the play scene when nothing is open over the room, is built
    // again for the new shape (other scenes, dialogs and stories wait until they are done).
    void applicationScreenSizeChanged(const tk::Size& frameSize) override;

    int32_t getForegroundReturnCount() const { return foregroundReturnCount_; }

    // The folder of the game's own files (its atlases of interface frames and pictures, listed in
    // its "atlases.plist"): "game" beside the room unless a host names another ("" for "game").
    static constexpr const char* kGameFolder = "game";
    static void setGameFolder(const std::string& folder);

    // The design area for a window: the window itself, one unit a pixel; with a widest shape set
    // (width / height), a wider window gets a design area of that shape and its full height, shown
    // whole in the middle with black at the sides. The game is laid out for upright screens, so the
    // desktop program, whose windows may lie on their side, sets 3 : 4 (a tablet held upright).
    static tk::Size designSizeFor(const tk::Size& window);
    static void setWidestDesignShape(float widthOverHeight) { widestDesignShape_ = widthOverHeight; }
    static constexpr float kUprightTabletShape = 3.f / 4.f;

    // The atlases' pictures, as the texture cache names them, once launching has finished.
    const std::vector<std::string>& getAtlasTextures() const { return atlasTextures_; }

private:
    static std::string& gameFolder();
    // The game's atlases, then those the room's "atlases.plist" lists, else "atlas0" to "atlas7".
    void loadAtlases();
    // When the frames are drawn, the atlases are decoded on worker threads while the logo
    // shows, so that no frame of the title or the play scene waits for them.
    void decodeAtlasesWhileTheLogoShows();
    // Lays the running scene out for the window's shape; false when it must wait.
    bool layOutAgain();

    // Returns to the foreground so far; the application lives as long as the process, so this
    // counts across every scene.
    int32_t foregroundReturnCount_ = 0;
    static inline float widestDesignShape_ = 0.f;  // 0: any shape
    std::vector<std::string> atlasTextures_;
};
