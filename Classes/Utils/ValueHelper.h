#pragma once

#include <string>

#include "plist/PlistValue.h"

class ValueHelper {
public:
    // Whether the map holds the key at all; a key holding a null value counts as present.
    static bool isExistsKey(const tk::PlistMap& map, const std::string& key);
    static bool isExistsKey(const tk::IntPlistMap& map, int key);
};
