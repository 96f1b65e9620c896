#pragma once

#include <string>

#include "base/Ref.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tk {

// A picture cut in nine by its cap insets and stretched to any size: the corners keep their size,
// the edges stretch along their length and the centre both ways. When the content size is smaller
// than the two caps of an axis, both caps shrink in proportion and the centre vanishes.
//
// Cap insets are the centre rectangle of the picture, in its pixels from its top-left corner
// (x: left cap width, y: top cap height, width and height: the centre). Rect::ZERO cuts the picture
// in equal thirds. A trimmed frame is treated as its stored part (see docs/atlas-format.md).
class Scale9Sprite : public Node {
public:
    // Null (logged) when the file or frame cannot be found.
    static Scale9Sprite* create(const std::string& imageFile, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName,
                                                   const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return capInsets_; }
    void setPreferredSize(const Size& size) { setContentSize(size); }
    const Size& getPreferredSize() const { return getContentSize(); }
    // The picture's own size.
    Size getOriginalSize() const { return frame_->getRect().size; }
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Scale9Sprite() = default;

    bool initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets);

private:
    RefPtr<SpriteFrame> frame_;
    Rect capInsets_;
    // The centre rectangle actually used: the insets, or the thirds when none (or wrong ones) are set.
    Rect centre_;
};

}  // namespace tk
