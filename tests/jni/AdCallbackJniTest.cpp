// The host's ad call-backs, delivered from Java code into the exported natives.
#include <memory>
#include <string>

#include "JniHelper.h"
#include "RecordingHostTest.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/ads/AdmobRewardBridge.h"
#include "Utils/jni/JavaLocalRef.h"

namespace {

// Writes each call-back down as text with its argument in it, so one comparison of the list checks
// the order, the number and the arguments of the calls.
struct AdmobRecorder : AdmobRewardBridgeDelegate {
    std::vector<std::string> events;
    void didStart() override { events.push_back("start"); }
    void didClose(bool rewarded) override { events.push_back(rewarded ? "close rewarded" : "close"); }
};

// The app ID goes into each line as it arrived from Java, which shows that the string survived the
// way through the native function.
struct RewardRecorder : AdfurikunRewardDelegate {
    std::vector<std::string> events;
    void prepareSuccess(const std::string& id) override { events.push_back("prepared " + id); }
    void startPlaying(const std::string& id, const std::string& key) override {
        events.push_back("start " + id + " " + key);
    }
    void finishedPlaying(const std::string& id) override { events.push_back("finished " + id); }
    void failedPlaying(const std::string& id) override { events.push_back("failed " + id); }
    void adClose(const std::string& id) override { events.push_back("close " + id); }
};

// Its "failed" line reads like the one of the reward recorder, so the two are kept in separate
// lists.
struct NativeRecorder : AdfurikunNativeDelegate {
    std::vector<std::string> events;
    void loadFinished(const std::string& id) override { events.push_back("loaded " + id); }
    void loadFailed(const std::string& id) override { events.push_back("failed " + id); }
};

// Calls a static Java method that takes one string and returns nothing. The local reference is
// held until the call is over and released when the function ends.
void deliverWithAppID(const char* method, const char* appID) {
    JNIEnv* env = testEnv();
    JavaLocalRef<jstring> id(env, tk::JniHelper::newString(env, appID));
    JavaHostCalls::callStatic("Deliver", method, "(Ljava/lang/String;)V", id.get());
}

}  // namespace

using AdCallbackJniTest = RecordingHostTest;

TEST_F(AdCallbackJniTest, AdmobStartAndCloseReachTheDelegateAndTheNextVideoIsLoaded) {
    AdmobRecorder delegate;
    AdmobRewardBridge::setDelegate(&delegate);
    JavaHostCalls::callStatic("Deliver", "admobStarted", "()V");
    JavaHostCalls::callStatic("Deliver", "admobClosed", "(Z)V", JNI_TRUE);
    JavaHostCalls::callStatic("Deliver", "admobClosed", "(Z)V", JNI_FALSE);
    EXPECT_EQ(delegate.events, (std::vector<std::string>{"start", "close rewarded", "close"}));
    const JavaCall load = {"AdmobRewardBridge.loadingAdmobReward", GameSettings::RewardedVideoUnitID};
    // Each of the two closes asks for the next video, with or without a reward, and the start asks
    // for none.
    EXPECT_EQ(JavaHostCalls::take(), (std::vector<JavaCall>{load, load}));
    AdmobRewardBridge::setDelegate(nullptr);
}

TEST_F(AdCallbackJniTest, ADestroyedAdmobDelegateIsForgotten) {
    auto delegate = std::make_unique<AdmobRecorder>();
    AdmobRewardBridge::setDelegate(delegate.get());
    // The delegate is destroyed without being unregistered; its own end must clear the bridge's
    // pointer, or the close below would call into freed memory.
    delegate.reset();
    EXPECT_EQ(AdmobRewardBridge::getDelegate(), nullptr);
    JavaHostCalls::callStatic("Deliver", "admobClosed", "(Z)V", JNI_TRUE);
    EXPECT_EQ(JavaHostCalls::take().size(), 1u) << "the next video is still loaded";
}

TEST_F(AdCallbackJniTest, AdfurikunCallBacksReachTheDelegateOfTheirAppID) {
    RewardRecorder reward;
    // A second delegate under another ID must stay without events, which proves that the ID picks
    // the receiver and that calls are not sent to all.
    RewardRecorder otherReward;
    NativeRecorder native;
    AdfurikunPlugin::setRewardDelegate("app-r", &reward);
    AdfurikunPlugin::setRewardDelegate("app-other", &otherReward);
    AdfurikunPlugin::setNativeDelegate("app-n", &native);

    deliverWithAppID("rewardPrepareSuccess", "app-r");
    {
        // This call-back takes two strings, which the helper cannot pass. The braces release both
        // references before the next deliveries.
        JNIEnv* env = testEnv();
        JavaLocalRef<jstring> id(env, tk::JniHelper::newString(env, "app-r"));
        JavaLocalRef<jstring> key(env, tk::JniHelper::newString(env, "network-7"));
        JavaHostCalls::callStatic("Deliver", "rewardStartPlaying", "(Ljava/lang/String;Ljava/lang/String;)V",
                                  id.get(), key.get());
    }
    deliverWithAppID("rewardFinishedPlaying", "app-r");
    deliverWithAppID("rewardFailedPlaying", "app-r");
    deliverWithAppID("rewardAdClose", "app-r");
    deliverWithAppID("nativeLoadFinished", "app-n");
    deliverWithAppID("nativeLoadFailed", "app-n");
    // Nobody is registered under this ID, so the call must be dropped without reaching one of the
    // recorders.
    deliverWithAppID("rewardAdClose", "app-unknown");

    // Events are passed on in the order they arrive; a failure after a finish is delivered like
    // the others.
    EXPECT_EQ(reward.events, (std::vector<std::string>{"prepared app-r", "start app-r network-7",
                                                       "finished app-r", "failed app-r", "close app-r"}));
    EXPECT_TRUE(otherReward.events.empty());
    EXPECT_EQ(native.events, (std::vector<std::string>{"loaded app-n", "failed app-n"}));
    // The delegates are locals while the plugin's registrations are static, so each ID is cleared
    // before the test returns.
    AdfurikunPlugin::setRewardDelegate("app-r", nullptr);
    AdfurikunPlugin::setRewardDelegate("app-other", nullptr);
    AdfurikunPlugin::setNativeDelegate("app-n", nullptr);
}

TEST_F(AdCallbackJniTest, DestroyedAdfurikunDelegatesAreForgotten) {
    auto reward = std::make_unique<RewardRecorder>();
    auto native = std::make_unique<NativeRecorder>();
    AdfurikunPlugin::setRewardDelegate("app-r", reward.get());
    AdfurikunPlugin::setNativeDelegate("app-n", native.get());
    // Neither delegate is unregistered by hand: destroying it has to empty its entry, for the
    // reward and the native kind alike.
    reward.reset();
    native.reset();
    EXPECT_EQ(AdfurikunPlugin::getRewardDelegate("app-r"), nullptr);
    EXPECT_EQ(AdfurikunPlugin::getNativeDelegate("app-n"), nullptr);
    // Late call-backs for both IDs find no delegate. There is nothing to compare here; the test
    // passes if the calls return without touching the destroyed objects.
    deliverWithAppID("rewardAdClose", "app-r");
    deliverWithAppID("nativeLoadFinished", "app-n");
}
