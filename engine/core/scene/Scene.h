#pragma once

#include "scene/Node.h"

namespace tk {

// The root of what is on screen. Its content size is the visible size at creation; its origin sits
// at its position (0, 0), and it scales and turns about its centre.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Scene() = default;
};

}  // namespace tk
