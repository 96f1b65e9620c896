/*
 * Keeps the player's choices in the UserDefault store and passes them on to whatever can apply
 * them. The setters write and flush the store first and only then call the device or the host, so
 * a choice is kept even when no host is installed. Languages, levels and the window's place are
 * checked when read, so a damaged store still gives usable values.
 */
#include "data/PlayerPreferences.h"

#include <algorithm>
#include <optional>

#include "platform/Device.h"
#include "platform/UserDefault.h"

namespace {

constexpr const char* kLanguageKey = "Language";
constexpr const char* kMusicKey = "MusicLevel";
constexpr const char* kEffectsKey = "EffectsLevel";
constexpr const char* kFullScreenKey = "FullScreen";
constexpr const char* kWindowKeys[4] = {"WindowX", "WindowY", "WindowWidth", "WindowHeight"};

std::optional<PlayerPreferences::Host>& host() {
    static std::optional<PlayerPreferences::Host> installed;
    return installed;
}

tk::UserDefault* store() {
    return tk::UserDefault::getInstance();
}

// A missing key reads as full level, and a stored number out of range is pulled in: 25 reads as
// 10, -3 as 0.
int level(const char* key) {
    return std::clamp(store()->getIntegerForKey(key, PlayerPreferences::kMaxLevel), 0, PlayerPreferences::kMaxLevel);
}

// The store must be written before applyLevels, which reads both levels back from it.
void setLevel(const char* key, int value) {
    store()->setIntegerForKey(key, std::clamp(value, 0, PlayerPreferences::kMaxLevel));
    store()->flush();
    PlayerPreferences::applyLevels();
}

bool isLanguage(const std::string& code) {
    return code == "ja" || code == "en" || code == "zh" || code == "ko";
}

}  // namespace

void PlayerPreferences::setHost(Host installed) {
    host() = std::move(installed);
}

void PlayerPreferences::removeHost() {
    host().reset();
}

bool PlayerPreferences::hasHost() {
    return host().has_value();
}

// A stored code outside the four known ones counts as no choice.
std::string PlayerPreferences::getLanguage() {
    const std::string code = store()->getStringForKey(kLanguageKey);
    return isLanguage(code) ? code : "";
}

// An unknown code is ignored, and the earlier choice stays.
void PlayerPreferences::setLanguage(const std::string& code) {
    if (!isLanguage(code)) return;
    store()->setStringForKey(kLanguageKey, code);
    store()->flush();
    tk::Device::setLanguageCode(code);
}

int PlayerPreferences::getMusicLevel() {
    return level(kMusicKey);
}

int PlayerPreferences::getEffectsLevel() {
    return level(kEffectsKey);
}

void PlayerPreferences::setMusicLevel(int value) {
    setLevel(kMusicKey, value);
}

void PlayerPreferences::setEffectsLevel(int value) {
    setLevel(kEffectsKey, value);
}

// The cast comes before the division, so level 7 gives 0.7; dividing the integers would give 0 for
// every level below 10. A host may leave the function empty, hence the second test.
void PlayerPreferences::applyLevels() {
    if (host() && host()->applyLevels)
        host()->applyLevels(static_cast<float>(getMusicLevel()) / kMaxLevel,
                            static_cast<float>(getEffectsLevel()) / kMaxLevel);
}

bool PlayerPreferences::getFullScreen() {
    return store()->getBoolForKey(kFullScreenKey, false);
}

void PlayerPreferences::setFullScreenStored(bool on) {
    store()->setBoolForKey(kFullScreenKey, on);
    store()->flush();
}

void PlayerPreferences::setFullScreen(bool on) {
    setFullScreenStored(on);
    if (host() && host()->applyFullScreen) host()->applyFullScreen(on);
}

PlayerPreferences::WindowPlace PlayerPreferences::getWindowPlace() {
    WindowPlace place;
    int* fields[4] = {&place.x, &place.y, &place.width, &place.height};
    for (int i = 0; i < 4; ++i) *fields[i] = store()->getIntegerForKey(kWindowKeys[i], 0);
    // Keys never written read as 0, so a place without a positive size was never stored. The
    // position plays no part, as 0 or a negative number can be a real one.
    place.known = place.width > 0 && place.height > 0;
    return place;
}

void PlayerPreferences::setWindowPlace(const WindowPlace& place) {
    const int values[4] = {place.x, place.y, place.width, place.height};
    for (int i = 0; i < 4; ++i) store()->setIntegerForKey(kWindowKeys[i], values[i]);
    store()->flush();
}
