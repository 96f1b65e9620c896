/*
 * Tests a touch record's conditions in a fixed order and returns the first that refuses, so a
 * record that fails several reports just one. A condition whose key is absent is skipped. The two
 * helpers differ on an empty list, which decides what an empty condition means.
 */
#include "room/TouchGate.h"

#include "data/DataManager.h"
#include "data/PlistMapLookup.h"

using tk::PlistValue;

namespace {

// True for an empty list: an empty "needFlagIDs" lets the tap through, while an empty
// "disableFlagIDs" refuses it.
bool allFlagsSet(const PlistValue& flagIDs) {
    DataManager* data = DataManager::sharedManager();
    for (const PlistValue& id : flagIDs.asArray()) {
        if (!data->getEnableFlagWithFlagID(id.asInt())) return false;
    }
    return true;
}

// False for an empty list, so an empty "needItemIDs" refuses whatever is selected.
bool containsNumber(const PlistValue& numbers, int number) {
    for (const PlistValue& value : numbers.asArray()) {
        if (value.asInt() == number) return true;
    }
    return false;
}

}  // namespace

TouchGate::Refusal TouchGate::check(const tk::PlistMap& record) {
    DataManager* data = DataManager::sharedManager();
    const int disableFlagID = valueFor(record, "disableFlagID").asInt();
    if (disableFlagID > 0 && data->getEnableFlagWithFlagID(disableFlagID)) return Refusal::DisableFlag;
    const PlistValue& disableFlagIDs = valueFor(record, "disableFlagIDs");
    // With flags 3 and 5 listed, 3 alone does not refuse; both must be set.
    if (!disableFlagIDs.isNull() && allFlagsSet(disableFlagIDs)) return Refusal::DisableFlags;
    const PlistValue& needFlagIDs = valueFor(record, "needFlagIDs");
    if (!needFlagIDs.isNull() && !allFlagsSet(needFlagIDs)) return Refusal::NeedFlags;
    const PlistValue& needItemIDs = valueFor(record, "needItemIDs");
    if (!needItemIDs.isNull() && !containsNumber(needItemIDs, data->getSelectedItemID()))
        return Refusal::NeedItem;
    const PlistValue& needTemporaryFlag = valueFor(record, "needTemporaryFlag");
    // The value stored under "key" must be among "values": with 1 and 2 listed, a stored 2 passes
    // and a 0 refuses.
    if (!needTemporaryFlag.isNull() &&
        !containsNumber(needTemporaryFlag["values"],
                        data->getTemporaryFlag(needTemporaryFlag["key"].asString()).asInt()))
        return Refusal::NeedTemporaryFlag;
    const PlistValue& needOtherFlag = valueFor(record, "needOtherFlag");
    if (!needOtherFlag.isNull() &&
        !containsNumber(needOtherFlag["values"], data->getOtherFlag(needOtherFlag["key"].asString()).asInt()))
        return Refusal::NeedOtherFlag;
    // Just the presence of the key counts, not its value.
    if (!valueFor(record, "mysteryID").isNull() && !data->isPlayingMinigame()) return Refusal::NotInMinigame;
    return Refusal::None;
}

// A single disabling flag gives feedback, whereas a complete set of them refuses silently.
bool TouchGate::givesFeedback(Refusal refusal) {
    return refusal != Refusal::None && refusal != Refusal::DisableFlags && refusal != Refusal::NotInMinigame;
}

const char* TouchGate::keyOf(Refusal refusal) {
    switch (refusal) {
        case Refusal::None:
            return "";
        case Refusal::DisableFlag:
            return "disableFlagID";
        case Refusal::DisableFlags:
            return "disableFlagIDs";
        case Refusal::NeedFlags:
            return "needFlagIDs";
        case Refusal::NeedItem:
            return "needItemIDs";
        case Refusal::NeedTemporaryFlag:
            return "needTemporaryFlag";
        case Refusal::NeedOtherFlag:
            return "needOtherFlag";
        case Refusal::NotInMinigame:
            return "mysteryID";
    }
    // Reached only by a value that is none of the enumerators.
    return "";
}
