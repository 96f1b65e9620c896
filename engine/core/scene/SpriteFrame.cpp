/*
 * Builds sprite frames and refuses those whose stored part is empty or leaves its texture or its
 * untrimmed box. The shorter overloads fill in defaults and pass on to the longest, which does the
 * checking. A finished frame has no setters, so several sprites can share one.
 */
#include "scene/SpriteFrame.h"

#include "base/Log.h"

namespace tk {

SpriteFrame* SpriteFrame::create(Texture* texture) {
    if (!texture) return nullptr;
    return create(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect) {
    // A zero offset and an untrimmed size equal to the part make isTrimmed false.
    return create(texture, rect, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, const Vec2& offset,
                                 const Size& originalSize) {
    if (!texture) return nullptr;
    const Size textureSize = texture->getContentSize();
    // Touching the edge is allowed: in a texture 128 wide, a part 32 wide fits at x 96 but not at
    // 97.
    if (rect.origin.x < 0.f || rect.origin.y < 0.f || rect.size.width <= 0.f || rect.size.height <= 0.f ||
        rect.getMaxX() > textureSize.width || rect.getMaxY() > textureSize.height) {
        log("sprite frame {%g, %g, %g, %g} does not lie inside texture \"%s\" of %g x %g", rect.origin.x,
            rect.origin.y, rect.size.width, rect.size.height, texture->getKey().c_str(), textureSize.width,
            textureSize.height);
        return nullptr;
    }
    if (offset.x < 0.f || offset.y < 0.f || offset.x + rect.size.width > originalSize.width ||
        offset.y + rect.size.height > originalSize.height) {
        log("sprite frame of \"%s\": %g x %g at {%g, %g} does not fit its untrimmed size %g x %g",
            texture->getKey().c_str(), rect.size.width, rect.size.height, offset.x, offset.y,
            originalSize.width, originalSize.height);
        return nullptr;
    }
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    frame->rect_ = rect;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

}  // namespace tk
