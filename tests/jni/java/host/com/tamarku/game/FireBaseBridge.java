package com.tamarku.game;

public final class FireBaseBridge {
    private FireBaseBridge() {}

    public static void setUpFirebase(String storageBucket) {
        Calls.record("FireBaseBridge.setUpFirebase", storageBucket);
    }

    public static void loadingAlertHouseAd() {
        Calls.record("FireBaseBridge.loadingAlertHouseAd");
    }

    public static void loadingIconHouseAd() {
        Calls.record("FireBaseBridge.loadingIconHouseAd");
    }

    public static void showHouseAlert(String content) {
        Calls.record("FireBaseBridge.showHouseAlert", content);
    }

    public static void analyticsWithName(String name) {
        Calls.record("FireBaseBridge.analyticsWithName", name);
    }

    public static void analyticsWithParameters(String name, String[] keys, String[] values) {
        Calls.record("FireBaseBridge.analyticsWithParameters", name, keys, values);
    }

    public static void loadingStringValue(String key) {
        Calls.record("FireBaseBridge.loadingStringValue", key);
    }

    public static native void gotAlerts(String[] links, String[] contents, boolean[] priorities);

    public static native void clickHouseAlertUrl(boolean followLink);

    public static native void gotIcons(String[] links, byte[][] images, boolean[] priorities);

    public static native void gotStringValue(String key, String value);
}
