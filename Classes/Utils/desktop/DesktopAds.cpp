/*
 * Holds the state of the desktop's ads and runs the clocks of the rewarded video and the notice.
 * Edits go through changed(), which raises the revision and wakes the host loop that refreshes the
 * overlay. A rewarded video goes from playRewardVideo through a posted startRewardVideo to update,
 * which counts it up to its length; that or closeRewardVideo ends in finishRewardVideo, which
 * reports to the bridge of the video's source. One video and one interstitial can be up at a time.
 * With test ads off, interstitials are refused and videos get length zero.
 */
#include "Utils/desktop/DesktopAds.h"

#include <algorithm>
#include <cmath>

#include "Utils/Common.h"
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/ads/AdmobRewardBridge.h"
#include "Utils/desktop/DesktopHostLoop.h"
#include "Utils/desktop/DesktopSettings.h"
#include "app/Director.h"
#include "base/Log.h"

namespace {
constexpr float kNoticeSeconds = 4.f;
constexpr const char* kTestNetworkKey = "desktop-test";
}  // namespace

DesktopAds& DesktopAds::getInstance() {
    static DesktopAds ads;
    return ads;
}

// The loop unschedules itself when idle, so raising the revision alone would not get the new state
// drawn; attach() brings the frames back.
void DesktopAds::changed() {
    ++revision_;
    DesktopHostLoop::attach();
}

DesktopAds::Shown DesktopAds::getShown() const {
    std::optional<VideoSource> video;
    // Only the source is copied, not the elapsed time, so two snapshots taken during one video
    // compare equal while it counts down.
    if (rewardVideo_) video = rewardVideo_->source;
    return {banners_, panels_, nativeVideos_, shownInterstitial_, video, notice_};
}

void DesktopAds::reset() {
    const unsigned revision = revision_;
    *this = DesktopAds();
    // The assignment sets the counter back to 0, which a reader could take for a revision it has
    // already seen. Going on from the old value avoids that: 7 becomes 8.
    revision_ = revision + 1;
}

// --- Banners --------------------------------------------------------------------------------------

void DesktopAds::createBanner(const std::string& unit, BannerType type, BannerPosition position) {
    // Keeps at most one banner per unit: creating it again replaces type and position and moves it
    // to the end of the list.
    removeBanner(unit);
    banners_.push_back({unit, type, position});
    tk::log("desktop host: %s %s at the %s", DesktopSettings::current().testAds ? "test banner" : "house banner for",
            unit.c_str(), position == BannerPosition::Bottom ? "bottom" : "top");
    changed();
}

void DesktopAds::removeBanner(const std::string& unit) {
    const size_t before = banners_.size();
    std::erase_if(banners_, [&unit](const Banner& b) { return b.unit == unit; });
    // Removing a unit that has no banner neither raises the revision nor wakes the loop.
    if (banners_.size() != before) changed();
}

void DesktopAds::removeAllBanners() {
    banners_.clear();
    changed();
}

float DesktopAds::getBannerHeight() {
    return static_cast<float>(Common::getDensity()) * 50.f;
}

// --- Panels ---------------------------------------------------------------------------------------

void DesktopAds::createPanel(const std::string& id, const tk::Vec2& position, const tk::Size& size) {
    // Finds or creates the entry. Creating a known id again moves and resizes the panel but keeps
    // its shown flag, so a visible panel stays visible.
    Panel& panel = panels_[id];
    panel.id = id;
    panel.position = position;
    panel.size = size;
    changed();
}

void DesktopAds::showPanel(const std::string& id) {
    const auto it = panels_.find(id);
    if (it == panels_.end()) {
        tk::log("desktop host: panel ad %s was never created", id.c_str());
        return;
    }
    it->second.shown = true;
    changed();
}

void DesktopAds::hidePanel(const std::string& id) {
    if (const auto it = panels_.find(id); it != panels_.end()) it->second.shown = false;
    changed();
}

