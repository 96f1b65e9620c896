#pragma once

#include <string>

#include "Utils/ads/AdfurikunRewardDelegate.h"
#include "Utils/ads/AdmobRewardBridgeDelegate.h"
#include "Utils/ads/RewardMovieManagerDelegate.h"

// Puts the two rewarded-video sources (AdMob first, then Adfurikun) behind one interface. One
// instance for the process; the operations are static so that both RewardMovieManager::play() and
// RewardMovieManager::sharedManager()->play() read as the game writes them.
class RewardMovieManager : public AdfurikunRewardDelegate, public AdmobRewardBridgeDelegate {
public:
    static RewardMovieManager* sharedManager();
    // Drops the instance (tests only; the game keeps it for the whole process).
    static void destroyInstance();

    static void loading();
    static bool isPrepared();
    static void play();
    // True when play() grants the reward at once, whichever source plays (the desktop's player
    // mode): there is no video to watch.
    static bool grantsAtOnce();
    static void setDelegate(RewardMovieManagerDelegate* delegate);
    static RewardMovieManagerDelegate* getDelegate();
    // True between an Adfurikun video's end and its close.
    static bool isRewarded();

    // Adfurikun call-backs.
    void prepareSuccess(const std::string& appID) override;
    void startPlaying(const std::string& appID, const std::string& adNetworkKey) override;
    void finishedPlaying(const std::string& appID) override;
    void failedPlaying(const std::string& appID) override;
    void adClose(const std::string& appID) override;

    // AdMob call-backs.
    void didStart() override;
    void didClose(bool rewarded) override;

    ~RewardMovieManager() override;

private:
    friend class RewardMovieManagerDelegate;
    RewardMovieManager();
    static void forgetDelegate(const RewardMovieManagerDelegate* delegate);

    RewardMovieManagerDelegate* delegate_ = nullptr;
    bool rewarded_ = false;
};
