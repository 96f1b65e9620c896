package com.tamarku.game;

public final class AdfurikunBridge {
    private AdfurikunBridge() {}

    public static void initializeReward(String appID) {
        Calls.record("AdfurikunBridge.initializeReward", appID);
    }

    public static boolean isRewardPrepared(String appID) {
        Calls.record("AdfurikunBridge.isRewardPrepared", appID);
        return Calls.answerBoolean("AdfurikunBridge.isRewardPrepared");
    }

    public static void playReward(String appID) {
        Calls.record("AdfurikunBridge.playReward", appID);
    }

    public static void initializeNative(String appID, int option1, int option2, int option3, int option4,
            int option5) {
        Calls.record("AdfurikunBridge.initializeNative", appID, option1, option2, option3, option4, option5);
    }

    public static void loadNative(String appID) {
        Calls.record("AdfurikunBridge.loadNative", appID);
    }

    public static void setNativeFrame(String appID, int x, int y, int width, int height) {
        Calls.record("AdfurikunBridge.setNativeFrame", appID, x, y, width, height);
    }

    public static void showNative(String appID) {
        Calls.record("AdfurikunBridge.showNative", appID);
    }

    public static void playNative(String appID) {
        Calls.record("AdfurikunBridge.playNative", appID);
    }

    public static void hideNative(String appID) {
        Calls.record("AdfurikunBridge.hideNative", appID);
    }

    public static native void onRewardPrepareSuccess(String appID);

    public static native void onRewardStartPlaying(String appID, String adNetworkKey);

    public static native void onRewardFinishedPlaying(String appID);

    public static native void onRewardFailedPlaying(String appID);

    public static native void onRewardAdClose(String appID);

    public static native void onNativeLoadFinished(String appID);

    public static native void onNativeLoadFailed(String appID);
}
