#pragma once

#include <string>
#include <vector>

#include "plist/PlistValue.h"

// The lines of the editor's panel for the selected record, and how each is edited: a number or a
// flag list is typed, a true or false flips with a click, a warp target steps through the room's
// backs (or is typed), and each message shows one line per language whose text is typed.
struct PanelRow {
    enum class Kind { Number, Bool, List, Text, Back, Other };
    std::string path;   // the place in the record (KeyPath)
    std::string label;  // "disableFlagID: 16", "showMessage [en]: It won't budge."
    Kind kind = Kind::Other;

    bool editable() const { return kind != Kind::Other; }
};

namespace PanelRows {

// The message arrays of a message record, by language, as the content names them.
struct Language {
    const char* code;
    const char* key;
};
inline constexpr Language kLanguages[] = {
    {"ja", "messages"}, {"en", "messages_en"}, {"zh", "messages_ch"}, {"ko", "messages_ko"}};

// The rows of a record, in key order, without the keys that place it (its area: x, y, width,
// height); each row's path starts with `prefix`.
std::vector<PanelRow> forRecord(const tk::PlistMap& record,
                                const std::vector<std::string>& placingKeys = {"x", "y", "width", "height"},
                                const std::string& prefix = "");

// The text an entry starts from, and the value that typed text gives.
std::string entryText(const tk::PlistValue& value, PanelRow::Kind kind);
bool valueFromEntry(const std::string& text, PanelRow::Kind kind, tk::PlistValue& value, std::string& why);

}  // namespace PanelRows
