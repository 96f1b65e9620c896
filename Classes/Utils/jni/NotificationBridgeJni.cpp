// NotificationBridge over JNI: the host class "NotificationBridge".
#include "Utils/bridges/NotificationBridge.h"
#include "Utils/jni/JavaStaticMethod.h"
#include "base/Log.h"

namespace {
constexpr const char* kClass = "NotificationBridge";
}

// Does nothing over JNI; callers need no platform check around it.
void NotificationBridge::registerNotificationSetting() {}

void NotificationBridge::fireLocalNotification(int seconds, const char* message, int tag) {
    tk::log("%d秒後に通知発行", seconds);
    JavaStaticMethod method(kClass, "showLocalNotification", "(Ljava/lang/String;II)V",
                            JavaMethodNeed::Optional);
    if (!method) return;
    // The order follows the signature: message, seconds, tag. Seconds and tag are both Java ints,
    // so swapping them would still compile and run. The message's reference lasts until the
    // statement ends.
    method.callVoid(method.string(message).get(), static_cast<jint>(seconds), static_cast<jint>(tag));
}

void NotificationBridge::cancelAllLocalNotification() {
    tk::log("通知をキャンセル");
    JavaStaticMethod method(kClass, "cancelAllLocalNotification", "()V", JavaMethodNeed::Optional);
    method.callVoid();
}
