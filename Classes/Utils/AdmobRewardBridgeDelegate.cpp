/*
 * Makes AdmobRewardBridge forget this delegate when it is destroyed.
 */
#include "AdmobRewardBridgeDelegate.h"

#include "AdmobRewardBridge.h"

AdmobRewardBridgeDelegate::~AdmobRewardBridgeDelegate() {
    AdmobRewardBridge::forgetDelegate(this);
}
