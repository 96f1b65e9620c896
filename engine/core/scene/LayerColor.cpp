/*
 * Draws a one-coloured rectangle as two triangles. Forms that take no size fill in the Director's
 * visible size and end in the longest initWithColor, which splits the colour into the node's
 * colour and opacity. The draw step then reads the displayed colour and opacity, not the values
 * first passed in.
 */
#include "scene/LayerColor.h"

#include "app/Director.h"
#include "render/Renderer.h"

namespace tk {

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::getInstance()->getVisibleSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::init() {
    return initWithColor(Color4B(0, 0, 0, 0));
}

bool LayerColor::initWithColor(const Color4B& color) {
    const Size size = Director::getInstance()->getVisibleSize();
    return initWithColor(color, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Must come after Layer::init, which sets the content size to the visible size and would
    // overwrite this one.
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // A fully transparent or empty layer submits no triangles.
    if (displayedOpacity_ == 0 || contentSize_.width <= 0.f || contentSize_.height <= 0.f) return;
    const Color4B color(displayedColor_, displayedOpacity_);
    const Vec2 p0 = nodeToWorld.apply({0.f, 0.f});
    const Vec2 p1 = nodeToWorld.apply({contentSize_.width, 0.f});
    const Vec2 p2 = nodeToWorld.apply({contentSize_.width, contentSize_.height});
    const Vec2 p3 = nodeToWorld.apply({0.f, contentSize_.height});
    // The triangles p0 p1 p2 and p0 p2 p3 share the diagonal from p0 to p2. Each corner was
    // transformed separately, so a turned or skewed layer keeps its shape.
    const Vertex vertices[6] = {{p0, {0.f, 0.f}, color}, {p1, {1.f, 0.f}, color}, {p2, {1.f, 1.f}, color},
                                {p0, {0.f, 0.f}, color}, {p2, {1.f, 1.f}, color}, {p3, {0.f, 1.f}, color}};
    renderer.drawTriangles(nullptr, vertices, 6);
}

}  // namespace tk
