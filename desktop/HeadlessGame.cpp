/*
 * Holds one run of the game at a time and adds up the time of the runs before it. start first ends
 * any current run, then resets the process-wide state, applies the setup, creates the runner and
 * the application, and steps one frame. That is why restart needs nothing more than start.
 */
#include "HeadlessGame.h"

#include "FrameTarget.h"
#include "RoomEditorControl.h"
#include "Utils/desktop/ProcessReset.h"
#include "app/GameApp.h"
#include "audio/Audio.h"
#include "base/Ref.h"
#include "dialogs/HouseAd.h"
#include "editor/EditorLayer.h"
#include "headless/HeadlessRunner.h"
#include "headless/SilentAudio.h"
#include "platform/Device.h"
#include "room/DebugView.h"

HeadlessGame::HeadlessGame(Setup setup) : setup_(std::move(setup)) {}

HeadlessGame::~HeadlessGame() {
    stop();
}

bool HeadlessGame::start() {
    stop();
    ProcessReset::game();
    tk::Device::setDPI(setup_.dpi);
    tk::Device::setLanguageCode(setup_.language);
    tk::Audio::setBackend(std::make_unique<tk::SilentAudio>());
    HouseAd::seedRandom(setup_.houseAdSeed);
    DebugView::setWanted(setup_.debugView);
    EditorLayer::setWanted(setup_.edit);
    RoomEditorControl::installSaveHook(nullptr);

    runner_ = std::make_unique<tk::HeadlessRunner>(setup_.windowSize);
    if (setup_.frames) setup_.frames->attach();
    app_ = std::make_unique<GameApp>();
    if (!runner_->start(*app_)) return false;
    runner_->step();
    return true;
}

bool HeadlessGame::restart() {
    return start();
}

void HeadlessGame::stop() {
    if (!runner_) return;
    // Must come before the runner is destroyed, or this run's time is lost. After runs of 10 s and
    // 5 s, a third one at 2 s reports 17 s.
    earlierRunsSeconds_ += runner_->getTime();
    runner_.reset();
    app_.reset();
    tk::AutoreleasePool::current().drain();
    ProcessReset::game();
    tk::Audio::setBackend(nullptr);
}

double HeadlessGame::getPlayedSeconds() const {
    return earlierRunsSeconds_ + (runner_ ? runner_->getTime() : 0.0);
}
