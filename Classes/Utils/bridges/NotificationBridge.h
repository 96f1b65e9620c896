#pragma once

// Local notifications scheduled by the host.
class NotificationBridge {
public:
    static void registerNotificationSetting();
    static void fireLocalNotification(int seconds, const char* message, int tag);
    static void cancelAllLocalNotification();
};
