/*
 * Passes the host's AdMob video events to one registered delegate.
 */
#include "Utils/ads/AdmobRewardBridge.h"

namespace {
AdmobRewardBridgeDelegate* rewardDelegate = nullptr;
}

void AdmobRewardBridge::setDelegate(AdmobRewardBridgeDelegate* delegate) {
    rewardDelegate = delegate;
}

AdmobRewardBridgeDelegate* AdmobRewardBridge::getDelegate() {
    return rewardDelegate;
}

void AdmobRewardBridge::forgetDelegate(const AdmobRewardBridgeDelegate* delegate) {
    // Clears the slot only if this delegate still holds it; a newer one stays.
    if (rewardDelegate == delegate) rewardDelegate = nullptr;
}

void AdmobRewardBridge::didStart() {
    if (rewardDelegate) rewardDelegate->didStart();
}

void AdmobRewardBridge::didClose(bool rewarded) {
    // The delegate hears of the close before the next load starts, which happens even without a
    // delegate.
    if (rewardDelegate) rewardDelegate->didClose(rewarded);
    loadingAdmobReward();
}
