#pragma once

#include <string>

#include "Utils/bridges/NativeBridge.h"
#include "base/Types.h"

namespace tk {
class Sprite;
}

// What every screen uses: texts by device language, fonts that can show them, music and effects
// that obey the settings, screen density and banner height, colour codes, formatting and sharing.
class Common {
public:
    // --- Language and text -------------------------------------------------------------------
    static std::string localize(const std::string& english, const std::string& japanese);
    static std::string localize(const std::string& english, const std::string& japanese,
                                const std::string& chinese);
    static std::string localize(const std::string& english, const std::string& japanese,
                                const std::string& chinese, const std::string& korean);
    // The key with the suffix of the device language's variant in the content.
    static std::string getLocalizeKey(const std::string& key);
    static std::string localizeURL(const std::string& url);
    static std::string getUsableFontPath(const std::string& fontPath);
    static float getTextHeight(float width, const std::string& fontName, float fontSize,
                               const std::string& text);
    static float getTextHeightWithFontPath(float width, const std::string& fontFile, float fontSize,
                                           const std::string& text);

    // --- Sound -------------------------------------------------------------------------------
    static void playBGM(const char* file);
    static void playBGM(const char* file, bool loop);
    static void playBGM(const char* file, bool loop, float volume);
    static void stopBgm();
    static void playSE(const char* file);
    static void playSE(const char* file, float pitch, float gain);
    static bool isBgmPlaying();
    static void allFreeze();

    // --- Screen and layout -------------------------------------------------------------------
    static int getDensity();
    static float returnBannerSizeWithFit();
    static bool isIPad();
    static bool isAndroid();
    static tk::Sprite* createSprite(const char* file, const tk::Size& size);

    // --- Values and formatting ---------------------------------------------------------------
    // Six hexadecimal digits, red, green, blue. A code that is not exactly six hexadecimal digits
    // is logged and gives black.
    static tk::Color3B getColorFromHex(const std::string& hex);
    // The two characters from the start index read as a hexadecimal number; 0 (logged) when they
    // are not two hexadecimal digits.
    static int getNumberFromHex(const std::string& text, int start);
    static std::string transformStringWithUnit(int number);
    static std::string createRandomID();

    // --- Sharing -----------------------------------------------------------------------------
    // Captures the screen into "screenshot.png" after this frame is drawn, then hands the text and
    // the picture to the host's share function; a failed capture shares nothing.
    static void shareWithImage(const std::string& text, ShareType type);
};
