// AdMob rewarded videos over JNI: the host class "AdmobRewardBridge", and its call-backs.
#include "Utils/GameSettings.h"
#include "Utils/ads/AdmobRewardBridge.h"
#include "Utils/jni/JavaStaticMethod.h"
#include "base/Log.h"

namespace {
// Also part of the names of didStart and didClose below, so they change together.
constexpr const char* kClass = "AdmobRewardBridge";
}

void AdmobRewardBridge::loadingAdmobReward() {
    JavaStaticMethod method(kClass, "loadingAdmobReward", "(Ljava/lang/String;)V", JavaMethodNeed::Optional);
    if (!method) return;
    // The ad unit comes from GameSettings, so the caller has no say in which one is loaded.
    method.callVoid(method.string(GameSettings::RewardedVideoUnitID).get());
}

bool AdmobRewardBridge::isReady() {
    JavaStaticMethod method(kClass, "isReady", "()Z", JavaMethodNeed::Optional);
    // There is no argument to build, so the method is not tested first; a missing one is left to
    // callBoolean to deal with.
    const bool ready = method.callBoolean();
    tk::log("動画広告の準備状況%d", ready);
    return ready;
}

void AdmobRewardBridge::show() {
    JavaStaticMethod method(kClass, "show", "()V", JavaMethodNeed::Optional);
    method.callVoid();
}

// A device always shows the video.
bool AdmobRewardBridge::grantsAtOnce() {
    return false;
}

extern "C" JNIEXPORT void JNICALL Java_com_tamarku_game_AdmobRewardBridge_didStart(JNIEnv*, jclass) {
    AdmobRewardBridge::didStart();
}

extern "C" JNIEXPORT void JNICALL Java_com_tamarku_game_AdmobRewardBridge_didClose(JNIEnv*, jclass,
                                                                                   jboolean rewarded) {
    // Only JNI_TRUE counts as rewarded; the comparison turns the Java flag into a C++ bool.
    AdmobRewardBridge::didClose(rewarded == JNI_TRUE);
}
