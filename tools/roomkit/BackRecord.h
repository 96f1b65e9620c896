#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Location.h"
#include "TouchRecord.h"
#include "WidgetRecords.h"

namespace roomkit {

struct ArrowRecord {
    Location where;
    int warpID = 0;
    std::optional<int> animate;
    std::vector<FlagKeyValue> setTemporaryFlags;
    std::string playSE;
};

struct TemporarySupplement {
    Location where;
    std::string key;
    std::vector<int> values;
    std::optional<int> disableFlagID, needFlagID;
    std::string name;
    bool dynamic = false;
};

struct OtherSupplement {
    Location where;
    std::string key;
    int value = 0;
    std::string name;
};

struct ParticleRecord {
    Location where;
    std::string name;
    int disableFlagID = 0, needFlagID = 0;
};

// One view of the room ("back.plist") with its touch areas ("touch.plist").
struct BackRecord {
    Location where;
    int id = 0;
    std::map<int, std::vector<std::pair<Location, std::string>>> supplements, supplementsRemove;
    std::vector<std::string> coverNames;
    std::vector<TemporarySupplement> temporarySupplements;
    std::vector<OtherSupplement> otherSupplements;
    LabelGroup labels;
    SwitchGroup switches;
    DragPiece drag;
    SliderGroup sliders;
    std::vector<RotateEntry> rotates;
    OrderGroup orders;
    std::vector<ParticleRecord> particles;
    Keypad keypad;
    std::optional<int> mysteryID;
    std::optional<std::vector<int>> mysteryIDs;
    std::string playSE;
    std::optional<std::pair<int, std::string>> playSEWithFlag;
    std::string customActionKey;
    std::optional<ArrowRecord> arrows[3];  // left, center, right
    std::vector<TouchRecord> touches;

    // The mysteries this back shows: "mysteryID" when present, else "mysteryIDs".
    std::vector<int> shownMysteries() const;
};

// "arrow_left", "arrow_center", "arrow_right" and the script word of each.
const char* arrowKey(int index);
const char* arrowWord(int index);

}  // namespace roomkit
