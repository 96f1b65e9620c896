#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "app/Director.h"
#include "headless/HeadlessRunner.h"
#include "render/Image.h"
#include "render/Texture.h"
#include "scene/Scene.h"
#include "sdl/SdlOffscreenTarget.h"

namespace tk {

inline std::ostream& operator<<(std::ostream& out, const Color4B& c) {
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}

}  // namespace tk

namespace tk::testing {

// The pixel whose centre is at design point (x + 0.5, y + 0.5) of a picture drawn one pixel per design
// unit: x from the left, y from the bottom.
inline Color4B pixelAt(const Image& image, int x, int y) {
    const int row = image.getHeight() - 1 - y;
    if (x < 0 || row < 0 || x >= image.getWidth() || row >= image.getHeight()) return Color4B(0, 0, 0, 0);
    const uint8_t* p = image.getPixels().data() + (static_cast<size_t>(row) * image.getWidth() + x) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

inline ::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                            int tolerance = 3) {
    const bool near = std::abs(actual.r - expected.r) <= tolerance &&
                      std::abs(actual.g - expected.g) <= tolerance &&
                      std::abs(actual.b - expected.b) <= tolerance;
    if (near) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << actual << " instead of " << expected;
}

// A texture of w x h pixels of one colour.
inline Texture* solidTexture(int width, int height, const Color4B& color) {
    Image image(width, height);
    auto& pixels = image.getPixels();
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = color.r;
        pixels[i + 1] = color.g;
        pixels[i + 2] = color.b;
        pixels[i + 3] = color.a;
    }
    return Texture::createWithImage(std::move(image));
}

// A headless director whose frames are drawn into an offscreen picture of the window's size, with an
// empty scene running on black.
class OffscreenScene {
public:
    explicit OffscreenScene(int width = 100, int height = 100,
                            SdlOffscreenTarget::Kind kind = SdlOffscreenTarget::Kind::Software)
        : runner_(Size(static_cast<float>(width), static_cast<float>(height))),
          target_(SdlOffscreenTarget::create(width, height, kind)) {
        if (target_) target_->attachToDirector();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }

    bool isReady() const { return target_ != nullptr; }
    Scene* scene() const { return scene_; }
    HeadlessRunner& runner() { return runner_; }
    SdlOffscreenTarget& target() { return *target_; }

    // Draws one frame (the clock stands still) and reads it back.
    Image draw() {
        runner_.step(0.f);
        return target_->readPixels();
    }

private:
    HeadlessRunner runner_;
    std::unique_ptr<SdlOffscreenTarget> target_;
    Scene* scene_ = nullptr;  // kept by the director
};

}  // namespace tk::testing
