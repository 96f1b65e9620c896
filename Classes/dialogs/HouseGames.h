#pragma once

#include <string>

// The maker's other escape games that the room's "house" custom actions invite the player to, each
// with its store link (a setting) and its invitation.
class HouseGames {
public:
    static constexpr int kCount = 3;

    // Null for an index that names no game.
    static const char* storeURL(int index);
    // In the player's language; empty for an index that names no game.
    static std::string invitation(int index);
};
