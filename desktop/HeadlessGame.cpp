#include "HeadlessGame.h"

#include "AdfurikunNativeManager.h"
#include "AdfurikunPlugin.h"
#include "AdmobRewardBridge.h"
#include "DataManager.h"
#include "DebugView.h"
#include "FireBaseBridge.h"
#include "FrameTarget.h"
#include "GameApp.h"
#include "GameSettings.h"
#include "HouseAd.h"
#include "RewardMovieManager.h"
#include "SettingDataManager.h"
#include "TitleScene.h"
#include "audio/Audio.h"
#include "desktop/DesktopAds.h"
#include "desktop/DesktopDialogs.h"
#include "desktop/DesktopHostLoop.h"
#include "desktop/DesktopOverlay.h"
#include "desktop/DesktopRemoteConfig.h"
#include "headless/HeadlessRunner.h"
#include "headless/SilentAudio.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrameCache.h"

namespace {

// The house ad's choice of picture is the only draw a script can see; every run draws the same.
constexpr unsigned kHouseAdSeed = 1;

}  // namespace

HeadlessGame::HeadlessGame(Setup setup) : setup_(std::move(setup)) {}

HeadlessGame::~HeadlessGame() {
    stop();
}

bool HeadlessGame::start() {
    stop();
    forgetGame();
    tk::Device::setDPI(setup_.dpi);
    tk::Device::setLanguageCode(setup_.language);
    tk::Audio::setBackend(std::make_unique<tk::SilentAudio>());
    HouseAd::seedRandom(kHouseAdSeed);
    DebugView::setWanted(setup_.debugView);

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
    earlierRunsSeconds_ += runner_->getTime();
    runner_.reset();
    app_.reset();
    forgetGame();
    tk::Audio::setBackend(nullptr);
}

double HeadlessGame::getPlayedSeconds() const {
    return earlierRunsSeconds_ + (runner_ ? runner_->getTime() : 0.0);
}

void HeadlessGame::forgetGame() {
    DesktopOverlay::reset();
    DesktopHostLoop::reset();
    DesktopAds::getInstance().reset();
    DesktopDialogs::getInstance().reset();
    DesktopRemoteConfig::getInstance().reset();
    RewardMovieManager::destroyInstance();
    AdfurikunNativeManager::destroyInstance();
    FireBaseBridge::destroyInstance();
    AdmobRewardBridge::setDelegate(nullptr);
    AdfurikunPlugin::setRewardDelegate(GameSettings::RewardVideoAppID, nullptr);
    AdfurikunPlugin::setNativeDelegate(GameSettings::NativeVideoAppID, nullptr);
    DataManager::destroyInstance();
    SettingDataManager::destroyInstance();
    tk::UserDefault::destroyInstance();
    TitleScene::resetFirstTitle();
    tk::SpriteFrameCache::getInstance().removeSpriteFrames();
    tk::TextureCache::getInstance().removeAllTextures();
}
