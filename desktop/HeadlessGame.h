#pragma once

#include <memory>
#include <string>

#include "base/Types.h"

class FrameTarget;
class GameApp;
namespace tk {
class HeadlessRunner;
}

// The game as one run of the program, without a window: the application on the virtual clock, with
// silent sound. Restarting it ends the run as closing the program would (every singleton, cache and
// dialog of the game goes; the save folder stays) and starts a new one, as the player reopening it.
class HeadlessGame {
public:
    struct Setup {
        tk::Size windowSize{1080, 1920};
        float dpi = 480.f;
        std::string language = "en";
        FrameTarget* frames = nullptr;  // not owned; null draws nothing
        bool debugView = false;         // the play scenes show the debug view (DebugView)
        bool edit = false;              // the play scenes are edited (EditorLayer)
        // Seeds the game's own draws (the house ad's picture), so that every run draws the same.
        unsigned houseAdSeed = 1;
    };

    explicit HeadlessGame(Setup setup);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Launches the application and runs its first frame (the logo is on screen). False when the
    // application does not start.
    bool start();
    // Ends the run, then starts a new one on the same save folder.
    bool restart();
    // Ends the run: the director, the application and what the game kept in memory.
    void stop();

    bool isRunning() const { return runner_ != nullptr; }
    // Only while running.
    tk::HeadlessRunner& runner() { return *runner_; }
    const tk::HeadlessRunner& runner() const { return *runner_; }
    const Setup& setup() const { return setup_; }
    // Seconds of game time over every run so far.
    double getPlayedSeconds() const;

private:
    Setup setup_;
    std::unique_ptr<tk::HeadlessRunner> runner_;
    std::unique_ptr<GameApp> app_;
    double earlierRunsSeconds_ = 0.0;
};
