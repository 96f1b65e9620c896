/*
 * Passes analytics, remote strings and house alerts between the game and FireBaseHost. Requests go
 * out through the loading methods, and answers are handed to the matching got methods, which store
 * them in the State of the single instance. Most of the other methods are static and reach that
 * State through getInstance. Stored alerts are kept shuffled with the priority ones in front, and
 * both showing an alert and following its link use the front one.
 */
#include "FireBaseBridge.h"

#include <map>
#include <random>

#include "FireBaseHost.h"
#include "GameSettings.h"
#include "NativeBridge.h"
#include "PriorityShuffle.h"
#include "base/Log.h"

// Everything that must outlast a single call. Destroying the instance drops it all, including the
// alerts and received strings.
struct FireBaseBridge::State {
    int showCount = 0;
    bool cancelled = false;
    bool showWhenLoaded = false;
    std::vector<HouseAlert> alerts;
    tk::Size stripSize;
    int maxIcons = 0;
    std::map<std::string, std::string> stringValues;
    std::mt19937 random{std::random_device{}()};

    size_t pickIndex(size_t remaining) {
        // Both bounds are inclusive. remaining must be at least 1, or the subtraction wraps;
        // priorityShuffle keeps to this because it asks only while elements are left.
        return std::uniform_int_distribution<size_t>(0, remaining - 1)(random);
    }
};

namespace {
FireBaseBridge* instance = nullptr;

}  // namespace

FireBaseBridge* FireBaseBridge::getInstance() {
    // Created on first use without a lock, so first calls must not race.
    if (!instance) instance = new FireBaseBridge();
    return instance;
}

void FireBaseBridge::destroyInstance() {
    delete instance;
    instance = nullptr;
}

FireBaseBridge::FireBaseBridge() : state_(std::make_unique<State>()) {}

// Defaulted here rather than in the header, because unique_ptr needs the complete State to delete
// it.
FireBaseBridge::~FireBaseBridge() = default;

void FireBaseBridge::setUp() { FireBaseHost::setUpFirebase(GameSettings::StorageBucketAddress); }

void FireBaseBridge::analyticsWithName(const char* name) { FireBaseHost::analyticsWithName(name); }

void FireBaseBridge::analyticsWithParameters(const char* name, const std::vector<std::string>& keys,
                                             const std::vector<std::string>& values) {
    // The host gets one value per name: surplus values are dropped and missing ones become empty
    // strings. Three names with two values send an empty third value.
    std::vector<std::string> matched = values;
    if (matched.size() != keys.size()) {
        tk::log("analytics %s: %zu parameter names but %zu values", name ? name : "", keys.size(),
                values.size());
        matched.resize(keys.size());
    }
    FireBaseHost::analyticsWithParameters(name, keys, matched);
}

void FireBaseBridge::loadingStringValue(const char* key) { FireBaseHost::loadingStringValue(key); }

std::string FireBaseBridge::getStringValue(const char* key) {
    // A key with no value yet gives an empty string, and the lookup adds that empty entry to the
    // map. A null key is looked up as the empty key.
    return getInstance()->state_->stringValues[key ? key : ""];
}

void FireBaseBridge::loadingBoolKey(const char*) {}

bool FireBaseBridge::getBoolKey(const char*) { return false; }

void FireBaseBridge::gotStringValue(const std::string& key, const std::string& value) {
    tk::log("callback::string型を取得 %s %s", key.c_str(), value.c_str());
    getInstance()->state_->stringValues[key] = value;
    tk::log("string型を保存 %s", key.c_str());
}

void FireBaseBridge::loadingAlertHouseAd(bool showWhenLoaded) {
    // Set before the request, so an answer that arrives during the call already finds it.
    getInstance()->state_->showWhenLoaded = showWhenLoaded;
    FireBaseHost::loadingAlertHouseAd();
}

void FireBaseBridge::showHouseAlert() {
    State& s = *getInstance()->state_;
    if (s.alerts.empty() || s.cancelled) return;
    FireBaseHost::showHouseAlert(s.alerts.front().content);
}

// Nothing resets the flag, so house alerts stay suppressed until the instance is destroyed.
void FireBaseBridge::cancelShowAlertHouseAd() { getInstance()->state_->cancelled = true; }

int FireBaseBridge::getShowCount() { return getInstance()->state_->showCount; }

void FireBaseBridge::clickedHouseAlert() {
    State& s = *getInstance()->state_;
    if (s.alerts.empty()) {
        tk::log("house alert link chosen, but no house alert is stored");
        return;
    }
    // Relies on the front alert still being the one that showHouseAlert passed to the host.
    NativeBridge::openUrl(s.alerts.front().link.c_str());
}

// The reference is to the live list, which gotAlerts changes and destroyInstance frees; copy it to
// keep it.
const std::vector<HouseAlert>& FireBaseBridge::getHouseAlerts() { return getInstance()->state_->alerts; }

// Adds a delivery to the alerts already stored, then reshuffles the whole list. The three lists
// run in parallel, and links sets the expected length.
void FireBaseBridge::gotAlerts(const std::vector<std::string>& links, const std::vector<std::string>& contents,
                               const std::vector<bool>& priorities) {
    State& s = *getInstance()->state_;
    tk::log("アラートロード終了");
    const size_t expected = links.size();
    tk::log("アラート%zu個取得しました。", expected);
    size_t stored = 0;
    for (; stored < expected; ++stored) {
        if (stored >= contents.size() || stored >= priorities.size()) {
            tk::log("house alert delivery is shorter than announced: %zu of %zu", stored, expected);
            // On a short delivery the complete entries stay stored, but the shuffle and the
            // automatic show are skipped.
            return;
        }
        s.alerts.push_back({links[stored], contents[stored], priorities[stored]});
    }
    tk::log("Alert格納終了");
    // Taken before the call, because the list is moved from among the arguments, whose order of
    // evaluation is not fixed.
    const size_t count = s.alerts.size();
    s.alerts = priorityShuffle(
        std::move(s.alerts), count, [](const HouseAlert& a) { return a.priority; },
        [&s](size_t n) { return s.pickIndex(n); });
    if (s.showWhenLoaded) showHouseAlert();
}

void FireBaseBridge::clickHouseAlertUrl(bool followLink) {
    if (followLink) clickedHouseAlert();
}

void FireBaseBridge::loadingHouseIcons() { FireBaseHost::loadingIconHouseAd(); }

tk::Sprite* FireBaseBridge::getIconBanner(const tk::Size& size, int maxIcons) {
    State& s = *getInstance()->state_;
    s.stripSize = size;
    s.maxIcons = maxIcons;
    return nullptr;
}

void FireBaseBridge::addIconOnBanner() {}

void FireBaseBridge::deleteIconBanner() {}

const std::vector<HouseIcon>& FireBaseBridge::getHouseIcons() {
    // Allocated once and not freed, so the reference stays valid even during program exit.
    static const auto* none = new std::vector<HouseIcon>();
    return *none;
}

void FireBaseBridge::gotIcons(const std::vector<std::string>& links, const std::vector<std::string>&,
                              const std::vector<bool>&) {
    tk::log("アイコンロード終了");
    tk::log("house icons arrived (%zu) before the icon strip could show them", links.size());
}
