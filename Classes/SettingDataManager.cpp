/*
 * Stores the player's sound and tap-image switches in UserDefault under fixed keys. Setters write
 * straight through and getters read back from there, with false when nothing is stored, so sound
 * is on until it is switched off.
 */
#include "SettingDataManager.h"

#include "platform/UserDefault.h"

namespace {

SettingDataManager* instance = nullptr;

constexpr const char* kStopBgmKey = "StopBGM";
constexpr const char* kStopSeKey = "StopSE";
constexpr const char* kShowTapImageKey = "ShowTapImage";

}  // namespace

SettingDataManager* SettingDataManager::sharedManager() {
    // Creation takes no lock, so first calls must not race.
    if (!instance) instance = new SettingDataManager();
    return instance;
}

void SettingDataManager::destroyInstance() {
    delete instance;
    // Clearing the pointer lets sharedManager build a new instance; pointers handed out earlier
    // are dangling.
    instance = nullptr;
}

void SettingDataManager::setStopBgm(bool stop) {
    stopBgm_ = stop;
    tk::UserDefault::getInstance()->setBoolForKey(kStopBgmKey, stop);
}

bool SettingDataManager::getStopBgm() {
    // Reads the stored value rather than stopBgm_, so a choice from an earlier run counts before
    // any setter runs.
    return tk::UserDefault::getInstance()->getBoolForKey(kStopBgmKey, false);
}

void SettingDataManager::setStopSe(bool stop) {
    stopSe_ = stop;
    tk::UserDefault::getInstance()->setBoolForKey(kStopSeKey, stop);
}

bool SettingDataManager::getStopSe() {
    return tk::UserDefault::getInstance()->getBoolForKey(kStopSeKey, false);
}

void SettingDataManager::setShowTapImage(bool show) {
    tk::UserDefault::getInstance()->setBoolForKey(kShowTapImageKey, show);
}

bool SettingDataManager::getShowTapImage() {
    return tk::UserDefault::getInstance()->getBoolForKey(kShowTapImageKey, false);
}
