#pragma once

#include "scene/Node.h"

namespace tk {

// A plain full-screen node: content size = the visible size at creation, origin at its position,
// scaled and turned about its centre.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Layer() = default;
};

}  // namespace tk
