/*
 * Chooses a rewarded-video source, freezes the game when a video starts and passes the result to
 * one delegate. Call loading() before play(), since it prepares both sources and registers the
 * manager with AdMob; the Adfurikun registration is made in play(). Adfurikun reports the end and
 * the close separately, so rewarded_ carries the result from one to the other, while AdMob hands
 * it over with the close.
 */
#include "Utils/ads/RewardMovieManager.h"

#include "Utils/Common.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/ads/AdmobRewardBridge.h"
#include "app/Director.h"
#include "audio/Audio.h"
#include "base/Log.h"

namespace {

RewardMovieManager* instance = nullptr;

// May run twice for one video, as when finishedPlaying is followed by adClose.
void resumeGame() {
    tk::Director* director = tk::Director::getInstance();
    director->resume();
    director->startAnimation();
}

void resumeMusic() {
    tk::Audio::getInstance()->resumeBackgroundMusic();
}

}  // namespace

RewardMovieManager* RewardMovieManager::sharedManager() {
    if (!instance) instance = new RewardMovieManager();
    return instance;
}

void RewardMovieManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

RewardMovieManager::RewardMovieManager() = default;

RewardMovieManager::~RewardMovieManager() = default;

void RewardMovieManager::loading() {
    AdfurikunPlugin::initializeReward(GameSettings::RewardVideoAppID);
    AdmobRewardBridge::loadingAdmobReward();
    AdmobRewardBridge::setDelegate(sharedManager());
}

bool RewardMovieManager::isPrepared() {
    const bool adfurikun = AdfurikunPlugin::isRewardPrepared(GameSettings::RewardVideoAppID);
    const bool admob = AdmobRewardBridge::isReady();
    tk::log("アドふりの準備%d,アドモブの準備%d", adfurikun, admob);
    return adfurikun || admob;
}

void RewardMovieManager::play() {
    // Without a ready AdMob video, Adfurikun is asked to play with no look at isPrepared(), so
    // that check is the caller's.
    if (AdmobRewardBridge::isReady()) {
        AdmobRewardBridge::show();
        return;
    }
    AdfurikunPlugin::setRewardDelegate(GameSettings::RewardVideoAppID, sharedManager());
    AdfurikunPlugin::playReward(GameSettings::RewardVideoAppID);
}

bool RewardMovieManager::grantsAtOnce() {
    // Both must agree, because the source is picked only when play() runs.
    return AdmobRewardBridge::grantsAtOnce() && AdfurikunPlugin::grantsRewardAtOnce(GameSettings::RewardVideoAppID);
}

void RewardMovieManager::setDelegate(RewardMovieManagerDelegate* delegate) {
    sharedManager()->delegate_ = delegate;
}

RewardMovieManagerDelegate* RewardMovieManager::getDelegate() {
    return sharedManager()->delegate_;
}

bool RewardMovieManager::isRewarded() {
    return sharedManager()->rewarded_;
}

void RewardMovieManager::forgetDelegate(const RewardMovieManagerDelegate* delegate) {
    // Tests instance directly: sharedManager() would create a manager just to forget a delegate.
    if (instance && instance->delegate_ == delegate) instance->delegate_ = nullptr;
}

void RewardMovieManager::prepareSuccess(const std::string& appID) {
    tk::log("prepareSuccess %s", appID.c_str());
}

void RewardMovieManager::startPlaying(const std::string& appID, const std::string& adNetworkKey) {
    tk::log("startPlaying %s %s", appID.c_str(), adNetworkKey.c_str());
    Common::allFreeze();
}

void RewardMovieManager::finishedPlaying(const std::string& appID) {
    tk::log("finishedPlaying %s", appID.c_str());
    rewarded_ = true;
    resumeGame();
}

void RewardMovieManager::failedPlaying(const std::string& appID) {
    tk::warn("failedPlaying %s", appID.c_str());
    // rewarded_ is left as it is: false unless finishedPlaying came first.
    resumeGame();
}

void RewardMovieManager::adClose(const std::string& appID) {
    tk::log("adClose %s", appID.c_str());
    // A video closed before it finished or failed would otherwise leave the game frozen.
    resumeGame();
    if (delegate_) {
        delegate_->didCloseRewardMovie(rewarded_);
    } else {
        tk::log("ぬるぬるだよぉ");
    }
    // Cleared only after the delegate is told, so isRewarded() still holds the result during that
    // call and the next video starts from false.
    rewarded_ = false;
    resumeMusic();
}

void RewardMovieManager::didStart() {
    Common::allFreeze();
}

void RewardMovieManager::didClose(bool rewarded) {
    tk::log("admobの動画広告を閉じました。%d", rewarded);
    resumeGame();
    resumeMusic();
    if (delegate_) {
        // The argument is passed on directly; rewarded_ is not set on the AdMob path, so
        // isRewarded() does not reflect this result.
        delegate_->didCloseRewardMovie(rewarded);
    } else {
        tk::log("リワードマネージャーにデリゲートがセットされていません。");
    }
    rewarded_ = false;
}
