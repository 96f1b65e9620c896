/*
 * Turns an image file, a texture or an atlas frame into a sprite and draws it as one quad. The
 * factories that take a source go through an init function, and those paths meet in
 * initWithSpriteFrame, which runs init before it applies the frame. setSpriteFrame keeps the
 * frame, the texture rectangle and the content size in step, and draw works from the first two.
 */
#include "scene/Sprite.h"

#include <vector>

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrameCache.h"
#include "scene/TexturedQuad.h"

namespace tk {

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& imageFile) {
    auto* sprite = new Sprite();
    // The sprite enters the autorelease pool only once it is set up, so the failure path may
    // delete it directly.
    if (sprite->initWithFile(imageFile)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::create(const std::string& imageFile, const Rect& rect) {
    auto* sprite = new Sprite();
    if (sprite->initWithFile(imageFile, rect)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // This test cannot be left to initWithTexture, because the texture's size is read on the next
    // line.
    if (!texture) return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    auto* sprite = new Sprite();
    if (sprite->initWithTexture(texture, rect)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrameName(frameName)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    if (sprite->initWithSpriteFrame(frame)) return static_cast<Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

bool Sprite::init() {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    return true;
}

bool Sprite::initWithFile(const std::string& imageFile) {
    Texture* texture = TextureCache::getInstance().addImage(imageFile);
    if (!texture) {
        log("sprite image \"%s\" cannot be loaded", imageFile.c_str());
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::initWithFile(const std::string& imageFile, const Rect& rect) {
    Texture* texture = TextureCache::getInstance().addImage(imageFile);
    if (!texture) {
        log("sprite image \"%s\" cannot be loaded", imageFile.c_str());
        return false;
    }
    return initWithTexture(texture, rect);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!texture) return false;
    SpriteFrame* frame = SpriteFrame::create(texture, rect);
    // A rectangle that is empty or leaves the texture yields no frame, and so no sprite.
    return frame && initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("sprite frame \"%s\" not found", frameName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !init()) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTexture(Texture* texture) {
    if (!texture) {
        // Only the frame goes. rect_ and the content size stay, so draw then fills a flat
        // rectangle as large as the part shown before, at the box's origin.
        frame_.reset();
        return;
    }
    setSpriteFrame(SpriteFrame::create(texture));
}

void Sprite::setTexture(const std::string& imageFile) {
    Texture* texture = TextureCache::getInstance().addImage(imageFile);
    if (!texture) {
        log("sprite image \"%s\" cannot be loaded", imageFile.c_str());
        return;
    }
    setTexture(texture);
}

void Sprite::setTextureRect(const Rect& rect) {
    if (frame_) {
        // The new frame is made before anything changes, so a rectangle outside the texture leaves
        // the sprite as it was. An untextured sprite takes its rectangle unchecked.
        SpriteFrame* frame = SpriteFrame::create(frame_->getTexture(), rect);
        if (!frame) return;
        frame_ = frame;
    }
    rect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("sprite frame \"%s\" not found", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frame_ = frame;
    // The two sizes differ for a trimmed frame: a 10 x 10 part of a 20 x 30 picture gives a 10 x
    // 10 rect_ and a content size of 20 x 30.
    rect_ = frame->getRect();
    setContentSize(frame->getOriginalSize());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const Size& box = frame_ ? frame_->getOriginalSize() : rect_.size;
    Rect area(frame_ ? frame_->getOffset() : Vec2::ZERO, rect_.size);
    // Frames have a positive size, so this stops only untextured sprites that were given none.
    if (area.size.width <= 0.f || area.size.height <= 0.f) return;
    // Mirrors the place of a trimmed part inside its box: in a box 100 wide, a part from 10 to 40
    // moves to 60 to 90. Untrimmed pictures stay where they are. The quad itself is flipped in a
    // separate step below, and a trimmed frame needs both.
    if (flippedX_) area.origin.x = box.width - area.getMaxX();
    if (flippedY_) area.origin.y = box.height - area.getMaxY();
    Texture* texture = getTexture();
    TexturedQuad quad = TexturedQuad::fromTexturePixels(area, texture, rect_, color);
    if (flippedX_) quad.flipX();
    if (flippedY_) quad.flipY();
    std::vector<Vertex> vertices;
    quad.appendTo(vertices, nodeToWorld);
    renderer.drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()));
}

}  // namespace tk
