package com.tamarku.game;

/** A host that offers none of the methods the game calls. */
public final class BannerBridge {
    private BannerBridge() {}
}
