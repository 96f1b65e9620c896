#pragma once

#include <string>

#include "plist/PlistValue.h"

// Dispatches the game's named custom events through the engine's dispatcher. The listeners run
// before dispatch returns; user data points at a value that lives only during the dispatch.
class GameEvents {
public:
    static void dispatch(const std::string& name);
    static void dispatch(const std::string& name, const tk::PlistValue& userData);
};
