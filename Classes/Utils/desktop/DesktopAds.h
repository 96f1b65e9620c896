#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Utils/ads/BannerBridge.h"
#include "base/Types.h"

// What the desktop host's test ads show: the state the overlay draws (DesktopOverlay), and the
// clock of the test rewarded video. Positions handed over by the game are in top-down screen
// coordinates (y from the top edge down to the ad's top edge).
class DesktopAds {
public:
    struct Banner {
        std::string unit;
        BannerType type = BannerType::Admob;
        BannerPosition position = BannerPosition::Bottom;
        bool operator==(const Banner&) const = default;
    };
    struct Panel {
        std::string id;
        tk::Vec2 position;
        tk::Size size;
        bool shown = false;
        bool operator==(const Panel&) const = default;
    };
    struct NativeVideo {
        std::string appID;
        tk::Vec2 position;
        tk::Size size;
        bool shown = false;
        bool operator==(const NativeVideo&) const = default;
    };
    enum class VideoSource { Admob, Adfurikun };
    struct RewardVideo {
        VideoSource source = VideoSource::Admob;
        std::string appID;  // Adfurikun only
        float length = 0.f;
        float elapsed = 0.f;
        bool started = false;  // the start call-back went out
    };

    static DesktopAds& getInstance();

    // --- Banners ----------------------------------------------------------------------------------
    void createBanner(const std::string& unit, BannerType type, BannerPosition position);
    void removeBanner(const std::string& unit);
    void removeAllBanners();
    const std::vector<Banner>& getBanners() const { return banners_; }
    // Density × 50, density as Common::getDensity reports it.
    static float getBannerHeight();

    // --- Panel ads and the native video ---------------------------------------------------------
    void createPanel(const std::string& id, const tk::Vec2& position, const tk::Size& size);
    void showPanel(const std::string& id);
    void hidePanel(const std::string& id);
    void hideAllPanels();
    const std::map<std::string, Panel>& getPanels() const { return panels_; }
    void setNativeVideoFrame(const std::string& appID, const tk::Vec2& position, const tk::Size& size);
    void showNativeVideo(const std::string& appID);
    void hideNativeVideo(const std::string& appID);
    const std::map<std::string, NativeVideo>& getNativeVideos() const { return nativeVideos_; }

    // --- Interstitials ----------------------------------------------------------------------------
    void loadInterstitial(const std::string& unit);
    bool isInterstitialReady(const std::string& unit) const;
    // False (logged) when it is not ready or another one is showing.
    bool showInterstitial(const std::string& unit);
    void closeInterstitial();
    const std::optional<std::string>& getShownInterstitial() const { return shownInterstitial_; }

    // --- Rewarded videos --------------------------------------------------------------------------
    void loadAdmobVideo() { admobVideoLoaded_ = true; }
    bool isAdmobVideoReady() const;
    bool isAdfurikunVideoReady() const;
    // Player mode: a video asked for is over as soon as it starts, rewarded.
    static bool grantsRewardAtOnce();
    // The video card opens now; its start call-back goes out in the next frame, its end grants the
    // reward after the settings' length. False (logged) when a video is already playing.
    bool playRewardVideo(VideoSource source, const std::string& appID);
    // Closes the playing video: rewarded when it ran to its end, not rewarded before that.
    void closeRewardVideo();
    const std::optional<RewardVideo>& getRewardVideo() const { return rewardVideo_; }
    float getRewardVideoRemaining() const;

    // --- Notices ----------------------------------------------------------------------------------
    // A short line for the player ("Shared to ..."), shown for a few seconds.
    void showNotice(const std::string& text);
    const std::string& getNotice() const { return notice_; }

    // The video's and the notice's clocks. Called by DesktopHostLoop every frame.
    void update(float dt);
    // Whether update() has a clock to run: a test video playing or a notice on show.
    bool needsClock() const { return (rewardVideo_ && rewardVideo_->started) || !notice_.empty(); }
    // Changes whenever something the overlay draws may have changed (not with the video's countdown).
    unsigned getRevision() const { return revision_; }
    // Everything the overlay draws but the countdown. Changes that undo each other between two
    // frames (a room view built anew hides the panel ads and shows them again) leave it equal.
    struct Shown {
        std::vector<Banner> banners;
        std::map<std::string, Panel> panels;
        std::map<std::string, NativeVideo> nativeVideos;
        std::optional<std::string> interstitial;
        std::optional<VideoSource> rewardVideo;
        std::string notice;
        bool operator==(const Shown&) const = default;
    };
    Shown getShown() const;
    // Forgets everything (tests).
    void reset();

private:
    DesktopAds() = default;
    void changed();
    void startRewardVideo();
    void finishRewardVideo(bool rewarded);

    std::vector<Banner> banners_;
    std::map<std::string, Panel> panels_;
    std::map<std::string, NativeVideo> nativeVideos_;
    std::set<std::string> loadedInterstitials_;
    std::optional<std::string> shownInterstitial_;
    bool admobVideoLoaded_ = false;
    std::optional<RewardVideo> rewardVideo_;
    std::string notice_;
    float noticeTime_ = 0.f;
    unsigned revision_ = 0;
};
