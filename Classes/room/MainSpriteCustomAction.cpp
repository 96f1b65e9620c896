// The custom actions of the room view: the named pieces of behaviour a touch record or a back asks
// for. This file dispatches the keys and holds the keypad, the picture flash, the "house" alerts
// and the back's entry actions; the widget steps and the staged scenes sit beside it.
#include <algorithm>

#include "Utils/Common.h"
#include "Utils/bridges/AlertBridge.h"
#include "Utils/bridges/NativeBridge.h"
#include "actions/Actions.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "data/PlistMapLookup.h"
#include "dialogs/HouseGames.h"
#include "room/CustomActionKey.h"
#include "room/MainSprite.h"
#include "scene/LayerColor.h"

using tk::PlistMap;
using tk::PlistValue;

// Turns an action key into the call that carries it out, by exact name or by prefix, and hands
// that call the chain's call-back. The chain goes on when the call-back runs: an empty key runs it
// at once, while a house key or an unknown key ends the effects here. The keypad keeps its typed
// characters in DataManager, so they build up over several taps, and it calls back when the code
// is solved. The picture flash, the store alert with its answer, and a back's entry sounds and
// ending are handled here as well.
void MainSprite::manageCustomAction(const std::string& key, const Callback& callback) {
    using Key = CustomActionKey;
    if (key.empty()) {
        if (callback) callback(nullptr);
    } else if (Key::hasPrefix(key, "input")) {
        inputAction(key, callback);
    } else if (Key::hasPrefix(key, "label")) {
        labelAction(key, callback);
    } else if (Key::hasPrefix(key, "switch")) {
        switchAction(key, callback);
    } else if (key == "drag") {
        dragAction(callback);
    } else if (Key::hasPrefix(key, "slider")) {
        sliderAction(key, callback);
    } else if (Key::hasPrefix(key, "rotate")) {
        rotateAction(key, callback);
    } else if (Key::hasPrefix(key, "order")) {
        orderAction(key, callback);
    } else if (key == "aircon") {
        airconScene(callback);
    } else if (key == "pc") {
        pcScene(callback);
    } else if (key == "pig_run") {
        pigRunScene(callback);
    } else if (key == "message") {
        messageScene(callback);
    } else if (key == "cloud") {
        cloudScene(callback);
    } else if (Key::hasPrefix(key, "house")) {
        houseAction(key);
    } else {
        tk::log("custom action \"%s\" is not known; the tap's effects end here", key.c_str());
    }
}

// Adds the key's last character to the passcode, flashes the picture listed for it and checks the
// code once the flash is over. The call-back runs for a solved code alone, so a tap in mid-code
// does not reach the data step.
void MainSprite::inputAction(const std::string& key, const Callback& callback) {
    DataManager* data = DataManager::sharedManager();
    const PlistMap input = data->getInputMap();
    const std::string typed(1, key.back());

    const std::string keySound = valueFor(input, "playSE").asString();
    if (!keySound.empty()) Common::playSE(keySound.c_str());
    const PlistValue& maxLength = valueFor(input, "maxLength");
    // Without maxLength the limit is 1000, and a negative value counts as 0. With maxLength 4 and
    // "1234" typed, a further 5 is dropped, yet the check below still runs.
    const size_t limit = maxLength.isNull() ? 1000 : static_cast<size_t>(std::max(0, maxLength.asInt()));
    if (data->getPasscode().size() < limit) data->appendPasscode(typed);
    tk::log("入力中 %s", data->getPasscode().c_str());

    const std::string flash = valueFor(input, "animateSupplements")[typed].asString();
    // The flash is timed by a layer in the parent, so its call-back can come after the view has
    // left the scene; this reference keeps the view valid until then.
    const tk::RefPtr<MainSprite> self(this);
    animateSupplement(flash, 0.1f, [self, input, callback](tk::Node*) {
        DataManager* data = DataManager::sharedManager();
        // Once this flag is set, the keypad still sounds and flashes, but no code is checked.
        if (data->getEnableFlagWithFlagID(valueFor(input, "disableFlagID").asInt())) return;
        const PlistValue& answer = valueFor(input, "answer");
        const std::string code = answer["answer"].asString();
        const bool ready = answer["needFlagIDs"].isNull() || allFlagsSet(answer["needFlagIDs"]);
        if (ready && data->getPasscode() == code) {
            // Queued rather than set: manageDataByTouch sets it at the end of the chain.
            self->pendingFlagIDs_.push_back(answer["enFlagID"].asInt());
            const std::string solvedSound = answer["playSE"].asString();
            if (!solvedSound.empty()) Common::playSE(solvedSound.c_str());
            tk::LayerColor* layer = self->createDisableLayer();
            self->addChild(layer);
            const tk::RefPtr<tk::LayerColor> held(layer);
            self->runAction(tk::Sequence::create(tk::DelayTime::create(0.5f),
                                                 tk::CallFunc::create([held, callback]() {
                                                     held->removeFromParent();
                                                     if (callback) callback(nullptr);
                                                 }),
                                                 nullptr));
            return;
        }
        // A wrong code of full length starts over: the rebuild clears the buffer.
        if (data->getPasscode().size() == code.size()) self->reloadSprite(false, ReplaceType::None);
    });
}

