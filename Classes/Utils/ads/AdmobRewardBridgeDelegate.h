#pragma once

// Told when an AdMob rewarded video starts and closes. A destroyed delegate is forgotten by the bridge.
class AdmobRewardBridgeDelegate {
public:
    AdmobRewardBridgeDelegate() = default;
    AdmobRewardBridgeDelegate(const AdmobRewardBridgeDelegate&) = default;
    AdmobRewardBridgeDelegate& operator=(const AdmobRewardBridgeDelegate&) = default;
    virtual ~AdmobRewardBridgeDelegate();

    virtual void didStart() {}
    virtual void didClose(bool rewarded) {}
};
