/*
 * Shows one of two ad kinds and hides both, through a single instance created on demand. Each
 * static ad operation first calls getInstance(), so the instance is registered for the native app
 * ID before the plugin is asked for anything. Load results then come back through loadFinished and
 * loadFailed, which only log them.
 */
#include "Utils/ads/AdfurikunNativeManager.h"

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/ads/BannerBridge.h"
#include "base/Log.h"

namespace {
AdfurikunNativeManager* instance = nullptr;
}

AdfurikunNativeManager* AdfurikunNativeManager::getInstance() {
    if (!instance) {
        instance = new AdfurikunNativeManager();
        tk::log("ネイティブのデリゲートをセットします。%s", GameSettings::NativeVideoAppID);
        AdfurikunPlugin::setNativeDelegate(GameSettings::NativeVideoAppID, instance);
    }
    return instance;
}

void AdfurikunNativeManager::destroyInstance() {
    // The base destructor removes the registration, so the next getInstance() creates and
    // registers a new instance.
    delete instance;
    instance = nullptr;
}

AdfurikunNativeManager::AdfurikunNativeManager() = default;

AdfurikunNativeManager::~AdfurikunNativeManager() = default;

void AdfurikunNativeManager::configureNativeAd() {
    getInstance();
    AdfurikunPlugin::initializeNative(GameSettings::NativeVideoAppID, {1, 0, 0, 0, 0});
}

void AdfurikunNativeManager::loadingNativeAd() {
    getInstance();
    AdfurikunPlugin::loadNative(GameSettings::NativeVideoAppID);
}

void AdfurikunNativeManager::showNativeAd(const char* panelID, const tk::Vec2& position,
                                          const tk::Size& size) {
    getInstance();
    const bool japanese = Common::localize("", "ja") == "ja";
    // Null is tested before the first character is read. Failing any of the three conditions leads
    // to the native video.
    if (panelID && panelID[0] != '\0' && japanese) {
        BannerBridge::createNativeAd(panelID, position, size);
        BannerBridge::showPanelAd(panelID);
        return;
    }
    tk::log("動画ネイティブ広告を表示します。%f,%f,%f,%f", position.x, position.y, size.width, size.height);
    const std::string appID = GameSettings::NativeVideoAppID;
    // The casts drop fractions, so 10.9 becomes 10. The frame is set before the video is shown and
    // played.
    AdfurikunPlugin::setNativeFrame(appID, static_cast<int>(position.x), static_cast<int>(position.y),
                                    static_cast<int>(size.width), static_cast<int>(size.height));
    AdfurikunPlugin::showNative(appID);
    AdfurikunPlugin::playNative(appID);
}

void AdfurikunNativeManager::hideNativeAd() {
    getInstance();
    // Both kinds are hidden because showNativeAd does not note which it chose.
    BannerBridge::hideAllPanelAd();
    AdfurikunPlugin::hideNative(GameSettings::NativeVideoAppID);
}

void AdfurikunNativeManager::loadFinished(const std::string& appID) {
    tk::log("ネイティブ広告のローディングに成功しました。%s", appID.c_str());
}

void AdfurikunNativeManager::loadFailed(const std::string& appID) {
    tk::log("ネイティブ広告のローディングに失敗しました。%s", appID.c_str());
}
