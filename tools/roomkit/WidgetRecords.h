/*
 * Holds the puzzle widgets of a room as plain data, with no code of its own: switches, labels,
 * sliders, order slots, a draggable piece and a keypad. A group record owns its entries by value
 * in a vector and keeps its answer beside them, so copying a group copies both. The defaults
 * describe a widget that is not there: `present` is false, lists are empty and plain flag numbers
 * are 0. Where a field is a std::optional, a missing value can be told from 0 or from an empty
 * list.
 */
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Location.h"

namespace roomkit {

// The "answer" map of a widget group.
struct WidgetAnswer {
    Location where;
    std::string answer;
    std::string playSE;
    int enFlagID = 0;
    // No list and an empty list are different states here, so test the optional before reading the
    // vector.
    std::optional<std::vector<int>> needFlagIDs;
    bool secure = false;
};

struct FlagIndex {
    int flag = 0;
    int index = 0;
};

struct SwitchOverlay {
    Location where;
    int flag = 0;
    std::string name;
    int removeFlagID = 0;
};

struct SwitchEntry {
    Location where;
    int index = 0;
    bool defaultEmpty = false;
    int count = 0;
    std::string temporaryFlagKey;
    std::optional<FlagIndex> secure;
    bool noReverse = false;
    bool memory = false;
    int needFlagID = 0;
    // A state without overlays may have no key, so look one up with find(); operator[] would add
    // an empty list.
    std::map<int, std::vector<SwitchOverlay>> supplements;  // by state
};

struct SwitchGroup {
    Location where;
    // Tells a group that exists without sprites from no group at all, which an empty `sprites`
    // cannot do.
    bool present = false;
    std::string name;
    std::vector<SwitchEntry> sprites;
    int removeFlagID = 0;
    int disableFlagID = 0;
    bool useOrder = false;
    std::optional<WidgetAnswer> answer;
};

struct FlagStrings {
    int flag = 0;
    std::vector<std::string> values;
};

struct FlagText {
    int flag = 0;
    std::string text;
};

struct LabelEntry {
    Location where;
    float fontSize = 0, x = 0, y = 0;
    std::string fontPath;  // empty: "fonts/DiruruVoded.ttf"
    std::optional<std::vector<std::string>> strings;
    std::optional<FlagStrings> stringsWithFlag;
    std::optional<FlagText> secure;
    bool memory = false;
    // Unlike the plain int in SwitchEntry, an unset value here differs from 0.
    std::optional<int> needFlagID;
    std::optional<int> removeFlagID;   // room view
    std::optional<int> disableFlagID;  // close-up
};

struct LabelGroup {
    Location where;
    bool present = false;
    std::vector<LabelEntry> labels;
    std::optional<WidgetAnswer> answer;
    std::string playSE;
    int disableFlagID = 0;
};

struct SliderEntry {
    Location where;
    std::string name;
    std::vector<std::pair<float, float>> positions;
    std::map<int, std::vector<std::string>> supplements;
};

struct SliderGroup {
    Location where;
    bool present = false;
    std::vector<SliderEntry> sprites;
    int removeFlagID = 0;
    std::optional<WidgetAnswer> answer;
};

struct RotateEntry {
    Location where;
    std::string name;
    int removeFlagID = 0;
    int needFlagID = 0;
};

struct SetItem {
    Location where;
    int needItemID = 0;
    int enFlagID = 0;
    int setIndex = 0;
};

struct OrderEntry {
    Location where;
    int defaultIndex = 0;
    std::optional<FlagIndex> withFlag;
    std::string temporaryFlagKey;
};

struct OrderGroup {
    Location where;
    bool present = false;
    std::string name;
    std::vector<OrderEntry> sprites;
    std::vector<SetItem> setItems;
    int removeFlagID = 0;
    int disableFlagID = 0;
    std::optional<WidgetAnswer> answer;
};

// The draggable piece; lengths are fractions of the piece picture's size.
struct DragPiece {
    Location where;
    bool present = false;
    std::string name;
    float posX = 0, posY = 0;
    float goalX = 0, goalY = 0, goalWidth = 0, goalHeight = 0;
    // By default the borders enclose one whole picture, 0 to 1 both ways; top is the larger
    // number, so heights count upwards.
    float borderLeft = 0, borderRight = 1, borderTop = 1, borderBottom = 0;
    int needFlagID = 0;
    std::string goalSupplement;
    std::optional<int> removeFlagID;
};

struct KeypadAnswer {
    Location where;
    std::string answer;
    int enFlagID = 0;
    std::optional<std::vector<int>> needFlagIDs;
};

struct Keypad {
    Location where;
    bool present = false;
    int disableFlagID = 0;
    int maxLength = 1000;
    std::map<std::string, std::string> animateSupplements;
    std::optional<KeypadAnswer> answer;
};

}  // namespace roomkit
