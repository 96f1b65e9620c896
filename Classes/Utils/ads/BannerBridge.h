#pragma once

#include "base/Types.h"

enum class BannerType : int { Admob = 0, Adx = 1 };
enum class BannerPosition : int { Bottom = 0, Top = 1 };

// Banners and the host's native panel ads. Panel positions are in top-down screen coordinates
// (x from the left, y from the top edge down to the ad's top edge), sizes in screen points.
class BannerBridge {
public:
    static void configure();
    static void createBanner(const char* unit, BannerType type, BannerPosition position, int value);
    static void createBanner(const char* unit, BannerType type, BannerPosition position);
    static void removeBanner(const char* unit);
    static void removeBanner();
    // The height of one banner as the host lays it out; 0 when the host cannot tell.
    static float getBannerHeight();

    static void createNativeAd(const char* id, const tk::Vec2& position, const tk::Size& size);
    static void showPanelAd(const char* id);
    static void hidePanelAd(const char* id);
    static void hideAllPanelAd();

    // The host has no movie native ad of its own: these do nothing.
    static void configureMovieNative();
    static void loadingMovieNativeAd();
    static void showMovieNativeAd(const tk::Vec2& position, const tk::Size& size);
    static void hideMovieNativeAd();
};
