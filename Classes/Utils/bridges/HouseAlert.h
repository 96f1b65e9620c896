#pragma once

#include <string>

// A promotion of another of the maker's games that the host shows as a dialog.
struct HouseAlert {
    std::string link;     // opened when the player follows the alert
    std::string content;  // handed back to the host to show; its meaning is the host's
    bool priority = false;
};
