#include "Location.h"

#include <cctype>

namespace roomkit {

namespace {

// Plain keys read as they are; keys with dots, spaces or other signs are quoted so the path stays
// readable ("frames[\"sup_lamp.png\"]").
bool isPlainKey(const std::string& key) {
    if (key.empty()) return false;
    for (char c : key) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

}  // namespace

Location Location::child(const std::string& key) const {
    if (isPlainKey(key)) return {file, path.empty() ? key : path + "." + key};
    return {file, path + "[\"" + key + "\"]"};
}

Location Location::index(size_t i) const {
    return {file, path + "[" + std::to_string(i) + "]"};
}

}  // namespace roomkit
