#pragma once

#include <memory>
#include <string>

#include "FrameTarget.h"
#include "sdl/SdlOffscreenTarget.h"

class FrameRecorder;
class HeadlessGame;
class ScriptPlayer;

// The room the game's benchmarks play: the folder in $TAMARKU_BENCH_ROOM, else the bundled
// Resources when they hold the room, else the fixture room of the tests.
std::string benchRoomFolder();

// Every frame drawn straight into an offscreen picture, as a window draws it.
class DirectFrames : public FrameTarget {
public:
    explicit DirectFrames(tk::SdlOffscreenTarget& target) : target_(target) {}
    void attach() override { target_.attachToDirector(); }
    bool savePng(const std::string& path) override { return target_.savePng(path); }

private:
    tk::SdlOffscreenTarget& target_;
};

// The game at 1080 x 1920 on the bench room with a fresh save folder, played from the logo into the
// play scene (the title's house ad, "START", the opening story).
class BenchGame {
public:
    static constexpr int kWidth = 1080;
    static constexpr int kHeight = 1920;

    // `frames` may be null (nothing drawn). Check isInRoom() before use.
    explicit BenchGame(FrameTarget* frames);
    ~BenchGame();

    bool isInRoom() const { return inRoom_; }
    HeadlessGame& game() { return *game_; }
    // Moves the room view to the back in place and lets it settle.
    void showBack(int back);
    // The back whose screen draws the most triangles, with the number it draws.
    int findBusiestBack(size_t& triangles);
    // Triangles the current screen draws in one frame.
    size_t countTriangles();
    // Runs one frame drawn into the recorder.
    void recordFrame(FrameRecorder& recorder);

private:
    std::string saveFolder_;
    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<ScriptPlayer> player_;
    bool inRoom_ = false;
};
