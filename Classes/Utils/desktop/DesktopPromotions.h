#pragma once

#include <string>

#include "base/Types.h"

namespace tk {
class Node;
}

// What the desktop edition shows where a device shows ads (player mode): the maker's other games
// of the promotion settings, each opening its store page through the safe link opener when tapped.
// Banners are drawn as strips in the game's style; a panel spot shows a game's picture.
class DesktopPromotions {
public:
    // How many games there are to show; 0 leaves the ad areas as they are (black fillers).
    static int count();
    // A strip of rect's size at rect's place showing game index % count; null without games.
    static tk::Node* makeBanner(const std::string& name, const tk::Rect& rect, int index);
    // The game's picture fitted into rect, centred; null without games or without the picture.
    static tk::Node* makePicture(const std::string& name, const tk::Rect& rect, int index);
    // The store page of game index % count, as the strip and the picture open it.
    static std::string link(int index);
};
