/*
 * Drives a room view for the tests: it sets the current back in the data, builds or reloads the
 * view, and sends taps in view points. moveTo and the taps work on the view that openRoom made, so
 * that call comes first.
 */
#include "RoomTest.h"

#include "data/DataManager.h"
#include "scene/Scene.h"
#include "scene/SpriteFrameCache.h"

MainSprite* RoomTest::openRoom(int backID) {
    goToBack(backID);
    if (view_) view_->removeFromParent();
    // The origin is the centre of the band: 100 + 1100 / 2 = 650.
    view_ = MainSprite::create(tk::Rect(500.f, 650.f, 1000.f, 1100.f));
    if (view_) scene_->addChild(view_);
    return view_;
}

void RoomTest::moveTo(int backID) {
    goToBack(backID);
    view_->reloadSprite(true, ReplaceType::None);
}

void RoomTest::tapView(const tk::Vec2& viewPoint) {
    runner_->tapAt(onScreen(viewPoint));
    frame();
}

void RoomTest::tapThroughStory(int messages) {
    // A message can be tapped away once it has faded in; the next one follows the fade-out.
    for (int i = 0; i < messages; ++i) {
        advance(1.0);
        runner_->tapAt(tk::Vec2(500.f, 700.f));
    }
    advance(0.4);
}

bool RoomTest::showsFrame(const tk::Node* node, const std::string& frameName) {
    const tk::SpriteFrame* frame = tk::SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    // Frames are compared by identity with the cached one, so a name missing from the cache
    // matches no node.
    if (auto* sprite = dynamic_cast<const tk::Sprite*>(node);
        sprite && frame && sprite->getSpriteFrame() == frame) {
        return true;
    }
    for (const tk::Node* child : node->getChildren()) {
        if (showsFrame(child, frameName)) return true;
    }
    return false;
}

size_t RoomTest::disableLayers() const {
    size_t count = 0;
    // Looks at direct children only; before openRoom there is no view, and that parent is passed
    // over.
    for (const tk::Node* parent :
         {static_cast<const tk::Node*>(view_), static_cast<const tk::Node*>(scene_)}) {
        if (!parent) continue;
        for (const tk::Node* child : parent->getChildren()) {
            if (child->getName() == "disableLayer") ++count;
        }
    }
    return count;
}
