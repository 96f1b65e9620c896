// The Adfurikun layer on the desktop: the rewarded video as a count-down card, the native video as
// a labelled placeholder; readiness is a setting.
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopHostLoop.h"
#include "Utils/desktop/DesktopSettings.h"
#include "base/Log.h"

void AdfurikunPlugin::initializeReward(const std::string& appID) {
    // With the setting off, no call-back is made at all.
    if (!DesktopSettings::current().adfurikunRewardReady) return;
    // The result goes through the host loop instead of a direct call; appID is captured by copy
    // because the lambda may outlive the caller's string.
    DesktopHostLoop::post([appID] { onRewardPrepareSuccess(appID); });
}

// The ID is ignored: one readiness answer serves every reward ID.
bool AdfurikunPlugin::isRewardPrepared(const std::string&) {
    return DesktopAds::getInstance().isAdfurikunVideoReady();
}

void AdfurikunPlugin::playReward(const std::string& appID) {
    // Checked again here, so a caller that skipped isRewardPrepared gets a log line and no video.
    if (!DesktopAds::getInstance().isAdfurikunVideoReady()) {
        tk::log("desktop host: no Adfurikun test video is ready");
        return;
    }
    DesktopAds::getInstance().playRewardVideo(DesktopAds::VideoSource::Adfurikun, appID);
}

bool AdfurikunPlugin::grantsRewardAtOnce(const std::string&) {
    return DesktopAds::grantsRewardAtOnce();
}

void AdfurikunPlugin::initializeNative(const std::string&, const NativeOptions&) {}

void AdfurikunPlugin::loadNative(const std::string& appID) {
    // Reports a finished load whatever the readiness setting says; in this class that setting
    // governs only the rewarded video.
    DesktopHostLoop::post([appID] { onNativeLoadFinished(appID); });
}

void AdfurikunPlugin::setNativeFrame(const std::string& appID, int x, int y, int width, int height) {
    // The frame is filed under the ad's ID, the same key that showNative and hideNative pass on.
    DesktopAds::getInstance().setNativeVideoFrame(
        appID, tk::Vec2(static_cast<float>(x), static_cast<float>(y)),
        tk::Size(static_cast<float>(width), static_cast<float>(height)));
}

void AdfurikunPlugin::showNative(const std::string& appID) {
    DesktopAds::getInstance().showNativeVideo(appID);
}

void AdfurikunPlugin::playNative(const std::string&) {}

void AdfurikunPlugin::hideNative(const std::string& appID) {
    DesktopAds::getInstance().hideNativeVideo(appID);
}
