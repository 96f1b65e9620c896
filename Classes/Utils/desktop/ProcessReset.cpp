#include "ProcessReset.h"

#include "AdfurikunNativeManager.h"
#include "AdfurikunPlugin.h"
#include "AdmobRewardBridge.h"
#include "DataManager.h"
#include "FireBaseBridge.h"
#include "GameSettings.h"
#include "RewardMovieManager.h"
#include "SceneMaker.h"
#include "SettingDataManager.h"
#include "TitleScene.h"
#include "desktop/DesktopAds.h"
#include "desktop/DesktopDialogs.h"
#include "desktop/DesktopHostLoop.h"
#include "desktop/DesktopOverlay.h"
#include "desktop/DesktopRemoteConfig.h"
#include "platform/Device.h"
#include "platform/UserDefault.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrameCache.h"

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
    AdfurikunPlugin::setRewardDelegate(GameSettings::RewardVideoAppID, nullptr);
    AdfurikunPlugin::setNativeDelegate(GameSettings::NativeVideoAppID, nullptr);
    tk::Device::setOpenURLHook(nullptr);
}

void game() {
    host();
    DataManager::destroyInstance();
    SettingDataManager::destroyInstance();
    tk::UserDefault::destroyInstance();
    SceneMaker::setGameSceneMaker(nullptr);
    SceneMaker::setTitleSceneMaker(nullptr);
    TitleScene::resetFirstTitle();
    tk::SpriteFrameCache::getInstance().removeSpriteFrames();
    tk::TextureCache::getInstance().removeAllTextures();
}

}  // namespace ProcessReset
