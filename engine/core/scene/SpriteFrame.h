#pragma once

#include "base/Ref.h"
#include "base/Types.h"
#include "render/Texture.h"

namespace tk {

// A picture inside a texture (see docs/atlas-format.md). It may be trimmed: only the part with
// visible pixels is stored, and the frame still stands for the whole, untrimmed picture.
class SpriteFrame : public Ref {
public:
    // The whole texture.
    static SpriteFrame* create(Texture* texture);
    // A part of the texture, in its pixels from the top-left corner, stored whole.
    static SpriteFrame* create(Texture* texture, const Rect& rect);
    // A trimmed part: `offset` is the stored part's bottom-left corner inside the untrimmed box of
    // `originalSize`, y up. Null (logged) when the part leaves the texture or the box.
    static SpriteFrame* create(Texture* texture, const Rect& rect, const Vec2& offset,
                               const Size& originalSize);

    Texture* getTexture() const { return texture_.get(); }
    const Rect& getRect() const { return rect_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }
    bool isTrimmed() const { return offset_ != Vec2::ZERO || originalSize_ != rect_.size; }

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace tk
