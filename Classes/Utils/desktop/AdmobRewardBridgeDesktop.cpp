// AdMob rewarded videos on the desktop: a labelled count-down card; readiness is a setting.
#include "Utils/ads/AdmobRewardBridge.h"
#include "Utils/desktop/DesktopAds.h"
#include "base/Log.h"

// Only marks a video as loaded; the load completes at once and no call-back follows.
void AdmobRewardBridge::loadingAdmobReward() {
    DesktopAds::getInstance().loadAdmobVideo();
}

bool AdmobRewardBridge::isReady() {
    const bool ready = DesktopAds::getInstance().isAdmobVideoReady();
    tk::log("動画広告の準備状況%d", ready);
    return ready;
}

void AdmobRewardBridge::show() {
    // playRewardVideo refuses only while another video runs, so the setting and the load are
    // checked here.
    if (!DesktopAds::getInstance().isAdmobVideoReady()) {
        tk::log("desktop host: no AdMob test video is ready");
        return;
    }
    DesktopAds::getInstance().playRewardVideo(DesktopAds::VideoSource::Admob, "");
}

// True when test ads are switched off.
bool AdmobRewardBridge::grantsAtOnce() {
    return DesktopAds::grantsRewardAtOnce();
}
