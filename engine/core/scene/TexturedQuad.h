#pragma once

#include <utility>
#include <vector>

#include "base/Types.h"
#include "render/Renderer.h"

namespace tk {

class Texture;

// A rectangle of a node's space with the part of a texture drawn on it, as two triangles.
struct TexturedQuad {
    Rect area;
    // Texture coordinates at the area's top-left and bottom-right corners.
    Vec2 uvTopLeft;
    Vec2 uvBottomRight{1.f, 1.f};
    Color4B color;

    // `pixels` is a rectangle of the texture in its pixels, from the top-left corner.
    static TexturedQuad fromTexturePixels(const Rect& area, const Texture* texture, const Rect& pixels,
                                          const Color4B& color);

    void flipX() { std::swap(uvTopLeft.x, uvBottomRight.x); }
    void flipY() { std::swap(uvTopLeft.y, uvBottomRight.y); }
    void appendTo(std::vector<Vertex>& vertices, const AffineTransform& nodeToWorld) const;
};

}  // namespace tk
