package com.tamarku.test;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/**
 * Loads the host classes in a class loader of their own, as an Android app's classes are, and has
 * one of them load the game library, so that the library and its natives belong to that loader.
 */
public final class HostLauncher {
    private static ClassLoader hostLoader;

    private HostLauncher() {}

    public static void start(String hostClassesDir, String libraryPath) throws Exception {
        URL[] path = {new File(hostClassesDir).toURI().toURL()};
        hostLoader = new URLClassLoader(path, HostLauncher.class.getClassLoader());
        Class<?> library = Class.forName("com.tamarku.game.GameLibrary", true, hostLoader);
        library.getMethod("load", String.class).invoke(null, new File(libraryPath).getAbsolutePath());
    }
}
