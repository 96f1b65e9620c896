#pragma once

#include <string>

#include "Utils/ads/AdfurikunNativeDelegate.h"
#include "base/Types.h"

// The room's panel ads: the host's panel ad for Japanese players with a panel ID, the Adfurikun
// native video otherwise. One instance for the process; the operations are static so that both
// AdfurikunNativeManager::hideNativeAd() and AdfurikunNativeManager::getInstance()->hideNativeAd()
// read as the game writes them.
class AdfurikunNativeManager : public AdfurikunNativeDelegate {
public:
    static AdfurikunNativeManager* getInstance();
    // Drops the instance (tests only; the game keeps it for the whole process).
    static void destroyInstance();

    static void configureNativeAd();
    static void loadingNativeAd();
    // position in top-down screen coordinates (the ad's top-left corner), size in screen points.
    static void showNativeAd(const char* panelID, const tk::Vec2& position, const tk::Size& size);
    static void hideNativeAd();

    void loadFinished(const std::string& appID) override;
    void loadFailed(const std::string& appID) override;

    ~AdfurikunNativeManager() override;

private:
    AdfurikunNativeManager();
};
