/*
 * Sets up the root node at the visible size, with a middle anchor that positioning ignores.
 */
#include "scene/Scene.h"

#include "app/Director.h"

namespace tk {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

}  // namespace tk
