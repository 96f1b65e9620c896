// Interstitials on the desktop: a labelled full-screen test card with a close button.
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/desktop/DesktopAds.h"
#include "base/Log.h"

void InterstitialBridge::loadingIS(const std::string& unit) {
    DesktopAds::getInstance().loadInterstitial(unit);
}

bool InterstitialBridge::isReady(const std::string& unit) {
    const bool ready = DesktopAds::getInstance().isInterstitialReady(unit);
    tk::log("インターステイシャルの準備状況%d", ready);
    return ready;
}

void InterstitialBridge::showIS(const std::string& unit) {
    DesktopAds::getInstance().showInterstitial(unit);
}
