package com.tamarku.game;

public final class AlertBridge {
    private AlertBridge() {}

    public static void showAlert(int tag, String title, String message, String button1, String button2,
            String button3) {
        Calls.record("AlertBridge.showAlert", tag, title, message, button1, button2, button3);
    }

    /** The player closed the alert with the button at this 0-based index. */
    public static native void alertClosedCPP(int tag, int buttonIndex);
}
