/*
 * Resolves dotted paths inside nested plist maps and arrays, for reading and for writing. Both
 * directions cut the path into keys first, then go down one container per key, and the container's
 * own type decides whether a part is a map key or an array index. Reading gives up with null at
 * the first step that does not fit, while writing can create what is missing and explains a
 * refusal through its last argument.
 */
#include "editor/KeyPath.h"

#include <charconv>
#include <vector>

namespace KeyPath {

namespace {

// Keeps empty pieces, so "a..b" gives "a", "" and "b", and the result has at least one element
// even for an empty path; the callers' keys[0] relies on that.
std::vector<std::string> parts(const std::string& path) {
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        const size_t dot = path.find('.', start);
        out.push_back(path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return out;
}

// The whole part must be digits: "12" passes, while "12x" stops the parse early and "-1" does not
// fit the unsigned type.
bool asIndex(const std::string& part, size_t& index) {
    auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
    return !part.empty() && error == std::errc() && end == part.data() + part.size();
}

}  // namespace

std::string head(const std::string& path) {
    return path.substr(0, path.find('.'));
}

const tk::PlistValue* find(const tk::PlistMap& record, const std::string& path) {
    const std::vector<std::string> keys = parts(path);
    const auto first = record.find(keys[0]);
    if (first == record.end()) return nullptr;
    const tk::PlistValue* at = &first->second;
    for (size_t i = 1; i < keys.size(); ++i) {
        size_t index = 0;
        if (at->getType() == tk::PlistValue::Type::Array && asIndex(keys[i], index)) {
            if (index >= at->asArray().size()) return nullptr;
            at = &at->asArray()[index];
        } else if (at->getType() == tk::PlistValue::Type::Map) {
            const auto found = at->asMap().find(keys[i]);
            if (found == at->asMap().end()) return nullptr;
            at = &found->second;
        } else {
            return nullptr;
        }
    }
    return at;
}

bool set(tk::PlistMap& record, const std::string& path, const tk::PlistValue& value, std::string& why) {
    const std::vector<std::string> keys = parts(path);
    for (const std::string& key : keys) {
        if (key.empty()) {
            why = "\"" + path + "\" has an empty key";
            return false;
        }
    }
    tk::PlistMap* map = &record;
    // Exactly one container is current at the top of each round: the dictionary in `map`, or, when
    // that is null, the array held by `at`.
    tk::PlistValue* at = nullptr;
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool last = i + 1 == keys.size();
        if (map) {
            if (last) {
                if (value.isNull()) {
                    map->erase(keys[i]);
                } else {
                    (*map)[keys[i]] = value;
                }
                return true;
            }
            at = &(*map)[keys[i]];
            if (at->isNull()) at->asMap();  // a missing dictionary on the way
        } else {
            size_t index = 0;
            tk::PlistArray& array = at->asArray();
            // An index equal to the size is let through: with two elements, 2 appends and 3 is
            // refused.
            if (!asIndex(keys[i], index) || index > array.size()) {
                why = "\"" + keys[i] + "\" is no index of the array at \"" + path + "\"";
                return false;
            }
            if (last) {
                if (value.isNull()) {
                    if (index < array.size()) array.erase(array.begin() + static_cast<std::ptrdiff_t>(index));
                } else if (index == array.size()) {
                    array.push_back(value);
                } else {
                    array[index] = value;
                }
                return true;
            }
            // Has to come before the address is taken below, since growing the array can move its
            // elements.
            if (index == array.size()) array.emplace_back(tk::PlistMap{});
            at = &array[index];
        }
        map = nullptr;
        if (at->getType() == tk::PlistValue::Type::Map) {
            map = &at->asMap();
        } else if (at->getType() != tk::PlistValue::Type::Array) {
            why = "\"" + keys[i] + "\" in \"" + path + "\" holds neither a dictionary nor an array";
            return false;
        }
    }
    return true;
}

}  // namespace KeyPath
