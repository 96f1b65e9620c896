// The custom actions of the room view: the named pieces of behaviour a touch record or a back asks
// for.
#include "DataManager.h"
#include "MainSprite.h"
#include "PlistMapLookup.h"
#include "Utils/Common.h"
#include "base/Log.h"

using tk::PlistMap;
using tk::PlistValue;

void MainSprite::manageCustomAction(const std::string& key, const Callback& callback) {
    if (key.empty()) {
        callback(nullptr);
        return;
    }
    // TODO: the keypad, widget steps, staged scenes and the "house" alerts. A key that names no
    // action ends the chain.
    tk::log("custom action \"%s\" is not known; the tap's effects end here", key.c_str());
}

void MainSprite::backCustomAction(bool withSound) {
    DataManager* data = DataManager::sharedManager();
    const PlistMap back = data->getBackData();
    if (withSound) {
        const PlistValue& withFlag = valueFor(back, "playSEWithFlag");
        if (!withFlag.isNull()) {
            if (data->getEnableFlagWithFlagID(withFlag["flag"].asInt())) {
                Common::playSE(withFlag["name"].asString().c_str());
            }
        } else if (!valueFor(back, "playSE").isNull()) {
            Common::playSE(valueFor(back, "playSE").asString().c_str());
        }
    }
    // TODO: the ending of a "clear" back.
}

void MainSprite::alertDismissed(int tag, int buttonIndex) {
    // TODO: the store links of the "house" alerts.
}
