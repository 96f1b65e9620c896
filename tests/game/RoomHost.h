#pragma once

#include "data/ReplaceType.h"
#include "room/MainSpriteDelegate.h"
#include "scene/Layer.h"

class MainSprite;

// A headless stand-in for the game scene: it holds the room view in the room band of the screen
// (W wide, W x 1.1 high, centred), answers "willChangeBack" by rebuilding or replacing the view,
// and replaces it with the transition of the type under a touch-blocking layer.
class RoomHost : public tk::Layer, public MainSpriteDelegate {
public:
    // Null when the room view of the current back cannot be made.
    static RoomHost* create();

    bool init() override;
    void changeMainSprite(ReplaceType type) override;

    MainSprite* getMainSprite() const { return mainSprite_; }
    tk::Rect mainRect() const;
    int getReplaceCount() const { return replaceCount_; }

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    RoomHost() = default;

private:
    MainSprite* mainSprite_ = nullptr;  // a child
    int replaceCount_ = 0;
};
