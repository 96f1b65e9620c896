#include "RoomSession.h"

#include <filesystem>
#include <utility>

#include "GameApp.h"
#include "GameScene.h"
#include "HouseAd.h"
#include "app/Director.h"
#include "audio/Audio.h"
#include "base/Ref.h"
#include "desktop/DesktopSettings.h"
#include "desktop/ProcessReset.h"
#include "headless/HeadlessRunner.h"
#include "headless/SilentAudio.h"
#include "platform/Device.h"
#include "platform/FileUtils.h"
#include "scene/Scene.h"
#include "scene/TransitionScene.h"

RoomSession::RoomSession(Options options) : options_(std::move(options)) {
    std::error_code error;
    options_.roomFolder = std::filesystem::absolute(options_.roomFolder, error).string();
    options_.saveFolder = std::filesystem::absolute(options_.saveFolder, error).string();
}

RoomSession::~RoomSession() {
    stop();
}

void RoomSession::resetWorld() {
    ProcessReset::game();
    DesktopSettings::current() = DesktopSettings();
}

bool RoomSession::start() {
    stop();
    resetWorld();
    tk::FileUtils* files = tk::FileUtils::getInstance();
    files->setDefaultResourceRootPath(options_.roomFolder);
    files->setSearchPaths({options_.roomFolder});
    files->setWritablePath(options_.saveFolder);
    tk::Device::setDPI(options_.dpi);
    tk::Device::setLanguageCode(options_.language);
    HouseAd::seedRandom(options_.seed);
    tk::Audio::setBackend(std::make_unique<tk::SilentAudio>());
    runner_ = std::make_unique<tk::HeadlessRunner>(options_.window);
    tk::Director::getInstance()->setRenderer(options_.renderer);
    app_ = std::make_unique<GameApp>();
    if (!runner_->start(*app_)) return false;
    frame();
    return true;
}

void RoomSession::stop() {
    if (!runner_) return;
    runner_.reset();
    app_.reset();
    tk::AutoreleasePool::current().drain();
    resetWorld();
    tk::Audio::setBackend(nullptr);
}

void RoomSession::frame() {
    runner_->step();
}

void RoomSession::advance(double seconds) {
    runner_->advance(seconds);
}

double RoomSession::time() const {
    return runner_ ? runner_->getTime() : 0.0;
}

tk::Scene* RoomSession::runningScene() const {
    return tk::Director::getInstance()->getRunningScene();
}

tk::Node* RoomSession::runningLayer() const {
    tk::Scene* scene = runningScene();
    if (!scene || dynamic_cast<tk::TransitionScene*>(scene) || scene->getChildren().empty()) return nullptr;
    return scene->getChildren().front();
}

GameScene* RoomSession::game() const {
    return dynamic_cast<GameScene*>(runningLayer());
}
