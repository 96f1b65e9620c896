#pragma once

#include <string>
#include <vector>

// The host's half of FireBaseBridge: the calls into the host, one implementation per host.
class FireBaseHost {
public:
    static void setUpFirebase(const char* storageBucket);
    static void loadingAlertHouseAd();
    static void loadingIconHouseAd();
    static void showHouseAlert(const std::string& content);
    static void analyticsWithName(const char* name);
    // keys and values have the same length.
    static void analyticsWithParameters(const char* name, const std::vector<std::string>& keys,
                                        const std::vector<std::string>& values);
    static void loadingStringValue(const char* key);
};
