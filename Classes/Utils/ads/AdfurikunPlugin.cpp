// The host-independent half of the Adfurikun layer: the delegates and the call-backs that reach them.
#include "Utils/ads/AdfurikunPlugin.h"

#include <map>

#include "base/Log.h"

namespace {

// Plain pointers: delegates take themselves out when they are destroyed.
std::map<std::string, AdfurikunRewardDelegate*>& rewardDelegates() {
    // Built on the first call, so a delegate registered during static initialisation still finds a
    // constructed map.
    static std::map<std::string, AdfurikunRewardDelegate*> delegates;
    return delegates;
}

// Kept apart from the reward map, so one app ID can have a delegate of each kind.
std::map<std::string, AdfurikunNativeDelegate*>& nativeDelegates() {
    static std::map<std::string, AdfurikunNativeDelegate*> delegates;
    return delegates;
}

// Looks the ID up without inserting it, which operator[] would do; an unregistered ID gives null.
template <typename Delegate>
Delegate* find(const std::map<std::string, Delegate*>& delegates, const std::string& appID) {
    const auto it = delegates.find(appID);
    return it == delegates.end() ? nullptr : it->second;
}

template <typename Delegate>
void set(std::map<std::string, Delegate*>& delegates, const std::string& appID, Delegate* delegate) {
    // A null delegate removes the registration instead of storing null. A second delegate for the
    // same ID replaces the first, which is neither told nor deleted.
    if (delegate) {
        delegates[appID] = delegate;
    } else {
        delegates.erase(appID);
    }
}

template <typename Delegate>
void forget(std::map<std::string, Delegate*>& delegates, const Delegate* delegate) {
    // Goes through the whole map, since one delegate may be registered under several IDs. Only
    // addresses are compared: the delegate is already being destroyed when this runs, so it must
    // not be called.
    std::erase_if(delegates, [delegate](const auto& entry) { return entry.second == delegate; });
}

// Gives the reward call-backs their target. The event text serves only the log line written when
// no delegate is registered, and the null returned then makes the caller drop the event.
AdfurikunRewardDelegate* rewardDelegateOrLog(const std::string& appID, const char* event) {
    AdfurikunRewardDelegate* delegate = find(rewardDelegates(), appID);
    if (!delegate) tk::log("Adfurikun reward %s for %s: no delegate", event, appID.c_str());
    return delegate;
}

// Same lookup in the native map; null again means the event is logged and dropped.
AdfurikunNativeDelegate* nativeDelegateOrLog(const std::string& appID, const char* event) {
    AdfurikunNativeDelegate* delegate = find(nativeDelegates(), appID);
    if (!delegate) tk::log("Adfurikun native %s for %s: no delegate", event, appID.c_str());
    return delegate;
}

}  // namespace

void AdfurikunPlugin::setRewardDelegate(const std::string& appID, AdfurikunRewardDelegate* delegate) {
    set(rewardDelegates(), appID, delegate);
}

AdfurikunRewardDelegate* AdfurikunPlugin::getRewardDelegate(const std::string& appID) {
    return find(rewardDelegates(), appID);
}

void AdfurikunPlugin::setNativeDelegate(const std::string& appID, AdfurikunNativeDelegate* delegate) {
    set(nativeDelegates(), appID, delegate);
}

AdfurikunNativeDelegate* AdfurikunPlugin::getNativeDelegate(const std::string& appID) {
    return find(nativeDelegates(), appID);
}

// A delegate that was never registered matches no entry, so nothing changes.
void AdfurikunPlugin::forgetRewardDelegate(const AdfurikunRewardDelegate* delegate) {
    forget(rewardDelegates(), delegate);
}

void AdfurikunPlugin::forgetNativeDelegate(const AdfurikunNativeDelegate* delegate) {
    forget(nativeDelegates(), delegate);
}

// The delegate is looked up anew for each event, so one replaced or destroyed between two events
// gets no later ones for this ID.
void AdfurikunPlugin::onRewardPrepareSuccess(const std::string& appID) {
    if (auto* delegate = rewardDelegateOrLog(appID, "prepare success")) delegate->prepareSuccess(appID);
}

void AdfurikunPlugin::onRewardStartPlaying(const std::string& appID, const std::string& adNetworkKey) {
    if (auto* delegate = rewardDelegateOrLog(appID, "start playing")) {
        delegate->startPlaying(appID, adNetworkKey);
    }
}

void AdfurikunPlugin::onRewardFinishedPlaying(const std::string& appID) {
    if (auto* delegate = rewardDelegateOrLog(appID, "finished playing")) delegate->finishedPlaying(appID);
}

void AdfurikunPlugin::onRewardFailedPlaying(const std::string& appID) {
    if (auto* delegate = rewardDelegateOrLog(appID, "failed playing")) delegate->failedPlaying(appID);
}

void AdfurikunPlugin::onRewardAdClose(const std::string& appID) {
    if (auto* delegate = rewardDelegateOrLog(appID, "close")) delegate->adClose(appID);
}

// With AdfurikunNativeManager registered, this ends in its loadFinished override.
void AdfurikunPlugin::onNativeLoadFinished(const std::string& appID) {
    if (auto* delegate = nativeDelegateOrLog(appID, "load finished")) delegate->loadFinished(appID);
}

void AdfurikunPlugin::onNativeLoadFailed(const std::string& appID) {
    if (auto* delegate = nativeDelegateOrLog(appID, "load failed")) delegate->loadFailed(appID);
}
