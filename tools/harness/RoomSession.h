#pragma once

#include <memory>
#include <string>

#include "base/Types.h"

namespace tk {
class HeadlessRunner;
class Node;
class Renderer;
class Scene;
}  // namespace tk
class GameScene;
class HeadlessGame;
class RendererFrameTarget;

// The whole game, headless, on a room (a resources folder: atlases at its root, the rest there or
// in its "res" folder) and a save folder, as the desktop host starts it: the desktop host's test
// ads and dialogs, silent sound, a phone screen. start() launches it; stop() ends it as the end of the
// process would, keeping the save folder; a new start() is a new run of the program.
class RoomSession {
public:
    struct Options {
        std::string roomFolder;
        std::string saveFolder;
        tk::Size window = tk::Size(1080, 1920);
        float dpi = 480.f;
        std::string language = "en";
        // Seeds the game's own draws (the house-ad picture), so a run can be played again.
        unsigned seed = 7;
        // Draws every frame; null for none. Not owned.
        tk::Renderer* renderer = nullptr;
    };

    explicit RoomSession(Options options);
    ~RoomSession();
    RoomSession(const RoomSession&) = delete;
    RoomSession& operator=(const RoomSession&) = delete;

    // False when the application did not launch.
    bool start();
    void stop();
    bool isStarted() const;

    tk::HeadlessRunner& runner();
    const Options& options() const { return options_; }
    void frame();
    void advance(double seconds);
    double time() const;

    tk::Scene* runningScene() const;
    // The running scene's first child (the scene's own layer); null during a transition.
    tk::Node* runningLayer() const;
    // The play scene's layer while it is the running one, else null.
    GameScene* game() const;

private:
    // Forgets every singleton of the game and the desktop host, as a new process starts without them.
    static void resetWorld();

    Options options_;
    std::unique_ptr<RendererFrameTarget> frames_;
    std::unique_ptr<HeadlessGame> game_;
};
