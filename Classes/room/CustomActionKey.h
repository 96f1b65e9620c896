#pragma once

#include <cctype>
#include <climits>
#include <optional>
#include <string>

// Reading the parts of a custom action key such as "switch_2" or "input5".
class CustomActionKey {
public:
    static bool hasPrefix(const std::string& key, const std::string& prefix) {
        return key.rfind(prefix, 0) == 0;
    }

    // The decimal number written in the key from `start` on ("slider_12" from 7 gives 12); nothing
    // when no digit stands there. A number too long for an int reads as INT_MAX, past any list.
    static std::optional<int> numberAt(const std::string& key, size_t start) {
        if (start >= key.size() || !std::isdigit(static_cast<unsigned char>(key[start]))) return std::nullopt;
        long long value = 0;
        for (size_t i = start; i < key.size() && std::isdigit(static_cast<unsigned char>(key[i])); ++i) {
            value = value * 10 + (key[i] - '0');
            if (value > INT_MAX) return INT_MAX;
        }
        return static_cast<int>(value);
    }
};
