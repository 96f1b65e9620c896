#include "OffscreenFrameTarget.h"

#include "sdl/SdlOffscreenTarget.h"

std::unique_ptr<OffscreenFrameTarget> OffscreenFrameTarget::create(int width, int height) {
    auto target = tk::SdlOffscreenTarget::create(width, height, tk::SdlOffscreenTarget::Kind::Software);
    if (!target) return nullptr;
    return std::unique_ptr<OffscreenFrameTarget>(new OffscreenFrameTarget(std::move(target)));
}

OffscreenFrameTarget::OffscreenFrameTarget(std::unique_ptr<tk::SdlOffscreenTarget> target)
    : target_(std::move(target)) {}

OffscreenFrameTarget::~OffscreenFrameTarget() = default;

void OffscreenFrameTarget::attach() {
    target_->attachToDirector();
}

bool OffscreenFrameTarget::savePng(const std::string& path) {
    return target_->savePng(path);
}
