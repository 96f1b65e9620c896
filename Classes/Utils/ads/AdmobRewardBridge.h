#pragma once

#include "Utils/ads/AdmobRewardBridgeDelegate.h"

// AdMob rewarded videos, loaded and shown by the host.
class AdmobRewardBridge {
public:
    static void setDelegate(AdmobRewardBridgeDelegate* delegate);
    static AdmobRewardBridgeDelegate* getDelegate();

    static void loadingAdmobReward();
    static bool isReady();
    static void show();
    // True where the host grants the reward as soon as a video is asked for, with nothing to watch.
    static bool grantsAtOnce();

    // The host's call-backs, on the game's thread. didClose loads the next video.
    static void didStart();
    static void didClose(bool rewarded);

private:
    friend class AdmobRewardBridgeDelegate;
    static void forgetDelegate(const AdmobRewardBridgeDelegate* delegate);
};
