// Remote configuration and analytics on the desktop: values, house alerts and house icons from the
// optional "remoteConfig.plist", analytics as JSON lines in the writable folder.
#include "Utils/Common.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/bridges/FireBaseHost.h"
#include "Utils/desktop/DesktopAnalyticsLog.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "Utils/desktop/DesktopHostLoop.h"
#include "Utils/desktop/DesktopRemoteConfig.h"
#include "Utils/desktop/DesktopSettings.h"
#include "base/Log.h"

namespace {

// Loads the configuration on first use, so the posted requests below also work when setUpFirebase
// has not run before them.
DesktopRemoteConfig& config() {
    DesktopRemoteConfig& config = DesktopRemoteConfig::getInstance();
    if (!config.isLoaded()) config.load();
    return config;
}

}  // namespace

void FireBaseHost::setUpFirebase(const char* storageBucket) {
    tk::log("desktop host: remote configuration from %s instead of %s", DesktopRemoteConfig::kFileName,
            storageBucket ? storageBucket : "");
    // Calls load() without asking isLoaded(), unlike config(), so each set-up goes to the loader
    // again.
    DesktopRemoteConfig::getInstance().load();
}

void FireBaseHost::loadingAlertHouseAd() {
    DesktopHostLoop::post([] {
        // With no house alerts configured gotAlerts is not called at all, so nothing may wait for
        // an answer. The icons behave the same way.
        if (!config().hasHouseAlerts()) return;
        const DesktopRemoteConfig::Alerts& alerts = config().getHouseAlerts();
        FireBaseBridge::gotAlerts(alerts.links, alerts.contents, alerts.priorities);
    });
}

void FireBaseHost::loadingIconHouseAd() {
    DesktopHostLoop::post([] {
        if (!config().hasHouseIcons()) return;
        const DesktopRemoteConfig::Icons icons = config().readHouseIcons();
        FireBaseBridge::gotIcons(icons.links, icons.images, icons.priorities);
    });
}

void FireBaseHost::showHouseAlert(const std::string& content) {
    const std::string title = DesktopSettings::current().testAds
                                  ? "TEST · house ad"
                                  : Common::localize("Information", "お知らせ", "通知", "알림");
    // The position in the button list decides the answer: "Open" is index 0 and passes true,
    // "Close" is index 1 and passes false, as would another index. Reordering the labels means
    // changing the comparison too.
    DesktopDialogs::getInstance().open(title, content, {"Open", "Close"}, [](int buttonIndex) {
        FireBaseBridge::clickHouseAlertUrl(buttonIndex == 0);
    });
}

void FireBaseHost::analyticsWithName(const char* name) {
    DesktopAnalyticsLog::append(name ? name : "");
}

void FireBaseHost::analyticsWithParameters(const char* name, const std::vector<std::string>& keys,
                                           const std::vector<std::string>& values) {
    DesktopAnalyticsLog::append(name ? name : "", keys, values);
}

void FireBaseHost::loadingStringValue(const char* key) {
    // The key is copied into a std::string because the posted lambda may run after the caller's
    // buffer is gone. A null key becomes an empty name.
    const std::string name = key ? key : "";
    DesktopHostLoop::post([name] {
        // A key without a value gets no call-back rather than an empty one.
        if (config().hasStringValue(name))
            FireBaseBridge::gotStringValue(name, config().getStringValue(name));
    });
}
