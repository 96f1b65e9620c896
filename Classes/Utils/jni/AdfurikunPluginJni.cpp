// The Adfurikun layer over JNI: the host class "AdfurikunBridge", and its call-backs.
#include "JniHelper.h"
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/jni/JavaStaticMethod.h"

namespace {

// The exported functions at the end of the file carry this class name in their own names, so a
// rename must change both, along with the Java class.
constexpr const char* kClass = "AdfurikunBridge";

// Serves the calls that pass one app ID and expect no result. The descriptor is fixed here, so
// methodName must be a static Java method that takes one String and returns void.
void callWithAppID(const char* methodName, const std::string& appID) {
    JavaStaticMethod method(kClass, methodName, "(Ljava/lang/String;)V", JavaMethodNeed::Optional);
    // If the method was not found the request ends here, and the caller is not told.
    if (!method) return;
    // The temporary behind get() lives until the end of this statement, so the Java string lasts
    // for the whole call. Keeping only the raw result of get() for a later line would not keep the
    // string.
    method.callVoid(method.string(appID).get());
}

}  // namespace

void AdfurikunPlugin::initializeReward(const std::string& appID) {
    callWithAppID("initializeReward", appID);
}

bool AdfurikunPlugin::isRewardPrepared(const std::string& appID) {
    JavaStaticMethod method(kClass, "isRewardPrepared", "(Ljava/lang/String;)Z", JavaMethodNeed::Optional);
    // A missing method reads as "not prepared": && stops before a Java string is made or a call is
    // tried.
    return method && method.callBoolean(method.string(appID).get());
}

void AdfurikunPlugin::playReward(const std::string& appID) {
    callWithAppID("playReward", appID);
}

// A device always shows the video.
bool AdfurikunPlugin::grantsRewardAtOnce(const std::string&) {
    return false;
}

void AdfurikunPlugin::initializeNative(const std::string& appID, const NativeOptions& options) {
    JavaStaticMethod method(kClass, "initializeNative", "(Ljava/lang/String;IIIII)V",
                            JavaMethodNeed::Optional);
    if (!method) return;
    // The casts give each argument exactly the JNI type that its descriptor letter names.
    method.callVoid(method.string(appID).get(), static_cast<jint>(options[0]), static_cast<jint>(options[1]),
                    static_cast<jint>(options[2]), static_cast<jint>(options[3]),
                    static_cast<jint>(options[4]));
}

void AdfurikunPlugin::loadNative(const std::string& appID) {
    callWithAppID("loadNative", appID);
}

void AdfurikunPlugin::setNativeFrame(const std::string& appID, int x, int y, int width, int height) {
    JavaStaticMethod method(kClass, "setNativeFrame", "(Ljava/lang/String;IIII)V", JavaMethodNeed::Optional);
    if (!method) return;
    // The numbers go over as they come, in the order x, y, width, height; no scaling or change of
    // origin happens on this side.
    method.callVoid(method.string(appID).get(), static_cast<jint>(x), static_cast<jint>(y),
                    static_cast<jint>(width), static_cast<jint>(height));
}

void AdfurikunPlugin::showNative(const std::string& appID) {
    callWithAppID("showNative", appID);
}

void AdfurikunPlugin::playNative(const std::string& appID) {
    callWithAppID("playNative", appID);
}

void AdfurikunPlugin::hideNative(const std::string& appID) {
    callWithAppID("hideNative", appID);
}

extern "C" {

// The JVM finds this function by its exported name, which spells out package, class and method,
// and extern "C" keeps that name unmangled. It runs on the Java thread that made the call, and
// nothing here moves the work to another thread.
JNIEXPORT void JNICALL Java_com_tamarku_game_AdfurikunBridge_onRewardPrepareSuccess(JNIEnv* env, jclass,
                                                                                    jstring appID) {
    AdfurikunPlugin::onRewardPrepareSuccess(tk::JniHelper::toStdString(env, appID));
}

JNIEXPORT void JNICALL Java_com_tamarku_game_AdfurikunBridge_onRewardStartPlaying(JNIEnv* env, jclass,
                                                                                  jstring appID,
                                                                                  jstring adNetworkKey) {
    // Both Java strings become std::string before the plugin sees them, so it receives no JNI
    // references.
    AdfurikunPlugin::onRewardStartPlaying(tk::JniHelper::toStdString(env, appID),
                                          tk::JniHelper::toStdString(env, adNetworkKey));
}

JNIEXPORT void JNICALL Java_com_tamarku_game_AdfurikunBridge_onRewardFinishedPlaying(JNIEnv* env, jclass,
                                                                                     jstring appID) {
    AdfurikunPlugin::onRewardFinishedPlaying(tk::JniHelper::toStdString(env, appID));
}

JNIEXPORT void JNICALL Java_com_tamarku_game_AdfurikunBridge_onRewardFailedPlaying(JNIEnv* env, jclass,
                                                                                   jstring appID) {
    AdfurikunPlugin::onRewardFailedPlaying(tk::JniHelper::toStdString(env, appID));
}

// Closing is forwarded as an event of its own, apart from finishing or failing, and no order
// between them is checked here.
JNIEXPORT void JNICALL Java_com_tamarku_game_AdfurikunBridge_onRewardAdClose(JNIEnv* env, jclass,
                                                                             jstring appID) {
    AdfurikunPlugin::onRewardAdClose(tk::JniHelper::toStdString(env, appID));
}

JNIEXPORT void JNICALL Java_com_tamarku_game_AdfurikunBridge_onNativeLoadFinished(JNIEnv* env, jclass,
                                                                                  jstring appID) {
    AdfurikunPlugin::onNativeLoadFinished(tk::JniHelper::toStdString(env, appID));
}

JNIEXPORT void JNICALL Java_com_tamarku_game_AdfurikunBridge_onNativeLoadFailed(JNIEnv* env, jclass,
                                                                                jstring appID) {
    AdfurikunPlugin::onNativeLoadFailed(tk::JniHelper::toStdString(env, appID));
}

}  // extern "C"
