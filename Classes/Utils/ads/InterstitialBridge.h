#pragma once

#include <string>

// Full-screen ads between scenes, one per ad unit.
class InterstitialBridge {
public:
    static void loadingIS(const std::string& unit);
    static bool isReady(const std::string& unit);
    static void showIS(const std::string& unit);
};
