package com.tamarku.game;

/** A host that offers none of the methods the game calls. */
public final class FireBaseBridge {
    private FireBaseBridge() {}

    public static native void gotAlerts(String[] links, String[] contents, boolean[] priorities);

    public static native void clickHouseAlertUrl(boolean followLink);

    public static native void gotIcons(String[] links, byte[][] images, boolean[] priorities);

    public static native void gotStringValue(String key, String value);
}
