// NativeBridge over JNI: the host class "NativeBridge".
#include "Utils/bridges/NativeBridge.h"
#include "Utils/jni/JavaStaticMethod.h"
#include "base/Log.h"

namespace {
constexpr const char* kClass = "NativeBridge";
}

void NativeBridge::openUrl(const char* url) {
    // Optional: a host without this method makes the call do nothing, and no handler runs.
    JavaStaticMethod method(kClass, "openUrl", "(Ljava/lang/String;)V", JavaMethodNeed::Optional);
    // Tested before the argument is built, so no Java string is made for a method that is not
    // there.
    if (!method) return;
    // The temporary returned by string() lives until the whole statement ends, so the raw
    // reference from get() stays valid during the Java call.
    method.callVoid(method.string(url).get());
}

void NativeBridge::openShareMenu(const char* text) {
    JavaStaticMethod method(kClass, "postTweet", "(Ljava/lang/String;)V", JavaMethodNeed::Optional);
    if (!method) return;
    method.callVoid(method.string(text).get());
}

// Shares the Java name "postTweet" with the text-only overload; the signature with two strings
// selects the other Java method. This one is required, so a host that has only the one-string form
// ends up in the missing-method handler.
void NativeBridge::openShareMenu(const char* text, const char* imagePath) {
    JavaStaticMethod method(kClass, "postTweet", "(Ljava/lang/String;Ljava/lang/String;)V",
                            JavaMethodNeed::Required);
    if (!method) return;
    method.callVoid(method.string(text).get(), method.string(imagePath).get());
}

void NativeBridge::openShareMenu(ShareType type, const char* text, const char* imagePath) {
    // Menu needs no package name and goes to the two-string "postTweet". The other types are
    // resolved to a package first, so an unknown type ends with a log line and never reaches the
    // required lookup.
    if (type == ShareType::Menu) {
        openShareMenu(text, imagePath);
        return;
    }
    const char* package = sharePackageName(type);
    if (!package) {
        tk::log("share type %d is unknown: nothing shared", static_cast<int>(type));
        return;
    }
    JavaStaticMethod method(kClass, "share", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                            JavaMethodNeed::Required);
    if (!method) return;
    // The three strings have the same Java type, so a swapped order would not be noticed by the
    // signature: package, text, image path.
    method.callVoid(method.string(package).get(), method.string(text).get(), method.string(imagePath).get());
}

void NativeBridge::fireLocalNotification(int seconds, const char* message) {
    tk::log("%d秒後に通知発行", seconds);
    JavaStaticMethod method(kClass, "showLocalNotification", "(Ljava/lang/String;II)V",
                            JavaMethodNeed::Optional);
    if (!method) return;
    // The last Java argument is fixed at 1, so every notification sent from here carries the same
    // value.
    method.callVoid(method.string(message).get(), static_cast<jint>(seconds), static_cast<jint>(1));
}

void NativeBridge::cancelAllLocalNotification() {
    tk::log("通知をキャンセル");
    JavaStaticMethod method(kClass, "cancelAllLocalNotification", "()V", JavaMethodNeed::Optional);
    // No test of the method is needed: there are no arguments to build, and callVoid returns by
    // itself when the lookup failed.
    method.callVoid();
}

void NativeBridge::createPlusOneButton(float x, float y, float width, float height) {
    tk::log("プラスワンボタンを生成します。{%f,%f,%f,%f}", x, y, width, height);
    JavaStaticMethod method(kClass, "createPlusOneButton", "(FFFF)V", JavaMethodNeed::Optional);
    method.callVoid(static_cast<jfloat>(x), static_cast<jfloat>(y), static_cast<jfloat>(width),
                    static_cast<jfloat>(height));
}

void NativeBridge::removePlusOneButton() {
    JavaStaticMethod method(kClass, "removePlusOneButton", "()V", JavaMethodNeed::Optional);
    method.callVoid();
}

void NativeBridge::createLeaderBoard() {
    constexpr jint score = 100;
    tk::log("送るスコア%d", score);
    JavaStaticMethod method(kClass, "createLeaderBoard", "(I)V", JavaMethodNeed::Required);
    method.callVoid(score);
}

const char* NativeBridge::judgeID(const char* tabletValue, const char* phoneValue) {
    JavaStaticMethod method(kClass, "isTablet", "()Z", JavaMethodNeed::Required);
    // False also comes back when Java throws, or when the method is missing and the handler
    // returned, so phoneValue is the fallback. The result is one of the two pointers passed in,
    // not a copy, and lives as long as the caller's string.
    return method.callBoolean() ? tabletValue : phoneValue;
}