void MainSprite::animateSupplement(const std::string& frameName, float delay, const Callback& callback) {
    if (frameName.empty()) {
        if (callback) callback(nullptr);
        return;
    }
    tk::Node* parent = getParent();
    tk::Sprite* picture = tk::Sprite::createWithSpriteFrameName(frameName);
    // A missing parent or frame skips the flash but still calls back, so the steps after it are
    // not lost.
    if (!parent || !picture) {
        tk::log("flash \"%s\": %s; nothing is shown", frameName.c_str(),
                parent ? "no such sprite frame" : "the room view has no parent to block");
        if (callback) callback(nullptr);
        return;
    }
    tk::LayerColor* layer = createDisableLayer();
    parent->addChild(layer);
    picture->setPosition(getContentSize().width / 2.f, getContentSize().height / 2.f);
    addChild(picture);
    // The layer keeps the time, so it comes down even if the view goes away meanwhile.
    const tk::RefPtr<tk::LayerColor> held(layer);
    const tk::RefPtr<tk::Sprite> shown(picture);
    layer->runAction(tk::Sequence::create(tk::DelayTime::create(delay),
                                          tk::CallFunc::create([held, shown, callback]() {
                                              held->removeFromParent();
                                              shown->removeFromParent();
                                              if (callback) callback(nullptr);
                                          }),
                                          nullptr));
}

// Reads the game's number from position 6 of the key, so "house_2" gives 2, and uses it as the
// alert's tag, which alertDismissed turns back into a store page. No call-back is passed in, so
// the tap's chain ends with the alert.
void MainSprite::houseAction(const std::string& key) {
    const std::optional<int> index = CustomActionKey::numberAt(key, 6);
    if (!index || !HouseGames::storeURL(*index)) {
        tk::log("\"%s\" names none of the %d games to advertise; the tap's effects end here", key.c_str(),
                HouseGames::kCount);
        return;
    }
    const std::string title = Common::localize("*PR*", "*PR*");
    const std::string message = HouseGames::invitation(*index);
    native_plugin::AlertBridge::showAlert(this, *index, title.c_str(), message.c_str(), "Yes", "No", nullptr);
}

void MainSprite::alertDismissed(int tag, int buttonIndex) {
    // Button 0 opens the store page; with another index nothing happens.
    if (buttonIndex != 0) return;
    const char* url = HouseGames::storeURL(tag);
    if (!url) {
        tk::log("alert %d names no game to open", tag);
        return;
    }
    NativeBridge::openUrl(url);
}

void MainSprite::backCustomAction(bool withSound) {
    DataManager* data = DataManager::sharedManager();
    const PlistMap back = data->getBackData();
    if (withSound) {
        // playSEWithFlag takes the place of playSE even while its flag is off, so a back holding
        // both stays silent until the flag is set.
        const PlistValue& withFlag = valueFor(back, "playSEWithFlag");
        if (!withFlag.isNull()) {
            if (data->getEnableFlagWithFlagID(withFlag["flag"].asInt())) {
                Common::playSE(withFlag["name"].asString().c_str());
            }
        } else if (!valueFor(back, "playSE").isNull()) {
            Common::playSE(valueFor(back, "playSE").asString().c_str());
        }
    }
    // This does not depend on withSound: the ending needs flags 37 and 38 both set and no minigame
    // in progress.
    if (valueFor(back, "customActionKey").asString() == "clear" && !data->isPlayingMinigame() &&
        data->getEnableFlagWithFlagID(37) && data->getEnableFlagWithFlagID(38)) {
        runEnding();
    }
}
