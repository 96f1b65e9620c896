#pragma once

#include "scene/LayerColor.h"

namespace tk {
class Scene;
}

// The maker's logo on white: shown for three seconds, or until a touch, then the title.
class CorporationScene : public tk::LayerColor {
public:
    static tk::Scene* createScene();
    static CorporationScene* create();

    // Leaves for the title through a 0.5 s fade through black; the float is ignored.
    void transition(float dt);

    bool init() override;
    void onExit() override;

protected:
    template <typename T, typename... Args>
    friend T* tk::createAutoreleased(Args&&... args);
    CorporationScene() = default;
};
