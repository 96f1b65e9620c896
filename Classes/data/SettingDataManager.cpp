/*
 * Keeps three on/off switches in the UserDefault store. The first sharedManager call creates the
 * instance and repairs the stored switches before handing it out, so the getters then meet a
 * boolean or no value at all. The getters ask the store each time, and a switch never set reads as
 * false.
 */
#include "data/SettingDataManager.h"

#include "base/Log.h"
#include "data/SaveFile.h"
#include "platform/UserDefault.h"

namespace {

SettingDataManager* instance = nullptr;

constexpr const char* kStopBgmKey = "StopBGM";
constexpr const char* kStopSeKey = "StopSE";
constexpr const char* kShowTapImageKey = "ShowTapImage";

}  // namespace

SettingDataManager* SettingDataManager::sharedManager() {
    if (!instance) {
        instance = new SettingDataManager();
        instance->repairSwitches();
    }
    return instance;
}

// The switches stay in the store; the next sharedManager call builds a new instance and checks
// them again.
void SettingDataManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// A switch that holds anything but a boolean was not written by the game. The store file is kept
// aside as it was and the switch goes back to false, as if it had never been written.
void SettingDataManager::repairSwitches() {
    tk::UserDefault* store = tk::UserDefault::getInstance();
    bool keptCopy = false;
    for (const char* key : {kStopBgmKey, kStopSeKey, kShowTapImageKey}) {
        const tk::PlistValue& value = store->getValueForKey(key);
        // Null means the switch was never set, which needs no repair.
        if (value.isNull() || value.getType() == tk::PlistValue::Type::Bool) continue;
        // One copy, taken before the first switch is overwritten. With two bad switches, a second
        // copy could replace the first with a file that is already partly repaired.
        if (!keptCopy) {
            SaveFile(tk::UserDefault::kFileName).keepCopyAside();
            keptCopy = true;
        }
        // The type is logged before the switch is overwritten, as value may refer to the stored
        // entry itself.
        tk::log("%s: the switch \"%s\" holds a value of type %s, not a boolean; it reads as false",
                tk::UserDefault::kFileName, key, tk::plistTypeName(value.getType()));
        store->setBoolForKey(key, false);
    }
}

void SettingDataManager::setStopBgm(bool stop) {
    stopBgm_ = stop;
    tk::UserDefault::getInstance()->setBoolForKey(kStopBgmKey, stop);
}

bool SettingDataManager::getStopBgm() {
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
