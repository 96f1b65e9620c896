#pragma once

#include <array>
#include <string>

#include "Utils/ads/AdfurikunNativeDelegate.h"
#include "Utils/ads/AdfurikunRewardDelegate.h"

// Our own thin layer over the host's Adfurikun video ads: exactly the calls the game makes, each
// keyed by the app ID of the ad placement. Delegates are registered per app ID (one each); the
// host's call-backs come in through the on* operations, on the game's thread.
class AdfurikunPlugin {
public:
    // --- Rewarded video ---------------------------------------------------------------------------
    static void initializeReward(const std::string& appID);
    static bool isRewardPrepared(const std::string& appID);
    static void playReward(const std::string& appID);
    // True where the host grants the reward as soon as the video is asked for, with nothing to watch.
    static bool grantsRewardAtOnce(const std::string& appID);
    static void setRewardDelegate(const std::string& appID, AdfurikunRewardDelegate* delegate);
    static AdfurikunRewardDelegate* getRewardDelegate(const std::string& appID);

    // --- Native video -----------------------------------------------------------------------------
    using NativeOptions = std::array<int, 5>;
    static void initializeNative(const std::string& appID, const NativeOptions& options);
    static void loadNative(const std::string& appID);
    // The video's frame in top-down screen coordinates (the frame's top-left corner), in points.
    static void setNativeFrame(const std::string& appID, int x, int y, int width, int height);
    static void showNative(const std::string& appID);
    static void playNative(const std::string& appID);
    static void hideNative(const std::string& appID);
    static void setNativeDelegate(const std::string& appID, AdfurikunNativeDelegate* delegate);
    static AdfurikunNativeDelegate* getNativeDelegate(const std::string& appID);

    // --- The host's call-backs --------------------------------------------------------------------
    static void onRewardPrepareSuccess(const std::string& appID);
    static void onRewardStartPlaying(const std::string& appID, const std::string& adNetworkKey);
    static void onRewardFinishedPlaying(const std::string& appID);
    static void onRewardFailedPlaying(const std::string& appID);
    static void onRewardAdClose(const std::string& appID);
    static void onNativeLoadFinished(const std::string& appID);
    static void onNativeLoadFailed(const std::string& appID);

private:
    friend class AdfurikunRewardDelegate;
    friend class AdfurikunNativeDelegate;
    static void forgetRewardDelegate(const AdfurikunRewardDelegate* delegate);
    static void forgetNativeDelegate(const AdfurikunNativeDelegate* delegate);
};
