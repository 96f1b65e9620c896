/*
 * Makes a node the size of the Director's visible area as measured during init, with its anchor in
 * the middle.
 */
#include "scene/Layer.h"

#include "app/Director.h"

namespace tk {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace tk
