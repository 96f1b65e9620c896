/*
 * Brings a running process back to its starting state by resetting or destroying shared objects
 * and clearing registered pointers. The game reset runs the host reset first, so the bridges have
 * lost their delegates before the game's managers are destroyed.
 */
#include "Utils/desktop/ProcessReset.h"

#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunNativeManager.h"
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/ads/AdmobRewardBridge.h"
#include "Utils/ads/RewardMovieManager.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "Utils/desktop/DesktopHostLoop.h"
#include "Utils/desktop/DesktopOverlay.h"
#include "Utils/desktop/DesktopRemoteConfig.h"
#include "data/DataManager.h"
#include "data/SettingDataManager.h"
#include "editor/RoomEditSession.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrameCache.h"
#include "scenes/SceneMaker.h"
#include "scenes/TitleScene.h"

namespace ProcessReset {

void host() {
    DesktopOverlay::reset();
    DesktopHostLoop::reset();
    DesktopAds::getInstance().reset();
    DesktopDialogs::getInstance().reset();
    DesktopRemoteConfig::getInstance().reset();
    RewardMovieManager::destroyInstance();
    AdfurikunNativeManager::destroyInstance();
    FireBaseBridge::destroyInstance();
    AdmobRewardBridge::setDelegate(nullptr);
    // Adfurikun delegates are registered under an app ID, so each is cleared with its own ID and
    // the matching setter, reward or native.
    AdfurikunPlugin::setRewardDelegate(GameSettings::RewardVideoAppID, nullptr);
    AdfurikunPlugin::setNativeDelegate(GameSettings::NativeVideoAppID, nullptr);
    // This also drops DesktopUrlOpener::open if it was the hook, so a program that still wants
    // links opened must call install() again after a reset.
    tk::Device::setOpenURLHook(nullptr);
}

void game() {
    host();
    DataManager::destroyInstance();
    RoomEditSession::reset();
    SettingDataManager::destroyInstance();
    tk::UserDefault::destroyInstance();
    SceneMaker::setGameSceneMaker(nullptr);
    SceneMaker::setTitleSceneMaker(nullptr);
    TitleScene::resetFirstTitle();
    tk::SpriteFrameCache::getInstance().removeSpriteFrames();
    tk::TextureCache::getInstance().removeAllTextures();
}

}  // namespace ProcessReset
