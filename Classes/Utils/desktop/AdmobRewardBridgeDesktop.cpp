// The desktop host's AdMob rewarded videos.
#include "AdmobRewardBridge.h"

#include "base/Log.h"

void AdmobRewardBridge::loadingAdmobReward() {}

bool AdmobRewardBridge::isReady() {
    tk::log("動画広告の準備状況%d", 0);
    return false;
}

void AdmobRewardBridge::show() {}