void DesktopAds::hideAllPanels() {
    for (auto& [id, panel] : panels_) panel.shown = false;
    changed();
}

void DesktopAds::setNativeVideoFrame(const std::string& appID, const tk::Vec2& position,
                                     const tk::Size& size) {
    // Frame and visibility are set independently and either call may come first, as both create a
    // missing entry. The shown flag is left alone here.
    NativeVideo& video = nativeVideos_[appID];
    video.appID = appID;
    video.position = position;
    video.size = size;
    changed();
}

void DesktopAds::showNativeVideo(const std::string& appID) {
    NativeVideo& video = nativeVideos_[appID];
    video.appID = appID;
    video.shown = true;
    changed();
}

void DesktopAds::hideNativeVideo(const std::string& appID) {
    if (const auto it = nativeVideos_.find(appID); it != nativeVideos_.end()) it->second.shown = false;
    changed();
}

// --- Interstitials --------------------------------------------------------------------------------

void DesktopAds::loadInterstitial(const std::string& unit) {
    // A set, so loading the same unit twice still gives one showing.
    loadedInterstitials_.insert(unit);
}

bool DesktopAds::isInterstitialReady(const std::string& unit) const {
    // Players of the desktop edition are never stopped by an interstitial.
    const DesktopSettings& settings = DesktopSettings::current();
    return settings.testAds && settings.interstitialReady && loadedInterstitials_.count(unit) > 0;
}

bool DesktopAds::showInterstitial(const std::string& unit) {
    // isInterstitialReady would refuse this case too; testing it first gives player mode its own
    // log line.
    if (!DesktopSettings::current().testAds) {
        tk::log("desktop host: no interstitial in player mode (%s)", unit.c_str());
        return false;
    }
    if (!isInterstitialReady(unit)) {
        tk::log("desktop host: test interstitial %s is not ready", unit.c_str());
        return false;
    }
    if (shownInterstitial_) {
        tk::log("desktop host: test interstitial %s is already showing", shownInterstitial_->c_str());
        return false;
    }
    // Showing uses up the load, so the unit is not ready again until closeInterstitial or
    // loadInterstitial puts it back.
    loadedInterstitials_.erase(unit);
    shownInterstitial_ = unit;
    tk::log("desktop host: test interstitial %s", unit.c_str());
    changed();
    return true;
}

void DesktopAds::closeInterstitial() {
    if (!shownInterstitial_) return;
    // The host loads the next one of the unit at once.
    loadedInterstitials_.insert(*shownInterstitial_);
    shownInterstitial_.reset();
    changed();
}

// --- Rewarded videos ------------------------------------------------------------------------------

bool DesktopAds::isAdmobVideoReady() const {
    // A playing video of either source makes both sources unready, because they share the single
    // rewardVideo_ slot.
    return DesktopSettings::current().admobRewardReady && admobVideoLoaded_ && !rewardVideo_;
}

bool DesktopAds::isAdfurikunVideoReady() const {
    return DesktopSettings::current().adfurikunRewardReady && !rewardVideo_;
}

bool DesktopAds::grantsRewardAtOnce() {
    return !DesktopSettings::current().testAds;
}

bool DesktopAds::playRewardVideo(VideoSource source, const std::string& appID) {
    if (rewardVideo_) {
        tk::log("desktop host: a test video is already playing");
        return false;
    }
    // The load is spent when the video starts, so AdMob needs another loadAdmobVideo before it is
    // ready again.
    if (source == VideoSource::Admob) admobVideoLoaded_ = false;
    // In player mode the video is over as soon as it starts: the reward comes in the same frame.
    const bool testAds = !grantsRewardAtOnce();
    // With length 0 the first update after the start finds elapsed >= length and finishes the
    // video as rewarded, whatever dt is.
    rewardVideo_ =
        RewardVideo{source, appID, testAds ? DesktopSettings::current().rewardVideoSeconds : 0.f, 0.f, false};
    if (testAds) {
        tk::log("desktop host: test rewarded video (%s) for %g s",
                source == VideoSource::Admob ? "AdMob" : "Adfurikun", rewardVideo_->length);
    } else {
        tk::log("desktop host: the rewarded video (%s) is granted at once (player mode)",
                source == VideoSource::Admob ? "AdMob" : "Adfurikun");
    }
    // Posted rather than called, so the start call-back never runs inside the caller's own
    // request. The loop runs posted tasks before update(), so the clock starts in that same frame.
    DesktopHostLoop::post([this] { startRewardVideo(); });
    changed();
    return true;
}

