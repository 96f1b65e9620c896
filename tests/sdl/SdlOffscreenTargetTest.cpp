/*
 * Checks the SDL offscreen target from outside: which sizes it refuses, what the director is left
 * with once an attached target is destroyed, and whether both kinds of renderer draw one scene
 * alike. The comparison builds the same scene afresh for each kind, reads back two images and
 * compares them pixel by pixel. Where the accelerated kind cannot be made, that test skips.
 */
#include <gtest/gtest.h>

#include "OffscreenScene.h"
#include "base/Log.h"
#include "scene/ClippingRectangleNode.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"

namespace tk::testing {
namespace {

using Kind = SdlOffscreenTarget::Kind;

// Rotated translucent pictures, a band and a clip: everything whose pixels could differ between the
// two renderers.
Image drawBusyScene(Kind kind) {
    OffscreenScene offscreen(120, 90, kind);
    // An empty image stands for a renderer that could not be made; the comparing test skips on it.
    if (!offscreen.isReady()) return Image();
    Scene* scene = offscreen.scene();
    scene->addChild(LayerColor::create(Color4B(30, 60, 90, 255)));
    for (int i = 0; i < 6; ++i) {
        Sprite* sprite = Sprite::createWithTexture(solidTexture(24, 12, Color4B(250, 200, 40, 200)));
        sprite->setPosition(20.f + 16.f * i, 45.f);
        sprite->setRotation(30.f * i);
        // Falls from 255 to 105 over the six sprites, so each one blends with its own weight.
        sprite->setOpacity(static_cast<uint8_t>(255 - 30 * i));
        scene->addChild(sprite);
    }
    LayerColor* band = LayerColor::create(Color4B(0, 0, 0, 128), 120, 16);
    band->setPosition(0, 10);
    scene->addChild(band);
    ClippingRectangleNode* clip = ClippingRectangleNode::create(Rect(90, 60, 20, 20));
    clip->addChild(LayerColor::create(Color4B(255, 0, 0, 255)));
    scene->addChild(clip);
    return offscreen.draw();
}

TEST(SdlOffscreenTarget, RefusesSizesThatAreNoPicture) {
    LogCapture log;
    EXPECT_EQ(SdlOffscreenTarget::create(0, 10), nullptr);
    EXPECT_EQ(SdlOffscreenTarget::create(10, -1), nullptr);
    EXPECT_EQ(SdlOffscreenTarget::create(10, 9000), nullptr);
    EXPECT_TRUE(log.contains("no picture size"));
}

TEST(SdlOffscreenTarget, DetachedTargetLeavesTheDirectorWithoutRendererOrCapture) {
    HeadlessRunner runner(Size(10, 10));
    auto target = SdlOffscreenTarget::create(10, 10);
    ASSERT_NE(target, nullptr);
    target->attachToDirector();
    EXPECT_EQ(Director::getInstance()->getRenderer(), &target->getRenderer());
    target.reset();
    EXPECT_NE(Director::getInstance()->getRenderer(), nullptr);

    // Starts as true, so the test passes only if the callback runs during the step and reports
    // failure.
    bool written = true;
    Director::getInstance()->captureScreen([&](bool ok, const std::string&) { written = ok; }, "shot.png");
    runner.step();
    EXPECT_FALSE(written);
}

TEST(SdlOffscreenTarget, AcceleratedDrawsWhatSoftwareDraws) {
    const Image accelerated = drawBusyScene(Kind::Accelerated);
    if (accelerated.isEmpty()) GTEST_SKIP() << "no accelerated offscreen renderer on this machine";
    const Image software = drawBusyScene(Kind::Software);
    ASSERT_EQ(accelerated.getWidth(), software.getWidth());
    ASSERT_EQ(accelerated.getHeight(), software.getHeight());

    // Pixels on the edges of rotated pictures may be covered differently; the rest must match.
    int differing = 0;
    const int total = software.getWidth() * software.getHeight();
    for (int y = 0; y < software.getHeight(); ++y) {
        for (int x = 0; x < software.getWidth(); ++x) {
            if (!colorNear(pixelAt(accelerated, x, y), pixelAt(software, x, y), 8)) ++differing;
        }
    }
    // 120 x 90 gives 10800 pixels, so fewer than 432 may differ.
    EXPECT_LT(differing, total / 25) << differing << " of " << total << " pixels differ";
    // Points inside the clip, inside the band and on bare background, away from the edges of the
    // rotated sprites, hence the tighter tolerance of 2.
    for (auto [x, y] : {std::pair{100, 70}, {5, 18}, {60, 80}}) {
        EXPECT_TRUE(colorNear(pixelAt(accelerated, x, y), pixelAt(software, x, y), 2)) << x << ", " << y;
    }
}

}  // namespace
}  // namespace tk::testing
