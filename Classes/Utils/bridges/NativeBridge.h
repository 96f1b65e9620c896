#pragma once

#include <string>

// Where a share goes: the host's own share menu, or one app.
enum class ShareType : int { Menu = 0, Twitter = 1, Facebook = 2, Line = 3 };

// The host's general services: links, sharing, local notifications, the device class.
class NativeBridge {
public:
    static void openUrl(const char* url);

    // The host's own share menu, with the text alone or with an image file.
    static void openShareMenu(const char* text);
    static void openShareMenu(const char* text, const char* imagePath);
    // Menu goes to the host's share menu; the other types go to their app.
    static void openShareMenu(ShareType type, const char* text, const char* imagePath);

    // Kept for the game's older share buttons; the host offers nothing for them.
    static void openWithTwitter(const char* text, const char* imagePath);
    static void openWithFaceBook(const char* text, const char* imagePath);
    static void openWithLINE(const char* text);
    // Opens LINE with the text through the engine's open-URL ("line://msg/text/..."), no image.
    static void openWithLINEText(const char* text);

    static void fireLocalNotification(int seconds, const char* message);
    static void cancelAllLocalNotification();
    static void registerNotificationSetteing();
    static void registerRemoteNotificatonSetting();

    static void createPlusOneButton(float x, float y, float width, float height);
    static void removePlusOneButton();
    static void createLeaderBoard();

    // Returns exactly one of its arguments: tabletValue on a tablet, phoneValue otherwise.
    static const char* judgeID(const char* tabletValue, const char* phoneValue);

    // Percent-encodes every byte except ASCII letters, digits and "-_.~", with lowercase hex digits.
    static std::string url_encode(const std::string& text);

    // The package name of the app a share type goes to; null for the host's own menu or an unknown type.
    static const char* sharePackageName(ShareType type);
};
