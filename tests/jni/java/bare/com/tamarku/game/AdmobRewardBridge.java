package com.tamarku.game;

/** A host that offers none of the methods the game calls. */
public final class AdmobRewardBridge {
    private AdmobRewardBridge() {}

    public static native void didStart();

    public static native void didClose(boolean rewarded);
}
