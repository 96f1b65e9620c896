#pragma once

#include "base/Ref.h"
#include "scene/Node.h"

namespace tk {

// Shows its children only inside a rectangle of its own space. The rectangle is taken to the world
// and clipped as the axis-aligned box around it, so a rotated clipping node clips to its bounds.
class ClippingRectangleNode : public Node {
public:
    static ClippingRectangleNode* create();
    static ClippingRectangleNode* create(const Rect& clippingRegion);

    void setClippingRegion(const Rect& clippingRegion) { clippingRegion_ = clippingRegion; }
    const Rect& getClippingRegion() const { return clippingRegion_; }
    void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    ClippingRectangleNode() = default;

    bool initWithClippingRegion(const Rect& clippingRegion);

private:
    Rect clippingRegion_;
    bool clippingEnabled_ = true;
};

}  // namespace tk
