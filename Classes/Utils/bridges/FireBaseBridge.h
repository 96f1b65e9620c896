#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Utils/bridges/HouseAlert.h"
#include "Utils/bridges/HouseIcon.h"
#include "base/Types.h"

namespace tk {
class Sprite;
}

// Remote configuration, analytics and house ads from the host. One instance for the process; the
// operations are static so that both FireBaseBridge::analyticsWithName(...) and
// FireBaseBridge::getInstance()->analyticsWithName(...) read as the game writes them.
class FireBaseBridge {
public:
    static FireBaseBridge* getInstance();
    // Drops the instance and everything it received (tests only).
    static void destroyInstance();

    static void setUp();

    // --- Analytics --------------------------------------------------------------------------------
    static void analyticsWithName(const char* name);
    // values is matched to keys by index; a missing value is sent as an empty text.
    static void analyticsWithParameters(const char* name, const std::vector<std::string>& keys,
                                        const std::vector<std::string>& values);

    // --- Remote values ----------------------------------------------------------------------------
    static void loadingStringValue(const char* key);
    // The value received for the key, or "" (the key is then remembered with an empty value).
    static std::string getStringValue(const char* key);
    static void loadingBoolKey(const char* key);
    static bool getBoolKey(const char* key);

    // --- House alerts -----------------------------------------------------------------------------
    static void loadingAlertHouseAd(bool showWhenLoaded);
    static void showHouseAlert();
    static void cancelShowAlertHouseAd();
    static int getShowCount();
    // Opens the first house alert's link.
    static void clickedHouseAlert();
    static const std::vector<HouseAlert>& getHouseAlerts();

    // --- House icons ------------------------------------------------------------------------------
    static void loadingHouseIcons();
    // A new invisible strip of the given size holding at most maxIcons icons; the caller places it.
    static tk::Sprite* getIconBanner(const tk::Size& size, int maxIcons);
    static void addIconOnBanner();
    static void deleteIconBanner();
    static const std::vector<HouseIcon>& getHouseIcons();

    // --- The host's call-backs, on the game's thread ----------------------------------------------
    static void gotAlerts(const std::vector<std::string>& links, const std::vector<std::string>& contents,
                          const std::vector<bool>& priorities);
    static void clickHouseAlertUrl(bool followLink);
    // images: the bytes of each icon's image file.
    static void gotIcons(const std::vector<std::string>& links, const std::vector<std::string>& images,
                         const std::vector<bool>& priorities);
    static void gotStringValue(const std::string& key, const std::string& value);

    ~FireBaseBridge();

private:
    FireBaseBridge();
    struct State;
    std::unique_ptr<State> state_;
};
