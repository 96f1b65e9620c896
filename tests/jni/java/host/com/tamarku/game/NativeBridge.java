package com.tamarku.game;

public final class NativeBridge {
    private NativeBridge() {}

    public static void openUrl(String url) {
        Calls.record("NativeBridge.openUrl", url);
    }

    public static void postTweet(String text) {
        Calls.record("NativeBridge.postTweet", text);
    }

    public static void postTweet(String text, String imagePath) {
        Calls.record("NativeBridge.postTweet", text, imagePath);
    }

    public static void share(String packageName, String text, String imagePath) {
        Calls.record("NativeBridge.share", packageName, text, imagePath);
    }

    public static void showLocalNotification(String message, int seconds, int tag) {
        Calls.record("NativeBridge.showLocalNotification", message, seconds, tag);
    }

    public static void cancelAllLocalNotification() {
        Calls.record("NativeBridge.cancelAllLocalNotification");
    }

    public static void createPlusOneButton(float x, float y, float width, float height) {
        Calls.record("NativeBridge.createPlusOneButton", x, y, width, height);
    }

    public static void removePlusOneButton() {
        Calls.record("NativeBridge.removePlusOneButton");
    }

    public static void createLeaderBoard(int score) {
        Calls.record("NativeBridge.createLeaderBoard", score);
    }

    public static boolean isTablet() {
        Calls.record("NativeBridge.isTablet");
        return Calls.answerBoolean("NativeBridge.isTablet");
    }
}
