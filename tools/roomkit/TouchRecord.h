#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Location.h"
#include "MessageRecord.h"

namespace roomkit {

// A key of the temporary or other flags with the values a condition accepts.
struct FlagKeyValues {
    std::string key;
    std::vector<int> values;
};

struct FlagKeyValue {
    std::string key;
    int value = 0;
};

// An area as fractions of its view: left, bottom, width, height.
struct Area {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(float px, float py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
};

struct PriorityWarp {
    int flag = 0;
    int warp = 0;
    int replaceType = 1;
    std::string playSE;
};

struct FlagWithOther {
    int enFlagID = 0;
    std::vector<int> flagIDs;
    int getItemID = 0;
    std::string playSE;
};

struct RetainWithFlag {
    std::vector<int> flagIDs;
    std::vector<int> itemIDs;
};

struct WarpWithFlags {
    std::vector<int> flags;
    int warp = 0;
    std::string playSE;
};

// One tap area of a back ("touch.plist"), its conditions and its effects.
struct TouchRecord {
    Location where;
    int back = 0;
    size_t index = 0;
    Area area;

    // Conditions.
    std::optional<PriorityWarp> priorityWarp;
    int disableFlagID = 0;
    std::optional<std::vector<int>> disableFlagIDs, needFlagIDs, needItemIDs;
    std::optional<FlagKeyValues> needTemporaryFlag, needOtherFlag;
    std::optional<int> mysteryID;
    std::string disableSE, disableSupplement;
    std::optional<MessageRecord> showMessageDisable;
    bool touchThrough = false;

    // Effects, in the order they act.
    std::string playSE;
    std::string customActionKeys[3];  // "customActionKey", "customActionKey_1", "customActionKey_2"
    int animationID = 0;
    std::optional<MessageRecord> showMessage;
    int enFlagID = 0;
    std::optional<FlagWithOther> enFlagIDWithOtherFlag;
    std::optional<FlagKeyValue> setTemporaryFlag, setOtherFlag;
    std::optional<RetainWithFlag> retainItemWithFlag;
    bool retainItemAfterUse = false;
    std::optional<std::vector<int>> removeItemIDs;
    bool needReload = false;
    std::optional<int> getItemID;
    int warpID = 0;
    std::optional<WarpWithFlags> warpWithFlags;
    std::optional<int> replaceType;
    bool showInterstitial = false;

    // Whether some condition can refuse the tap (so "touchThrough" can let it pass).
    bool canBeRefused() const {
        return disableFlagID > 0 || disableFlagIDs || needFlagIDs || needItemIDs || needTemporaryFlag ||
               needOtherFlag || mysteryID.has_value();
    }
};

}  // namespace roomkit
