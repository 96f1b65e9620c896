#pragma once

#include <string>

#include "base/Ref.h"
#include "scene/Sprite.h"

// A small picture promoting another of the maker's games, shown in the icon strip.
struct HouseIcon {
    tk::RefPtr<tk::Sprite> sprite;
    bool priority = false;
    std::string link;  // opened when the icon is tapped
};