void DesktopAds::startRewardVideo() {
    // The video may have been closed before this task ran. If another was opened in the same
    // frame, two tasks are waiting: the first starts it and the second stops at the started flag.
    if (!rewardVideo_ || rewardVideo_->started) return;
    rewardVideo_->started = true;
    // A copy, so that the call-backs below do not depend on rewardVideo_ staying set while they
    // run.
    const RewardVideo video = *rewardVideo_;
    if (video.source == VideoSource::Admob) {
        AdmobRewardBridge::didStart();
    } else {
        AdfurikunPlugin::onRewardStartPlaying(video.appID, kTestNetworkKey);
    }
    // The game freezes for the video; this host's video card lives in the game's own frame loop,
    // so the loop keeps running (the music stays paused until the video closes).
    tk::Director* director = tk::Director::getInstance();
    director->resume();
    director->startAnimation();
}

float DesktopAds::getRewardVideoRemaining() const {
    // A frame can overshoot the end: length 15 and elapsed 15.02 give 0, not -0.02.
    return rewardVideo_ ? std::max(0.f, rewardVideo_->length - rewardVideo_->elapsed) : 0.f;
}

void DesktopAds::closeRewardVideo() {
    if (!rewardVideo_) return;
    // For a 15 s video, closing at 14.9 s gives no reward. A length of 0 counts as run to its end
    // even before the start.
    finishRewardVideo(rewardVideo_->elapsed >= rewardVideo_->length);
}

// Needs rewardVideo_ to be set; both callers check that first.
void DesktopAds::finishRewardVideo(bool rewarded) {
    const RewardVideo video = *rewardVideo_;
    // The slot is freed before the call-backs run, so one that asks for the next video is not
    // refused because of this one.
    rewardVideo_.reset();
    changed();
    tk::log("desktop host: test rewarded video closed %s", rewarded ? "at its end" : "early");
    if (!video.started) {
        // Closed before its start went out: the game was never frozen and hears nothing but the close.
        tk::log("desktop host: the video closed before it started");
    }
    if (video.source == VideoSource::Admob) {
        AdmobRewardBridge::didClose(rewarded);
    } else {
        // The finish goes out before the close, and an early close sends the close alone.
        if (rewarded) AdfurikunPlugin::onRewardFinishedPlaying(video.appID);
        AdfurikunPlugin::onRewardAdClose(video.appID);
    }
}

// --- Notices and the clocks -----------------------------------------------------------------------

void DesktopAds::showNotice(const std::string& text) {
    notice_ = text;
    // A new notice replaces the old one and gets the full time, however little the old one had
    // left.
    noticeTime_ = kNoticeSeconds;
    changed();
}

void DesktopAds::update(float dt) {
    // Time before the start call-back does not count towards the length.
    if (rewardVideo_ && rewardVideo_->started) {
        rewardVideo_->elapsed += dt;
        // rewardVideo_ is empty after this, or holds a new video opened by a call-back, so nothing
        // below may rely on the old one.
        if (rewardVideo_->elapsed >= rewardVideo_->length) finishRewardVideo(true);
    }
    if (!notice_.empty()) {
        noticeTime_ -= dt;
        if (noticeTime_ <= 0.f) {
            notice_.clear();
            changed();
        }
    }
}
