/*
 * Fills the same set of fields from the running game's data or from property-list files on disk,
 * so that the two can be compared, and converts them to a line of text and back. Both sources turn
 * flag keys into numbers through PlistValue and drop flags that are false. Reading a folder
 * continues past a bad file or entry and reports the first problem met. The text form escapes
 * nothing, so a line reads back only if the other flags hold no spaces or commas and their values
 * no colons.
 */
#include "ProgressSnapshot.h"

#include <fstream>
#include <sstream>

#include "data/DataManager.h"
#include "plist/PlistReader.h"

using tk::PlistValue;

namespace {

// An unopened file and an empty one both give no bytes; `present` is what tells them apart.
std::string readWhole(const std::string& path, bool& present) {
    std::ifstream in(path, std::ios::binary);
    present = static_cast<bool>(in);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// One save file, parsed; `problem` gets the reason when it is there and unusable.
PlistValue parseSave(const std::string& folder, const std::string& name, PlistValue::Type topLevel,
                     std::string& problem) {
    bool present = false;
    const std::string bytes = readWhole(folder + "/" + name, present);
    // A missing file is not a problem here: the caller gets a default value and `problem` is left
    // as it was.
    if (!present) return {};
    tk::PlistReadResult result = tk::PlistReader::parse(bytes);
    if (!result.ok()) {
        problem = name + ": " + result.reason;
        return {};
    }
    if (result.value.getType() != topLevel) {
        problem = name + ": the top level is " + tk::plistTypeName(result.value.getType());
        return {};
    }
    return std::move(result.value);
}

// `write` puts the element on the stream itself; only the commas come from here, one before each
// element but the first. An empty range writes nothing.
template <typename T, typename F>
void join(std::ostringstream& out, const T& values, F write) {
    bool first = true;
    for (const auto& value : values) {
        if (!first) out << ',';
        first = false;
        write(value);
    }
}

// Empty text gives no parts, so an empty list reads back as empty instead of as one blank entry.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) parts.push_back(part);
    // getline drops an empty last part, so it is added back: "3," becomes "3" and a blank, which
    // parseNumber then refuses.
    if (text.back() == separator) parts.emplace_back();
    return parts;
}

// The whole text must be used up: for "12x" stoll stops after 2 of 3 characters, so the result is
// false. Text without digits or out of range throws and is refused too. `value` may have changed
// even when the result is false.
bool parseNumber(const std::string& text, long long& value) {
    if (text.empty()) return false;
    size_t used = 0;
    try {
        value = std::stoll(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size();
}

}  // namespace

const std::vector<std::string>& ProgressSnapshot::saveFileNames() {
    static const std::vector<std::string> names{"itemData.plist", "flagData.plist", "otherFlagData.plist",
                                                "minigameData.plist"};
    return names;
}

ProgressSnapshot ProgressSnapshot::fromMemory() {
    DataManager* data = DataManager::sharedManager();
    ProgressSnapshot snapshot;
    snapshot.items = data->getItems();
    snapshot.found = data->getFoundMysteryCount();
    for (const auto& [key, value] : data->getFlagData()) {
        // A flag stored as false counts the same as one that is absent, as it does when the files
        // are read.
        if (value.asBool()) snapshot.flags.insert(PlistValue(key).asInt64());
    }
    for (const auto& [key, value] : data->getOtherFlagData()) snapshot.otherFlags[key] = value.asString();
    return snapshot;
}

ProgressSnapshot ProgressSnapshot::fromSaveFolder(const std::string& folder, std::string& problem) {
    ProgressSnapshot snapshot;
    problem.clear();
    // Keeps the first problem only; later calls cannot replace it, and passing on a file's blank
    // reason changes nothing.
    auto note = [&problem](const std::string& what) {
        if (problem.empty()) problem = what;
    };
    std::string fileProblem;
    const PlistValue items = parseSave(folder, "itemData.plist", PlistValue::Type::Array, fileProblem);
    for (const PlistValue& entry : items.asArray()) {
        if (entry.getType() != PlistValue::Type::Integer) note("itemData.plist: an item that is no integer");
        // The entry is added even after a complaint, so the items behind it keep their positions.
        snapshot.items.push_back(entry.asInt());
    }
    note(fileProblem);
    fileProblem.clear();
    const PlistValue flags = parseSave(folder, "flagData.plist", PlistValue::Type::Map, fileProblem);
    for (const auto& [key, value] : flags.asMap()) {
        if (value.getType() != PlistValue::Type::Bool) note("flagData.plist: flag " + key + " is no boolean");
        if (value.asBool()) snapshot.flags.insert(PlistValue(key).asInt64());
    }
    note(fileProblem);
    fileProblem.clear();
    const PlistValue others = parseSave(folder, "otherFlagData.plist", PlistValue::Type::Map, fileProblem);
    for (const auto& [key, value] : others.asMap()) {
        if (value.getType() != PlistValue::Type::String)
            note("otherFlagData.plist: " + key + " is no string");
        snapshot.otherFlags[key] = value.asString();
    }
    note(fileProblem);
    fileProblem.clear();
    const PlistValue minigame = parseSave(folder, "minigameData.plist", PlistValue::Type::Map, fileProblem);
    for (const auto& [key, value] : minigame.asMap()) {
        // Judges only the entries that are there, so a map without a count is not reported.
        if (key != "count" || value.getType() != PlistValue::Type::Integer) {
            note("minigameData.plist: an entry other than an integer count");
        }
    }
    snapshot.found = minigame["count"].asInt64();
    note(fileProblem);
    return snapshot;
}

// Flags and other flags come from sorted containers and items keep their own order, so equal
// snapshots give equal lines. An empty one gives "items= flags= other= found=0".
std::string ProgressSnapshot::toLine() const {
    std::ostringstream out;
    out << "items=";
    join(out, items, [&out](int id) { out << id; });
    out << " flags=";
    join(out, flags, [&out](long long id) { out << id; });
    out << " other=";
    join(out, otherFlags, [&out](const auto& entry) { out << entry.first << ':' << entry.second; });
    out << " found=" << found;
    return out.str();
}

// The snapshot is cleared first and filled as the fields are read, so after false it may hold part
// of the line.
bool ProgressSnapshot::fromLine(const std::string& line, ProgressSnapshot& snapshot) {
    snapshot = ProgressSnapshot();
    const std::vector<std::string> fields = split(line, ' ');
    // A space inside a value makes a fifth field, and the line is refused.
    if (fields.size() != 4) return false;
    const char* names[] = {"items=", "flags=", "other=", "found="};
    std::string values[4];
    for (int i = 0; i < 4; ++i) {
        if (fields[i].rfind(names[i], 0) != 0) return false;
        // All four prefixes are six characters long.
        values[i] = fields[i].substr(6);
    }
    long long number = 0;
    for (const std::string& item : split(values[0], ',')) {
        if (!parseNumber(item, number)) return false;
        snapshot.items.push_back(static_cast<int>(number));
    }
    for (const std::string& flag : split(values[1], ',')) {
        if (!parseNumber(flag, number)) return false;
        snapshot.flags.insert(number);
    }
    for (const std::string& entry : split(values[2], ',')) {
        // The last colon divides the entry, so a key may contain colons: "a:b:1" gives the key
        // "a:b" and the value "1".
        const size_t colon = entry.rfind(':');
        if (colon == std::string::npos) return false;
        snapshot.otherFlags[entry.substr(0, colon)] = entry.substr(colon + 1);
    }
    return parseNumber(values[3], snapshot.found);
}
