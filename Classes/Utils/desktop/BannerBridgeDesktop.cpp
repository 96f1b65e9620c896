// The desktop host's banners and panel ads.
#include "BannerBridge.h"

#include "base/Log.h"

void BannerBridge::configure() {}

void BannerBridge::createBanner(const char* unit, BannerType type, BannerPosition position, int value) {
    tk::log("desktop host: test banner %s (type %d) at %s", unit ? unit : "", static_cast<int>(type),
            position == BannerPosition::Bottom ? "bottom" : "top");
}

void BannerBridge::removeBanner(const char* unit) {}

void BannerBridge::removeBanner() {}

float BannerBridge::getBannerHeight() { return 50.f; }

void BannerBridge::createNativeAd(const char* id, const tk::Vec2& position, const tk::Size& size) {}

void BannerBridge::showPanelAd(const char* id) {}

void BannerBridge::hidePanelAd(const char* id) {}

void BannerBridge::hideAllPanelAd() {}
