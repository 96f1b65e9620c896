/*
 * Draws a picture as up to nine stretched pieces. The create functions find a sprite frame and
 * hand it to one init method, and setCapInsets turns the requested insets into the centre
 * rectangle that is used. Each draw cuts both the picture and the current content size into three
 * columns and three rows and pairs them up, so a new size or new insets need no rebuilding.
 */
#include "scene/Scale9Sprite.h"

#include <vector>

#include "base/Log.h"
#include "render/Renderer.h"
#include "render/TextureCache.h"
#include "scene/SpriteFrameCache.h"
#include "scene/TexturedQuad.h"

namespace tk {

namespace {

// Where the three bands of one axis start and end in the content: caps shrink when they do not fit.
struct Bands {
    // Four positions from 0 to the length; band i lies between edges i and i + 1.
    float edges[4];
};

Bands bandsFor(float firstCap, float lastCap, float length) {
    const float caps = firstCap + lastCap;
    if (caps > length && caps > 0.f) {
        // Caps of 10 and 30 in a length of 20 give 10 * 20 / 40 = 5, so the edges are 0, 5, 5, 20
        // and the middle band is empty. The test for caps above 0 keeps this division valid.
        const float first = firstCap * length / caps;
        return {{0.f, first, first, length}};
    }
    // The same caps in a length of 100 give 0, 10, 70, 100: only the middle takes up the extra
    // length.
    return {{0.f, firstCap, length - lastCap, length}};
}

}  // namespace

Scale9Sprite* Scale9Sprite::create(const std::string& imageFile, const Rect& capInsets) {
    Texture* texture = TextureCache::getInstance().addImage(imageFile);
    if (!texture) {
        log("scale-nine image \"%s\" cannot be loaded", imageFile.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(SpriteFrame::create(texture), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance().getSpriteFrameByName(frameName);
    if (!frame) {
        log("scale-nine frame \"%s\" not found", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    auto* sprite = new Scale9Sprite();
    if (sprite->initWithSpriteFrame(frame, capInsets))
        return static_cast<Scale9Sprite*>(sprite->autorelease());
    delete sprite;
    return nullptr;
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (!frame || !Node::init()) return false;
    // Must come before setCapInsets, which reads the picture size from the frame.
    frame_ = frame;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The sprite starts at the size of its picture, unstretched.
    setContentSize(frame->getRect().size);
    setCapInsets(capInsets);
    return true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    // Kept as given even when they do not fit, so getCapInsets returns what was asked for rather
    // than what is drawn.
    capInsets_ = capInsets;
    const Size size = frame_->getRect().size;
    const bool fits = capInsets.origin.x >= 0.f && capInsets.origin.y >= 0.f && capInsets.size.width >= 0.f &&
                      capInsets.size.height >= 0.f && capInsets.getMaxX() <= size.width &&
                      capInsets.getMaxY() <= size.height;
    // Rect::ZERO passes the fit test, so asking for thirds logs nothing. A 30 x 60 picture then
    // gets the centre (10, 20, 10, 20).
    if (capInsets == Rect::ZERO || !fits) {
        if (!fits) {
            log("cap insets {%g, %g, %g, %g} do not fit a picture of %g x %g: thirds are used",
                capInsets.origin.x, capInsets.origin.y, capInsets.size.width, capInsets.size.height,
                size.width, size.height);
        }
        centre_ = Rect(size.width / 3.f, size.height / 3.f, size.width / 3.f, size.height / 3.f);
    } else {
        centre_ = capInsets;
    }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Rect& pixels = frame_->getRect();
    const Size& content = getContentSize();
    // Picture columns and rows from its top-left corner.
    const float sourceX[4] = {0.f, centre_.getMinX(), centre_.getMaxX(), pixels.size.width};
    const float sourceY[4] = {0.f, centre_.getMinY(), centre_.getMaxY(), pixels.size.height};
    const Bands columns = bandsFor(centre_.getMinX(), pixels.size.width - centre_.getMaxX(), content.width);
    // Rows of the content from the top down, so they pair with the picture's rows.
    const Bands rows = bandsFor(centre_.getMinY(), pixels.size.height - centre_.getMaxY(), content.height);
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    Texture* texture = frame_->getTexture();
    std::vector<Vertex> vertices;
    // Nine pieces of six vertices each.
    vertices.reserve(54);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const float width = columns.edges[column + 1] - columns.edges[column];
            const float height = rows.edges[row + 1] - rows.edges[row];
            // Skips bands without area, such as the middle one when the caps have shrunk.
            if (width <= 0.f || height <= 0.f) continue;
            // Rows count from the top but content y grows upwards, hence the flip. With height 100
            // and a top cap of 10, row 0 starts at y = 100 - 10 = 90.
            const Rect area(columns.edges[column], content.height - rows.edges[row + 1], width, height);
            // The cuts are relative to the frame, so its origin is added to find the piece within
            // the texture.
            const Rect source(pixels.origin.x + sourceX[column], pixels.origin.y + sourceY[row],
                              sourceX[column + 1] - sourceX[column], sourceY[row + 1] - sourceY[row]);
            TexturedQuad::fromTexturePixels(area, texture, source, color).appendTo(vertices, nodeToWorld);
        }
    }
    if (!vertices.empty())
        renderer.drawTriangles(texture, vertices.data(), static_cast<int>(vertices.size()));
}

}  // namespace tk
