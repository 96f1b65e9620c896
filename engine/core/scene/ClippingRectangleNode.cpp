/*
 * Limits the drawing of a node's subtree to a rectangle given in the node's own space. visit()
 * carries the region into world space, pushes it as a clip, lets Node::visit draw, then pops it.
 * With clipping off it is a plain node visit, and when invisible it pushes nothing.
 */
#include "scene/ClippingRectangleNode.h"

#include <algorithm>

#include "render/Renderer.h"

namespace tk {

ClippingRectangleNode* ClippingRectangleNode::create() {
    return create(Rect::ZERO);
}

ClippingRectangleNode* ClippingRectangleNode::create(const Rect& clippingRegion) {
    auto* node = new ClippingRectangleNode();
    if (node->initWithClippingRegion(clippingRegion)) {
        return static_cast<ClippingRectangleNode*>(node->autorelease());
    }
    delete node;
    return nullptr;
}

bool ClippingRectangleNode::initWithClippingRegion(const Rect& clippingRegion) {
    if (!Node::init()) return false;
    clippingRegion_ = clippingRegion;
    return true;
}

void ClippingRectangleNode::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    if (!clippingEnabled_) {
        Node::visit(renderer, parentToWorld);
        return;
    }
    const AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    const Rect& r = clippingRegion_;
    // All four corners are needed because a rotation can make any of them the extreme one. The
    // clip is their upright bounding box, so a 10 x 10 region turned by 45 degrees clips to about
    // 14.1 x 14.1.
    const Vec2 corners[4] = {
        toWorld.apply(Vec2(r.getMinX(), r.getMinY())), toWorld.apply(Vec2(r.getMaxX(), r.getMinY())),
        toWorld.apply(Vec2(r.getMinX(), r.getMaxY())), toWorld.apply(Vec2(r.getMaxX(), r.getMaxY()))};
    // Starts from a real corner; starting from zero would stretch the box to the origin.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    renderer.setGlobalZOrder(getGlobalZOrder());
    renderer.pushClipRect(Rect(minX, minY, maxX - minX, maxY - minY));
    Node::visit(renderer, parentToWorld);
    // Set again because the visit may have changed it. RenderQueue sorts by this order, and a pop
    // stamped differently from its push could be replayed before it and dropped.
    renderer.setGlobalZOrder(getGlobalZOrder());
    renderer.popClipRect();
}

}  // namespace tk
