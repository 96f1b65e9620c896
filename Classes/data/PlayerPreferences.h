#pragma once

#include <functional>
#include <string>

// What a desktop player sets on the title's information layer beside the three switches, kept in
// the same key-value store: the language, the music and effects levels, full screen, and the
// window's place. The host that can apply them (the desktop window) installs itself; without one
// (a phone, a headless run) the information layer offers only the switches.
class PlayerPreferences {
public:
    static constexpr int kMaxLevel = 10;

    struct Host {
        std::function<void(float music, float effects)> applyLevels;  // 0 to 1 each
        std::function<void(bool on)> applyFullScreen;
        std::function<bool()> isFullScreen;
    };
    static void setHost(Host host);
    static void removeHost();
    static bool hasHost();

    // "ja", "en", "zh" or "ko"; "" when the player never chose one.
    static std::string getLanguage();
    // Stores it and makes it the game's language at once.
    static void setLanguage(const std::string& code);

    // From 0 (silent) to kMaxLevel; kMaxLevel when never set.
    static int getMusicLevel();
    static int getEffectsLevel();
    static void setMusicLevel(int level);
    static void setEffectsLevel(int level);
    // Hands the stored levels to the host.
    static void applyLevels();

    static bool getFullScreen();
    // Stores it and has the host switch.
    static void setFullScreen(bool on);
    // Stores it only (the window switched itself, with F11).
    static void setFullScreenStored(bool on);

    struct WindowPlace {
        int x = 0, y = 0, width = 0, height = 0;
        bool known = false;
    };
    static WindowPlace getWindowPlace();
    static void setWindowPlace(const WindowPlace& place);
};
