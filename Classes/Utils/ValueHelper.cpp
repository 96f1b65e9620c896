/*
 * Tests for keys with find, which does not insert them as operator[] would.
 */
#include "Utils/ValueHelper.h"

bool ValueHelper::isExistsKey(const tk::PlistMap& map, const std::string& key) {
    return map.find(key) != map.end();
}

bool ValueHelper::isExistsKey(const tk::IntPlistMap& map, int key) {
    return map.find(key) != map.end();
}
