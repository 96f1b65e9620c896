#pragma once

#include <string>

#include "base/Ref.h"
#include "scene/Node.h"

namespace tk {
class Label;
class LayerColor;
}  // namespace tk

// Draws the desktop host's test ads, notices and dialogs above whatever scene runs, clearly
// labelled "TEST AD" where they would be on a device: banner strips, panel and native video
// placeholders, the interstitial card with its close button, the rewarded video's count-down card,
// and the dialog opened last with its buttons. Rebuilt from DesktopAds and DesktopDialogs whenever
// they change or another scene starts; its parts are named for tests ("banner:UNIT", "panel:ID",
// "nativeVideo:APPID", "interstitial", "rewardVideo", "dialog", "notice"; buttons "close" and
// "button:N").
class DesktopOverlay : public tk::Node {
public:
    static constexpr float kGlobalZOrder = 10000.f;
    static constexpr int kLocalZOrder = 100000;

    // Puts an up-to-date overlay on the running scene; called by DesktopHostLoop every frame.
    static void refresh();
    // The overlay on the running scene, or null.
    static DesktopOverlay* getCurrent();
    // Whether the overlay on the running scene shows the ads and dialogs as they stand (refresh()
    // would change nothing). True without a running scene.
    static bool isUpToDate();
    // Drops the overlay (tests).
    static void reset();

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    DesktopOverlay() = default;
    bool init() override;

private:
    void build();
    void addBanners(const tk::Size& visible);
    void addPlaceholders(const tk::Size& visible);
    void addNotice(const tk::Size& visible);
    void addInterstitial(const tk::Size& visible);
    void addRewardVideo(const tk::Size& visible);
    void addDialog(const tk::Size& visible);
    void updateCountdown();

    tk::Label* countdown_ = nullptr;  // a descendant, while a video plays
    int shownSeconds_ = -1;
};
