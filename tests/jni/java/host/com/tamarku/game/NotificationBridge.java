package com.tamarku.game;

public final class NotificationBridge {
    private NotificationBridge() {}

    public static void showLocalNotification(String message, int seconds, int tag) {
        Calls.record("NotificationBridge.showLocalNotification", message, seconds, tag);
    }

    public static void cancelAllLocalNotification() {
        Calls.record("NotificationBridge.cancelAllLocalNotification");
    }
}
