/*
 * Clears the bridge's delegate slot when the delegate in it is destroyed.
 */
#include "Utils/ads/AdmobRewardBridgeDelegate.h"

#include "Utils/ads/AdmobRewardBridge.h"

AdmobRewardBridgeDelegate::~AdmobRewardBridgeDelegate() {
    AdmobRewardBridge::forgetDelegate(this);
}
