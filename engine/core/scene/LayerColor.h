#pragma once

#include "scene/Layer.h"

namespace tk {

// A layer filled with one colour: the displayed colour at the displayed opacity.
class LayerColor : public Layer {
public:
    // Transparent black, full screen.
    static LayerColor* create();
    // Full screen.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    LayerColor() = default;
};

}  // namespace tk
