#pragma once

#include <string>

#include "plist/PlistValue.h"

// The value under the key, or a null value when the map lacks it: content reads a missing key as
// absent without copying the map.
inline const tk::PlistValue& valueFor(const tk::PlistMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? tk::PlistValue::Null : it->second;
}
