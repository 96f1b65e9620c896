/*
 * Fits a design area into a window frame and carries touches the other way, from screen pixels to
 * design points. init, setFrameSize and setDesignResolutionSize store sizes and then call
 * updateFit, which derives the scale and viewport that both frame conversions read. A touch is
 * divided by the zoom factor, flipped and unscaled, then handed to the director's event
 * dispatcher. The surface attributes sit apart from the views, in one static shared by the
 * process.
 */
#include "app/RenderView.h"

#include <algorithm>

#include "app/Director.h"
#include "base/Log.h"
#include "events/EventDispatcher.h"

namespace tk {

namespace {
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}

EventDispatcher& dispatcher() {
    return *Director::getInstance()->getEventDispatcher();
}
}  // namespace

RenderView* RenderView::create(const std::string& title, const Size& frameSize) {
    auto* view = new RenderView();
    if (!view->init(title, frameSize, 1.f)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

RenderView* RenderView::createWithRect(const std::string& title, const Rect& rect, float frameZoomFactor) {
    auto* view = new RenderView();
    if (!view->init(title, rect.size, frameZoomFactor)) {
        delete view;
        return nullptr;
    }
    view->autorelease();
    return view;
}

bool RenderView::init(const std::string& title, const Size& frameSize, float frameZoomFactor) {
    // Written as a negated test so that NaN is refused along with zero and negative sizes;
    // updateFit divides by the design size, which starts out equal to this one.
    if (!(frameSize.width > 0.f && frameSize.height > 0.f)) {
        warn("RenderView: a window of %g x %g cannot be shown", frameSize.width, frameSize.height);
        return false;
    }
    title_ = title;
    // A zero, negative or NaN zoom becomes 1, since convertScreenToDesign divides by it.
    frameZoomFactor_ = frameZoomFactor > 0.f ? frameZoomFactor : 1.f;
    frameSize_ = frameSize;
    designSize_ = frameSize;
    updateFit();
    return true;
}

void RenderView::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

GLContextAttrs RenderView::getGLContextAttrs() {
    return contextAttrs();
}

void RenderView::setFrameSize(const Size& frameSize) {
    if (!(frameSize.width > 0.f && frameSize.height > 0.f)) {
        log("RenderView: a window of %g x %g is ignored", frameSize.width, frameSize.height);
        return;
    }
    frameSize_ = frameSize;
    // Until a design size is set it follows the frame, which keeps the scale at 1 and the viewport
    // at the whole frame.
    if (!designSizeSet_) designSize_ = frameSize;
    updateFit();
}

void RenderView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (!(width > 0.f && height > 0.f)) {
        log("RenderView: a design resolution of %g x %g is ignored", width, height);
        return;
    }
    designSize_ = Size(width, height);
    designSizeSet_ = true;
    policy_ = policy;
    updateFit();
}

void RenderView::updateFit() {
    // The smaller ratio is taken so that neither side overflows: a 960 x 640 design in a 1920 x
    // 1080 frame gives min(2, 1.6875) = 1.6875, an area of 1620 x 1080 and a viewport origin of
    // (150, 0).
    const float scale =
        std::min(frameSize_.width / designSize_.width, frameSize_.height / designSize_.height);
    scaleX_ = scaleY_ = scale;
    const float width = designSize_.width * scale;
    const float height = designSize_.height * scale;
    viewport_ = Rect((frameSize_.width - width) / 2.f, (frameSize_.height - height) / 2.f, width, height);
}

Size RenderView::getVisibleSize() const {
    return designSize_;
}

Vec2 RenderView::getVisibleOrigin() const {
    return Vec2::ZERO;
}

Vec2 RenderView::convertFrameToDesign(const Vec2& framePoint) const {
    // The viewport is measured from the bottom, so y is flipped before its origin is taken off.
    // With the sizes worked through in updateFit, frame point (960, 540) becomes (810 / 1.6875,
    // 540 / 1.6875) = (480, 320). Points in the bars are not clamped and land outside the design
    // area.
    const float fromBottom = frameSize_.height - framePoint.y;
    return Vec2((framePoint.x - viewport_.origin.x) / scaleX_, (fromBottom - viewport_.origin.y) / scaleY_);
}

Vec2 RenderView::convertDesignToFrame(const Vec2& designPoint) const {
    const float fromBottom = designPoint.y * scaleY_ + viewport_.origin.y;
    return Vec2(designPoint.x * scaleX_ + viewport_.origin.x, frameSize_.height - fromBottom);
}

Vec2 RenderView::convertScreenToDesign(float screenX, float screenY) const {
    return convertFrameToDesign(Vec2(screenX / frameZoomFactor_, screenY / frameZoomFactor_));
}

void RenderView::handleTouchBegan(int id, float screenX, float screenY) {
    handleDesignTouchBegan(id, convertScreenToDesign(screenX, screenY));
}

void RenderView::handleTouchMoved(int id, float screenX, float screenY) {
    handleDesignTouchMoved(id, convertScreenToDesign(screenX, screenY));
}

void RenderView::handleTouchEnded(int id, float screenX, float screenY) {
    handleDesignTouchEnded(id, convertScreenToDesign(screenX, screenY));
}

void RenderView::handleTouchCancelled(int id, float screenX, float screenY) {
    handleDesignTouchCancelled(id, convertScreenToDesign(screenX, screenY));
}

void RenderView::handleDesignTouchBegan(int id, const Vec2& designPoint) {
    dispatcher().handleTouchBegan(id, designPoint);
}

void RenderView::handleDesignTouchMoved(int id, const Vec2& designPoint) {
    dispatcher().handleTouchMoved(id, designPoint);
}

void RenderView::handleDesignTouchEnded(int id, const Vec2& designPoint) {
    dispatcher().handleTouchEnded(id, designPoint);
}

void RenderView::handleDesignTouchCancelled(int id, const Vec2& designPoint) {
    dispatcher().handleTouchCancelled(id, designPoint);
}

}  // namespace tk
