package com.tamarku.game;

public final class InterstitialBridge {
    private InterstitialBridge() {}

    public static void loadingInterstitial(String unit) {
        Calls.record("InterstitialBridge.loadingInterstitial", unit);
    }

    public static boolean isReady(String unit) {
        Calls.record("InterstitialBridge.isReady", unit);
        return Calls.answerBoolean("InterstitialBridge.isReady");
    }

    public static void showIS(String unit) {
        Calls.record("InterstitialBridge.showIS", unit);
    }
}
