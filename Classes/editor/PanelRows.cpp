/*
 * Turns a record into the editor panel's rows and converts a row's value to editable text and
 * back. Each row carries a path, a label and a kind; the kind is picked from the value's type and
 * later decides how typed text is read and which results are refused. Dictionaries are opened one
 * level deep, and message entries get a text row per language instead.
 */
#include "editor/PanelRows.h"

#include "editor/PlistText.h"

#include <algorithm>

namespace PanelRows {

namespace {

constexpr size_t kValueChars = 60;

bool isMessage(const tk::PlistValue& value) {
    return value.getType() == tk::PlistValue::Type::Map && value.asMap().count("messages") > 0;
}

// An empty array counts as a list too, so "[]" stays a valid entry for such a row.
bool isIntegerList(const tk::PlistValue& value) {
    if (value.getType() != tk::PlistValue::Type::Array) return false;
    for (const tk::PlistValue& element : value.asArray()) {
        if (element.getType() != tk::PlistValue::Type::Integer) return false;
    }
    return true;
}

bool isBackKey(const std::string& key) {
    return key == "warpID" || key == "warp";
}

void addValue(std::vector<PanelRow>& rows, const std::string& path, const std::string& key,
              const tk::PlistValue& value) {
    using Type = tk::PlistValue::Type;
    PanelRow row{path, path + ": " + PlistText::oneLine(value, kValueChars), PanelRow::Kind::Other};
    // The order matters: a warp target is an integer and would also pass the number test, so the
    // Back case has to be tried first.
    if (value.getType() == Type::Bool) {
        row.kind = PanelRow::Kind::Bool;
    } else if (value.getType() == Type::Integer && isBackKey(key)) {
        row.kind = PanelRow::Kind::Back;
    } else if (value.isNumber()) {
        row.kind = PanelRow::Kind::Number;
    } else if (isIntegerList(value)) {
        row.kind = PanelRow::Kind::List;
    } else if (value.getType() == Type::String) {
        row.kind = PanelRow::Kind::Text;
    }
    rows.push_back(std::move(row));
}

}  // namespace

std::vector<PanelRow> forRecord(const tk::PlistMap& record, const std::vector<std::string>& placingKeys,
                                const std::string& prefix) {
    std::vector<PanelRow> rows;
    for (const auto& [name, value] : record) {
        // Keys the caller lists as placing keys get no row.
        if (std::find(placingKeys.begin(), placingKeys.end(), name) != placingKeys.end()) continue;
        const std::string key = prefix + name;
        if (isMessage(value)) {
            // The first message of the sequence in each language; the others by path.
            for (const Language& language : kLanguages) {
                const std::string path = key + "." + language.key + ".0.text";
                const tk::PlistValue& messages = value[language.key];
                const tk::PlistValue* text = nullptr;
                if (messages.getType() == tk::PlistValue::Type::Array && !messages.asArray().empty())
                    text = &messages.asArray()[0]["text"];
                // The row is added even when the language has no message yet; its label then ends
                // in "(none)".
                rows.push_back({path,
                                key + " [" + language.code +
                                    "]: " + (text ? PlistText::oneLine(*text, kValueChars) : "(none)"),
                                PanelRow::Kind::Text});
            }
            // Counts the "messages" array alone, whatever the other languages hold. With three
            // messages there, the text rows are followed by one reading "3 messages".
            const size_t count = value["messages"].asArray().size();
            if (count > 1)
                rows.push_back(
                    {key, key + ": " + std::to_string(count) + " messages", PanelRow::Kind::Other});
            continue;
        }
        if (value.getType() == tk::PlistValue::Type::Map) {
            // The inner name is passed on as the key, so a warpID inside a dictionary still
            // becomes a Back row. Anything nested deeper stays on one line.
            for (const auto& [inner, innerValue] : value.asMap())
                addValue(rows, key + "." + inner, inner, innerValue);
            continue;
        }
        addValue(rows, key, name, value);
    }
    // The panel names the entry once; its rows name their keys inside it.
    for (PanelRow& row : rows) {
        // Just the label is shortened; the path keeps the prefix, because it has to lead to the
        // value from outside the entry. With prefix "a.", the label "a.b: 3" becomes "b: 3" and
        // the path stays "a.b".
        if (!prefix.empty() && row.label.rfind(prefix, 0) == 0) row.label.erase(0, prefix.size());
    }
    return rows;
}

// Text is given raw, in the same form valueFromEntry takes it back. Other kinds are written out
// with a limit of 10000 instead of the label's 60, as this string is the one to be edited and
// parsed again.
std::string entryText(const tk::PlistValue& value, PanelRow::Kind kind) {
    if (kind == PanelRow::Kind::Text) return value.asString();
    return value.isNull() ? "" : PlistText::oneLine(value, 10000);
}

// Use `value` only when this returns true: the type checks run after the parse has been given it,
// so a refused entry may already have changed it.
bool valueFromEntry(const std::string& text, PanelRow::Kind kind, tk::PlistValue& value, std::string& why) {
    switch (kind) {
        // Taken as typed, without parsing: "12" stays a string here, while in a Number row it
        // becomes a number.
        case PanelRow::Kind::Text:
            value = tk::PlistValue(text);
            return true;
        case PanelRow::Kind::Number:
        case PanelRow::Kind::Back:
            if (!PlistText::parse(text, value, why)) return false;
            if (!value.isNumber()) {
                why = "a number, please";
                return false;
            }
            return true;
        case PanelRow::Kind::List:
            if (!PlistText::parse(text, value, why)) return false;
            if (!isIntegerList(value)) {
                why = "a list of flag numbers, such as [3, 12]";
                return false;
            }
            return true;
        // These leave the switch for the plain parse below, which accepts a value of whatever type
        // the text yields.
        case PanelRow::Kind::Bool:
        case PanelRow::Kind::Other:
            break;
    }
    return PlistText::parse(text, value, why);
}

}  // namespace PanelRows
