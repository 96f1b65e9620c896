/*
 * Maps a pixel rectangle of a texture onto a rectangle of a node and emits it as six vertices.
 * Texture coordinates run down from the top while node coordinates run up, so the two meet at
 * matching corners.
 */
#include "scene/TexturedQuad.h"

#include <utility>

#include "render/Texture.h"

namespace tk {

TexturedQuad TexturedQuad::fromTexturePixels(const Rect& area, const Texture* texture, const Rect& pixels,
                                             const Color4B& color) {
    TexturedQuad quad;
    quad.area = area;
    quad.color = color;
    // With no texture, or one of zero size, the default texture coordinates stay, which avoids
    // dividing by zero.
    if (texture && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        const float w = static_cast<float>(texture->getPixelsWide());
        const float h = static_cast<float>(texture->getPixelsHigh());
        // Pixels 32 to 64 of a texture 128 wide give u from 0.25 to 0.5.
        quad.uvTopLeft = Vec2(pixels.getMinX() / w, pixels.getMinY() / h);
        quad.uvBottomRight = Vec2(pixels.getMaxX() / w, pixels.getMaxY() / h);
    }
    return quad;
}

void TexturedQuad::appendTo(std::vector<Vertex>& vertices, const AffineTransform& nodeToWorld) const {
    const Vertex bottomLeft{nodeToWorld.apply(Vec2(area.getMinX(), area.getMinY())),
                            Vec2(uvTopLeft.x, uvBottomRight.y), color};
    const Vertex bottomRight{nodeToWorld.apply(Vec2(area.getMaxX(), area.getMinY())), uvBottomRight, color};
    const Vertex topLeft{nodeToWorld.apply(Vec2(area.getMinX(), area.getMaxY())), uvTopLeft, color};
    const Vertex topRight{nodeToWorld.apply(Vec2(area.getMaxX(), area.getMaxY())),
                          Vec2(uvBottomRight.x, uvTopLeft.y), color};
    // Both triangles share the diagonal from top left to bottom right and wind the same way.
    vertices.insert(vertices.end(), {bottomLeft, bottomRight, topLeft, topLeft, bottomRight, topRight});
}

}  // namespace tk
