package com.tamarku.game;

/** Loads the game library from a class of the host, as the app's activity does. */
public final class GameLibrary {
    private GameLibrary() {}

    public static void load(String path) {
        System.load(path);
    }
}
