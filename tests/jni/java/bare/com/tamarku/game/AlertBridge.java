package com.tamarku.game;

/** A host that offers none of the methods the game calls. */
public final class AlertBridge {
    private AlertBridge() {}

    public static native void alertClosedCPP(int tag, int buttonIndex);
}
