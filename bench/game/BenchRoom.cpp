/*
 * Starts the game headless on a throwaway save folder, plays a script that takes it into the room,
 * and then measures how much its screens draw. The constructor does the set-up and keeps in
 * inRoom_ whether the script succeeded; the other methods use the game and the player it made, so
 * they need that flag to be true. Triangle counts come from stepping the game once with a
 * FrameRecorder in place of the director's renderer.
 */
#include "BenchRoom.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>

#include "FrameRecorder.h"
#include "GameScreen.h"
#include "HeadlessGame.h"
#include "PlayScript.h"
#include "ProgramOptions.h"
#include "ProgramSetup.h"
#include "ResourceFolder.h"
#include "ScriptPlayer.h"
#include "app/Director.h"
#include "data/DataManager.h"
#include "headless/HeadlessRunner.h"
#include "platform/FileUtils.h"

namespace {

const char* const kIntoTheRoom =
    "wait 3.5\nsettle\nbutton NO\nsettle\nbutton START\nsettle\n"
    "touch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\n"
    "touch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\n"
    "expect scene game\n";

}  // namespace

std::string benchRoomFolder() {
    // A variable that is set but empty counts as not set.
    if (const char* chosen = std::getenv("TAMARKU_BENCH_ROOM"); chosen && *chosen) return chosen;
    if (ResourceFolder::holdsRoom(TAMARKU_BUNDLED_ROOM)) return TAMARKU_BUNDLED_ROOM;
    return TAMARKU_FIXTURE_ROOM;
}

BenchGame::BenchGame(FrameTarget* frames) {
    std::random_device random;
    // The random suffix keeps games that run side by side from sharing saves.
    saveFolder_ =
        (std::filesystem::temp_directory_path() / ("tamarku-bench-" + std::to_string(random()))).string();
    ProgramOptions options;
    options.resourcesFolder = benchRoomFolder();
    options.saveFolder = saveFolder_;
    std::string error;
    if (!ProgramSetup::apply(options, error)) {
        std::cerr << "bench: " << error << "\n";
        return;
    }
    HeadlessGame::Setup setup;
    setup.windowSize = tk::Size(kWidth, kHeight);
    setup.dpi = 480.f;
    setup.language = "en";
    setup.frames = frames;
    game_ = std::make_unique<HeadlessGame>(setup);
    if (!game_->start()) return;
    player_ = std::make_unique<ScriptPlayer>(*game_, "bench", nullptr, "", std::cerr);
    const ScriptPlayer::Outcome outcome = player_->play(playscript::parse(kIntoTheRoom));
    if (outcome.exitCode != 0) std::cerr << "bench: " << outcome.message << "\n";
    inRoom_ = outcome.exitCode == 0;
}

BenchGame::~BenchGame() {
    // The player was built on a reference to the game, so it goes first, and the folder is removed
    // once the game is gone. The error code keeps a failed removal from throwing out of the
    // destructor.
    player_.reset();
    game_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(saveFolder_, ignored);
}

void BenchGame::showBack(int back) {
    DataManager::sharedManager()->setNowBack(back, ReplaceType::None);
    player_->settle();
}

void BenchGame::recordFrame(FrameRecorder& recorder) {
    tk::Director* director = tk::Director::getInstance();
    tk::Renderer* previous = director->getRenderer();
    // The recorder stands in for a single step, which also moves the game on. The old renderer
    // must come back, since the recorder in countTriangles() is a local.
    director->setRenderer(&recorder);
    game_->runner().step();
    director->setRenderer(previous);
}

size_t BenchGame::countTriangles() {
    FrameRecorder recorder;
    recordFrame(recorder);
    return recorder.getTriangleCount();
}

int BenchGame::findBusiestBack(size_t& triangles) {
    // The back already on screen is the first candidate, so there is a result even if no other
    // beats it.
    int busiest = DataManager::sharedManager()->getNowBack();
    triangles = countTriangles();
    for (const auto& [key, record] : tk::FileUtils::getInstance()->getValueMapFromFile("back.plist")) {
        const int back = tk::PlistValue(key).asInt();
        if (back <= 0) continue;
        showBack(back);
        // A back that opens a story or a scene on entry is not a screen the player stays on.
        if (!GameScreen::openDialogs().empty()) continue;
        const size_t count = countTriangles();
        // A tie keeps the earlier back: with 400, 900 and 900 the second one wins.
        if (count > triangles) {
            triangles = count;
            busiest = back;
        }
    }
    // The game is left on the last back shown, which need not be the one returned.
    return busiest;
}
