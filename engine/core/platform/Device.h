#pragma once

#include <functional>
#include <string>

namespace tk {

// Facts about the device the game runs on, and the services it offers. Backends and hosts install
// what they know; headless runs set the values directly.
class Device {
public:
    using OpenURLHook = std::function<bool(const std::string& url)>;

    // Dots per inch of the screen; 160 until set.
    static float getDPI();
    // Ignored (with a log line) unless positive and finite.
    static void setDPI(float dpi);

    // Two lower-case letters ("ja", "en", "zh", "ko", ...). Until set, taken from the environment
    // (LC_ALL, then LC_MESSAGES, then LANG); "en" when none names a language.
    static std::string getLanguageCode();
    // Takes the first two letters of a locale name ("ko", "zh_CN", "ja-JP"); "" returns to the
    // environment's language; anything else is ignored with a log line.
    static void setLanguageCode(const std::string& code);

    // Opens the URL through the installed hook; without a hook, logs and returns false.
    static bool openURL(const std::string& url);
    static void setOpenURLHook(OpenURLHook hook);

    // The language code named by a locale name, or "" when it names none ("C", "POSIX", "").
    static std::string languageFromLocale(const std::string& locale);
};

}  // namespace tk
