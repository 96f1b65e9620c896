#pragma once

#include <string>

// The Adfurikun layer's rewarded-video call-backs, in the order the host sends them. A destroyed
// delegate is forgotten by the layer.
class AdfurikunRewardDelegate {
public:
    AdfurikunRewardDelegate() = default;
    AdfurikunRewardDelegate(const AdfurikunRewardDelegate&) = default;
    AdfurikunRewardDelegate& operator=(const AdfurikunRewardDelegate&) = default;
    virtual ~AdfurikunRewardDelegate();

    virtual void prepareSuccess(const std::string& appID) {}
    virtual void startPlaying(const std::string& appID, const std::string& adNetworkKey) {}
    virtual void finishedPlaying(const std::string& appID) {}
    virtual void failedPlaying(const std::string& appID) {}
    virtual void adClose(const std::string& appID) {}
};
