// The desktop host has no local notifications: the calls only log.
#include "Utils/bridges/NotificationBridge.h"

#include "base/Log.h"

void NotificationBridge::registerNotificationSetting() {}

void NotificationBridge::fireLocalNotification(int seconds, const char* message, int tag) {
    tk::log("%d秒後に通知発行", seconds);
    tk::log("desktop host: notification %d in %d s: %s", tag, seconds, message ? message : "");
}

void NotificationBridge::cancelAllLocalNotification() {
    tk::log("通知をキャンセル");
}
