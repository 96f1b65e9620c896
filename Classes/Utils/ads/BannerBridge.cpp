// The host-independent part of BannerBridge.
#include "Utils/ads/BannerBridge.h"

// Forwards to the four-argument form with a value of 0, for callers that have no value to pass.
void BannerBridge::createBanner(const char* unit, BannerType type, BannerPosition position) {
    createBanner(unit, type, position, 0);
}

void BannerBridge::configureMovieNative() {}

void BannerBridge::loadingMovieNativeAd() {}

void BannerBridge::showMovieNativeAd(const tk::Vec2&, const tk::Size&) {}

void BannerBridge::hideMovieNativeAd() {}
