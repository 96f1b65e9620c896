package com.tamarku.game;

/** Calls the game's natives from Java code, as the host does when its services answer. */
public final class Deliver {
    private Deliver() {}

    public static void alertClosed(int tag, int buttonIndex) {
        AlertBridge.alertClosedCPP(tag, buttonIndex);
    }

    public static void admobStarted() {
        AdmobRewardBridge.didStart();
    }

    public static void admobClosed(boolean rewarded) {
        AdmobRewardBridge.didClose(rewarded);
    }

    public static void alerts(String[] links, String[] contents, boolean[] priorities) {
        FireBaseBridge.gotAlerts(links, contents, priorities);
    }

    public static void houseAlertClicked(boolean followLink) {
        FireBaseBridge.clickHouseAlertUrl(followLink);
    }

    public static void icons(String[] links, byte[][] images, boolean[] priorities) {
        FireBaseBridge.gotIcons(links, images, priorities);
    }

    public static void stringValue(String key, String value) {
        FireBaseBridge.gotStringValue(key, value);
    }

    /** A value with a character beyond the 16-bit range, written here so that it does not pass our own encoder. */
    public static void emojiStringValue() {
        FireBaseBridge.gotStringValue("emoji", "\u7d75\u6587\u5b57\uD83D\uDE00");
    }

    public static void rewardPrepareSuccess(String appID) {
        AdfurikunBridge.onRewardPrepareSuccess(appID);
    }

    public static void rewardStartPlaying(String appID, String adNetworkKey) {
        AdfurikunBridge.onRewardStartPlaying(appID, adNetworkKey);
    }

    public static void rewardFinishedPlaying(String appID) {
        AdfurikunBridge.onRewardFinishedPlaying(appID);
    }

    public static void rewardFailedPlaying(String appID) {
        AdfurikunBridge.onRewardFailedPlaying(appID);
    }

    public static void rewardAdClose(String appID) {
        AdfurikunBridge.onRewardAdClose(appID);
    }

    public static void nativeLoadFinished(String appID) {
        AdfurikunBridge.onNativeLoadFinished(appID);
    }

    public static void nativeLoadFailed(String appID) {
        AdfurikunBridge.onNativeLoadFailed(appID);
    }
}
