// Banners and panel ads on the desktop: labelled test ads drawn by the desktop host's overlay.
#include "Utils/ads/BannerBridge.h"
#include "Utils/desktop/DesktopAds.h"
#include "base/Log.h"

void BannerBridge::configure() {}

void BannerBridge::createBanner(const char* unit, BannerType type, BannerPosition position, int) {
    // Only these two types reach the ad state; another value is logged and leaves the banners
    // already up untouched.
    if (type != BannerType::Admob && type != BannerType::Adx) {
        tk::log("banner type %d is unknown: no banner for %s", static_cast<int>(type), unit ? unit : "");
        return;
    }
    DesktopAds::getInstance().createBanner(unit ? unit : "", type, position);
}

// A null unit becomes the empty string, since a std::string must not be built from a null pointer.
// Banners of other units stay.
void BannerBridge::removeBanner(const char* unit) {
    DesktopAds::getInstance().removeBanner(unit ? unit : "");
}

void BannerBridge::removeBanner() {
    DesktopAds::getInstance().removeAllBanners();
}

float BannerBridge::getBannerHeight() {
    return DesktopAds::getBannerHeight();
}

// A panel created under a new id stays hidden until showPanelAd is called with the same id.
void BannerBridge::createNativeAd(const char* id, const tk::Vec2& position, const tk::Size& size) {
    DesktopAds::getInstance().createPanel(id ? id : "", position, size);
}

void BannerBridge::showPanelAd(const char* id) {
    DesktopAds::getInstance().showPanel(id ? id : "");
}

void BannerBridge::hidePanelAd(const char* id) {
    DesktopAds::getInstance().hidePanel(id ? id : "");
}

void BannerBridge::hideAllPanelAd() {
    DesktopAds::getInstance().hideAllPanels();
}
