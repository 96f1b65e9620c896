// The desktop host's interstitials.
#include "InterstitialBridge.h"

#include "base/Log.h"

void InterstitialBridge::loadingIS(const std::string& unit) {}

bool InterstitialBridge::isReady(const std::string& unit) {
    tk::log("インターステイシャルの準備状況%d", 0);
    return false;
}

void InterstitialBridge::showIS(const std::string& unit) {
    tk::log("desktop host: test interstitial %s", unit.c_str());
}
