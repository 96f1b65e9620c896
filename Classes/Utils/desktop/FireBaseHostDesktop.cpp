// The desktop host's remote configuration and analytics.
#include "FireBaseHost.h"

#include "base/Log.h"

void FireBaseHost::setUpFirebase(const char*) {}

void FireBaseHost::loadingAlertHouseAd() {}

void FireBaseHost::loadingIconHouseAd() {}

void FireBaseHost::showHouseAlert(const std::string&) {}

void FireBaseHost::analyticsWithName(const char* name) { tk::log("desktop host: analytics %s", name ? name : ""); }

void FireBaseHost::analyticsWithParameters(const char* name, const std::vector<std::string>&,
                                           const std::vector<std::string>&) {
    tk::log("desktop host: analytics %s", name ? name : "");
}

void FireBaseHost::loadingStringValue(const char*) {}
