/*
 * Drives the engine's director by hand, one frame at a time, and feeds it touches. The constructor
 * prepares the director, start attaches the application, and each way of moving the clock ends in
 * step, where the time and the frame count change together. Input fetches the view from the
 * director at each call, so the runner keeps no view pointer that could go stale. The director is
 * one shared instance: two runners alive at once would work on the same one, and the first to go
 * would end it for both.
 */
#include "headless/HeadlessRunner.h"

#include <cmath>

#include "app/Application.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "base/Log.h"
#include "platform/Device.h"

namespace tk {

HeadlessRunner::HeadlessRunner(const Size& windowSize, const std::string& title) {
    Director* director = Director::getInstance();
    director->reset();
    director->setOpenGLView(RenderView::create(title, windowSize));
}

HeadlessRunner::~HeadlessRunner() {
    Director::getInstance()->end();
}

bool HeadlessRunner::start(Application& application) {
    // Kept even when launching returns false, so the background and foreground calls reach the
    // application either way. It is a plain pointer, not owned.
    application_ = &application;
    application.initGLContextAttrs();
    return application.applicationDidFinishLaunching();
}

// The clock moves after the frame, so code running inside the first frame still reads 0 from
// getTime.
void HeadlessRunner::step(float dt) {
    Director::getInstance()->mainLoop(dt);
    time_ += dt;
    ++frames_;
}

void HeadlessRunner::advance(double seconds, float dt) {
    // Written as a negation so that a NaN dt is refused too, along with zero and negative ones.
    if (!(dt > 0.f)) {
        warn("HeadlessRunner: a frame of %g s cannot advance the clock", dt);
        return;
    }
    // A part of a frame counts as a whole one: 0.02 s at 1/60 s is 1.2 frames, so 2 are run. The
    // small subtraction absorbs the rounding of a float dt: 0.1 / 0.02f is about 5.0000001, which
    // ceil alone would make 6.
    const double frames = std::ceil(seconds / dt - 1e-6);
    // Zero or negative seconds stop here; a negative value must not reach the cast to unsigned.
    if (frames > 0) advanceFrames(static_cast<unsigned>(frames), dt);
}

void HeadlessRunner::advanceFrames(unsigned frames, float dt) {
    for (unsigned i = 0; i < frames; ++i) step(dt);
}

void HeadlessRunner::enterBackground() {
    // Does nothing before start. Frames are not held back here: step goes on calling mainLoop
    // afterwards.
    if (application_) application_->applicationDidEnterBackground();
}

void HeadlessRunner::enterForeground() {
    if (application_) application_->applicationWillEnterForeground();
}

void HeadlessRunner::touchDown(float x, float y, int id) {
    if (RenderView* view = viewForInput()) view->handleTouchBegan(id, x, y);
}

void HeadlessRunner::touchMove(float x, float y, int id) {
    if (RenderView* view = viewForInput()) view->handleTouchMoved(id, x, y);
}

void HeadlessRunner::touchUp(float x, float y, int id) {
    if (RenderView* view = viewForInput()) view->handleTouchEnded(id, x, y);
}

void HeadlessRunner::touchCancel(float x, float y, int id) {
    if (RenderView* view = viewForInput()) view->handleTouchCancelled(id, x, y);
}

// Moves the clock on by one FRAME. No frame follows the release, so whatever reacts to it in a
// frame needs another step.
void HeadlessRunner::tap(float x, float y, int id) {
    touchDown(x, y, id);
    step();
    touchUp(x, y, id);
}

void HeadlessRunner::touchDownAt(const Vec2& point, int id) {
    if (RenderView* view = viewForInput()) view->handleDesignTouchBegan(id, point);
}

void HeadlessRunner::touchMoveAt(const Vec2& point, int id) {
    if (RenderView* view = viewForInput()) view->handleDesignTouchMoved(id, point);
}

void HeadlessRunner::touchUpAt(const Vec2& point, int id) {
    if (RenderView* view = viewForInput()) view->handleDesignTouchEnded(id, point);
}

void HeadlessRunner::touchCancelAt(const Vec2& point, int id) {
    if (RenderView* view = viewForInput()) view->handleDesignTouchCancelled(id, point);
}

void HeadlessRunner::tapAt(const Vec2& point, int id) {
    touchDownAt(point, id);
    step();
    touchUpAt(point, id);
}

void HeadlessRunner::setWindowSize(const Size& windowSize) {
    if (RenderView* view = viewForInput()) view->setFrameSize(windowSize);
}

RenderView* HeadlessRunner::viewForInput() const {
    RenderView* view = getView();
    if (!view) log("HeadlessRunner: the director has no view; the input is dropped");
    return view;
}

void HeadlessRunner::setDPI(float dpi) {
    // Goes to Device, not to the view, so it works without one; the runner does not set it back
    // when it goes.
    Device::setDPI(dpi);
}

void HeadlessRunner::setLanguage(const std::string& languageCode) {
    Device::setLanguageCode(languageCode);
}

RenderView* HeadlessRunner::getView() const {
    return Director::getInstance()->getOpenGLView();
}

Director* HeadlessRunner::getDirector() const {
    return Director::getInstance();
}

}  // namespace tk
