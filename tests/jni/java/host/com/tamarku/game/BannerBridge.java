package com.tamarku.game;

public final class BannerBridge {
    private BannerBridge() {}

    public static void configure(String appID) {
        Calls.record("BannerBridge.configure", appID);
    }

    public static void createAdmobBanner(String unit, boolean atBottom, int value) {
        Calls.record("BannerBridge.createAdmobBanner", unit, atBottom, value);
    }

    public static void createAdxBanner(String unit, boolean atBottom, int value) {
        Calls.record("BannerBridge.createAdxBanner", unit, atBottom, value);
    }

    public static void removeBanner(String unit) {
        Calls.record("BannerBridge.removeBanner", unit);
    }

    public static void removeBanner() {
        Calls.record("BannerBridge.removeBanner");
    }

    public static float getBannerHeight() {
        Calls.record("BannerBridge.getBannerHeight");
        return Calls.answerFloat("BannerBridge.getBannerHeight");
    }

    public static void createNativeAd(String id, float x, float y, float width, float height) {
        Calls.record("BannerBridge.createNativeAd", id, x, y, width, height);
    }

    public static void showPanelAd(String id) {
        Calls.record("BannerBridge.showPanelAd", id);
    }

    public static void hidePanelAd(String id) {
        Calls.record("BannerBridge.hidePanelAd", id);
    }

    public static void hideAllPanelAd() {
        Calls.record("BannerBridge.hideAllPanelAd");
    }
}
