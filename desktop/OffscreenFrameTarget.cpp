/*
 * Gives the director a recorder to draw into, and replays the recorded frame into real pixels only
 * when a PNG or a screen capture asks for it. attach installs the recorder and the capture
 * callback; the destructor takes both out again.
 */
#include "OffscreenFrameTarget.h"

#include "app/Director.h"
#include "base/Log.h"
#include "sdl/SdlOffscreenTarget.h"

std::unique_ptr<OffscreenFrameTarget> OffscreenFrameTarget::create(int width, int height) {
    auto target = tk::SdlOffscreenTarget::create(width, height, tk::SdlOffscreenTarget::Kind::Software);
    if (!target) return nullptr;
    return std::unique_ptr<OffscreenFrameTarget>(new OffscreenFrameTarget(std::move(target)));
}

OffscreenFrameTarget::OffscreenFrameTarget(std::unique_ptr<tk::SdlOffscreenTarget> target)
    : target_(std::move(target)), recorder_(&target_->getRenderer()) {}

OffscreenFrameTarget::~OffscreenFrameTarget() {
    if (!tk::Director::isAlive()) return;
    tk::Director* director = tk::Director::getInstance();
    // Another renderer may have been set since attach, and that one is left in place.
    if (director->getRenderer() == &recorder_) {
        director->setRenderer(nullptr);
        director->setCaptureProvider(nullptr);
    }
}

void OffscreenFrameTarget::attach() {
    tk::Director* director = tk::Director::getInstance();
    director->setRenderer(&recorder_);
    tk::Director::CaptureProvider capture = target_->getRenderer().makeCaptureProvider();
    // The callback holds this object's address, so it must not outlive it. A capture fails when no
    // frame has been recorded.
    director->setCaptureProvider(
        [this, capture](const std::string& path) { return draw() && capture(path); });
}

bool OffscreenFrameTarget::draw() {
    if (recorder_.replay(target_->getRenderer())) return true;
    tk::log("offscreen frames: no frame has been drawn yet");
    return false;
}

bool OffscreenFrameTarget::savePng(const std::string& path) {
    return draw() && target_->savePng(path);
}
