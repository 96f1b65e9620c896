#pragma once

#include <string>

#include "base/Ref.h"
#include "render/Texture.h"
#include "scene/Node.h"
#include "scene/SpriteFrame.h"

namespace tk {

// A picture: a sprite frame, part of a texture, or (untextured) a flat rectangle of its colour.
// Its content size is the frame's untrimmed size; a trimmed frame's stored part is drawn at its
// offset inside that box. The vertices carry the displayed colour and opacity.
class Sprite : public Node {
public:
    // Untextured and empty: give it a size with setTextureRect.
    static Sprite* create();
    // These are null, with a log line naming the file or frame, when it cannot be found.
    static Sprite* create(const std::string& imageFile);
    static Sprite* create(const std::string& imageFile, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);

    // Shows the whole texture.
    virtual void setTexture(Texture* texture);
    void setTexture(const std::string& imageFile);
    Texture* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }

    // Shows that part of the texture (pixels from its top-left corner), untrimmed; for an untextured
    // sprite it is the size of the rectangle. The content size becomes the rectangle's size.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }

    // Shows the frame; the content size becomes its untrimmed size. A missing name is logged and
    // changes nothing.
    void setSpriteFrame(const std::string& frameName);
    virtual void setSpriteFrame(SpriteFrame* frame);
    // Null for untextured sprites.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    bool init() override;

protected:
    template <typename T, typename... Args>
    friend T* createAutoreleased(Args&&... args);
    Sprite() = default;

    virtual bool initWithFile(const std::string& imageFile);
    virtual bool initWithFile(const std::string& imageFile, const Rect& rect);
    virtual bool initWithTexture(Texture* texture, const Rect& rect);
    virtual bool initWithSpriteFrameName(const std::string& frameName);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);

private:
    RefPtr<SpriteFrame> frame_;
    Rect rect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace tk
