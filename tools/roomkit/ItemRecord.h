#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Location.h"
#include "MessageRecord.h"
#include "TouchRecord.h"
#include "WidgetRecords.h"

namespace roomkit {

// The conditions and effects of a close-up tap.
struct PopupChange {
    Location where;
    std::optional<std::vector<int>> needItemIDs, needAngles, needRemoveFlagIDs;
    std::optional<int> enFlagID;
    std::vector<int> getItemIDs;
};

// One tap area of an item's close-up ("touches" of the item record).
struct PopupTouch {
    Location where;
    size_t index = 0;
    Area area;  // fractions of the close-up frame
    std::optional<PopupChange> change;
    bool changeAngle = false;
    bool touchThrough = false;
    int animationID = 0;
    std::optional<MessageRecord> showMessage;
    std::string customActionKey;
    bool removeAfterUse = false;
};

struct ItemRecord {
    Location where;
    int id = 0;
    std::string name;
    std::vector<std::pair<Location, std::string>> angleImages;
    std::vector<std::string> angleSes;
    std::vector<PopupTouch> touches;
    LabelGroup labels;
    std::optional<std::vector<int>> needRemoveFlagIDs;
    bool notRemoveByCombine = false;

    // Whether its close-up does anything but show the picture.
    bool hasCloseUpPlay() const { return !touches.empty(); }
};

}  // namespace roomkit
