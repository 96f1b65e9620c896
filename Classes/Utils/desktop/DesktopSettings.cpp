/*
 * Fills the settings from a property list, key by key, over the defaults of the fields. current()
 * does this once and then hands out the same changeable object, while withTestAds() makes a
 * separate one without reading the file.
 */
#include "Utils/desktop/DesktopSettings.h"

#include <cmath>

#include "base/Log.h"
#include "platform/FileUtils.h"

namespace {

void takeBool(const tk::PlistMap& map, const char* key, bool& field) {
    const auto it = map.find(key);
    if (it == map.end()) return;
    // Checked strictly, so a number or a text is not taken for a truth value.
    if (it->second.getType() != tk::PlistValue::Type::Bool) {
        tk::log("%s: \"%s\" should be true or false; it stays %s", DesktopSettings::kFileName, key,
                field ? "true" : "false");
        return;
    }
    field = it->second.asBool();
}

void takeSeconds(const tk::PlistMap& map, const char* key, float& field) {
    const auto it = map.find(key);
    if (it == map.end()) return;
    const float seconds = it->second.asFloat();
    // The finite test is needed for NaN, which would pass both comparisons. Exactly 600 is still
    // accepted.
    if (!it->second.isNumber() || !std::isfinite(seconds) || seconds <= 0.f || seconds > 600.f) {
        tk::log("%s: \"%s\" should be a number of seconds above 0; it stays %g", DesktopSettings::kFileName,
                key, field);
        return;
    }
    field = seconds;
}

}  // namespace

DesktopSettings& DesktopSettings::current() {
    // The function runs at the first call only, so the search paths must be set up by then; later
    // changes to the file have no effect.
    static DesktopSettings settings = [] {
        DesktopSettings loaded;
        tk::FileUtils* files = tk::FileUtils::getInstance();
        if (files->isFileExist(kFileName)) loaded.apply(files->getValueMapFromFile(kFileName));
        return loaded;
    }();
    return settings;
}

DesktopSettings DesktopSettings::withTestAds() {
    DesktopSettings settings;
    settings.testAds = true;
    return settings;
}

// Can be applied over settings already changed: keys that are absent leave their fields alone.
void DesktopSettings::apply(const tk::PlistMap& map) {
    takeBool(map, "testAds", testAds);
    takeBool(map, "tablet", tablet);
    takeBool(map, "interstitialReady", interstitialReady);
    takeBool(map, "admobRewardReady", admobRewardReady);
    takeBool(map, "adfurikunRewardReady", adfurikunRewardReady);
    takeSeconds(map, "rewardVideoSeconds", rewardVideoSeconds);
}
