package com.tamarku.game;

public final class AdmobRewardBridge {
    private AdmobRewardBridge() {}

    public static void loadingAdmobReward(String unit) {
        Calls.record("AdmobRewardBridge.loadingAdmobReward", unit);
    }

    public static boolean isReady() {
        Calls.record("AdmobRewardBridge.isReady");
        return Calls.answerBoolean("AdmobRewardBridge.isReady");
    }

    public static void show() {
        Calls.record("AdmobRewardBridge.show");
    }

    public static native void didStart();

    public static native void didClose(boolean rewarded);
}
