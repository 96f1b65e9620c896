#pragma once

#include <string>

#include "app/GLContextAttrs.h"
#include "app/ResolutionPolicy.h"
#include "base/Ref.h"
#include "base/Types.h"

namespace tk {

// The window (or host surface) the game draws into, owned by the director (setOpenGLView). It fits
// the design resolution into the frame and turns window touches into design points.
//
// Frame: the window in pixels, y from the top as windows report touches. Design: the game's units,
// origin bottom-left. Backends derive from it for a real window; headless runs use it as it is.
class RenderView : public Ref {
public:
    static RenderView* create(const std::string& title, const Size& frameSize);
    // A window covering rect (its size is what counts) at a zoom factor: the window shows each frame
    // pixel as that many screen pixels (1 on devices).
    static RenderView* createWithRect(const std::string& title, const Rect& rect,
                                      float frameZoomFactor = 1.f);

    // The attributes the application asked for (Application::initGLContextAttrs sets them).
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    const std::string& getTitle() const { return title_; }
    void setTitle(const std::string& title) { title_ = title; }
    float getFrameZoomFactor() const { return frameZoomFactor_; }

    const Size& getFrameSize() const { return frameSize_; }
    // A resized window keeps its design resolution and fits it again.
    virtual void setFrameSize(const Size& frameSize);

    // Until set, the design resolution is the frame size (one design unit per pixel).
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return designSize_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Pixels per design unit.
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Where the design area lies in the frame, in pixels from the bottom-left corner.
    const Rect& getViewportRect() const { return viewport_; }
    // The part of the design area that can be seen (all of it with SHOW_ALL).
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Frame pixels (y from the top) <-> design points (y from the bottom).
    Vec2 convertFrameToDesign(const Vec2& framePoint) const;
    Vec2 convertDesignToFrame(const Vec2& designPoint) const;

    // Window touches in screen pixels (y from the top, frame pixels times the zoom factor); passed on
    // to the director's event dispatcher in design points.
    void handleTouchBegan(int id, float screenX, float screenY);
    void handleTouchMoved(int id, float screenX, float screenY);
    void handleTouchEnded(int id, float screenX, float screenY);
    void handleTouchCancelled(int id, float screenX, float screenY);
    Vec2 convertScreenToDesign(float screenX, float screenY) const;
    // The same for touches already in design points (tests).
    void handleDesignTouchBegan(int id, const Vec2& designPoint);
    void handleDesignTouchMoved(int id, const Vec2& designPoint);
    void handleDesignTouchEnded(int id, const Vec2& designPoint);
    void handleDesignTouchCancelled(int id, const Vec2& designPoint);

protected:
    RenderView() = default;
    bool init(const std::string& title, const Size& frameSize, float frameZoomFactor);
    void updateFit();

    std::string title_;
    Size frameSize_;
    float frameZoomFactor_ = 1.f;
    Size designSize_;
    bool designSizeSet_ = false;
    ResolutionPolicy policy_ = ResolutionPolicy::SHOW_ALL;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    Rect viewport_;
};

}  // namespace tk
