#pragma once

#include "data/ReplaceType.h"

// Told by the room view when it has to be replaced by a new view of the current back.
class MainSpriteDelegate {
public:
    MainSpriteDelegate() = default;
    MainSpriteDelegate(const MainSpriteDelegate&) = default;
    MainSpriteDelegate& operator=(const MainSpriteDelegate&) = default;
    virtual ~MainSpriteDelegate() = default;

    virtual void changeMainSprite(ReplaceType type) {}
};
