/*
 * Checks SdlRenderer by the pixels it leaves. Many tests put nodes in an offscreen scene, draw one
 * or more frames and compare single pixels of the read-back image with colours worked out by hand;
 * two others hand their own vertices straight to the renderer. The later tests follow a texture's
 * pixels: uploaded, dropped from the texture after the upload, handed over in bands during a
 * background decode, and made again when asked for. pixelAt counts rows from the bottom, as the
 * scene does, while an Image stores its top row first.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <thread>
#include <vector>

#include "OffscreenScene.h"
#include "actions/Actions.h"
#include "app/RenderView.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/TextureCache.h"
#include "scene/ClippingRectangleNode.h"
#include "scene/Label.h"
#include "scene/LayerColor.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrame.h"

namespace tk::testing {
namespace {

const Color4B kBlack(0, 0, 0, 255);
const Color4B kWhite(255, 255, 255, 255);
const Color4B kRed(255, 0, 0, 255);
const Color4B kGreen(0, 255, 0, 255);
const Color4B kBlue(0, 0, 255, 255);

// An untextured rectangle of the colour, anchored at its centre.
Sprite* box(float width, float height, const Color3B& color) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, width, height));
    sprite->setColor(color);
    return sprite;
}

// 20 x 6 pixels: the left half red, the right half blue.
Texture* halvesTexture() {
    Image image(20, 6);
    auto& pixels = image.getPixels();
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 20; ++x) {
            uint8_t* p = pixels.data() + (y * 20 + x) * 4;
            p[0] = x < 10 ? 255 : 0;
            p[2] = x < 10 ? 0 : 255;
            p[3] = 255;
        }
    }
    return Texture::createWithImage(std::move(image));
}

TEST(SdlRenderer, RotatedChildOfANonUniformlyScaledParent) {
    OffscreenScene offscreen;
    ASSERT_TRUE(offscreen.isReady());
    Node* parent = Node::create();
    parent->setPosition(50, 50);
    // The uneven scale is what makes the order visible: an equal scale would give the same result
    // before or after the rotation.
    parent->setScale(2.f, 1.f);
    Sprite* child = Sprite::createWithTexture(halvesTexture());
    child->setRotation(90.f);  // clockwise: the red left half turns to the top
    parent->addChild(child);
    offscreen.scene()->addChild(parent);

    const Image image = offscreen.draw();
    // Rotated first, then widened by the parent: 6 x 20 becomes 12 wide and 20 high around (50, 50).
    for (int y : {41, 45, 47}) {
        // The child covers x 44 to 56 and y 40 to 60, so 45 and 54 lie just inside its sides. Rows
        // count upwards, hence blue at the small y values and red at the large ones.
        EXPECT_TRUE(colorNear(pixelAt(image, 45, y), kBlue)) << "y " << y;
        EXPECT_TRUE(colorNear(pixelAt(image, 54, y), kBlue)) << "y " << y;
    }
    for (int y : {52, 55, 58}) {
        EXPECT_TRUE(colorNear(pixelAt(image, 45, y), kRed)) << "y " << y;
        EXPECT_TRUE(colorNear(pixelAt(image, 54, y), kRed)) << "y " << y;
    }
    // Scaling before rotating would give 6 wide and 40 high; not rotating, 40 wide and 6 high.
    for (int x : {42, 57}) EXPECT_TRUE(colorNear(pixelAt(image, x, 50), kBlack)) << "x " << x;
    for (int y : {38, 61}) EXPECT_TRUE(colorNear(pixelAt(image, 50, y), kBlack)) << "y " << y;
}

TEST(SdlRenderer, FadingNodeBlendsWithWhatIsBelow) {
    OffscreenScene offscreen;
    ASSERT_TRUE(offscreen.isReady());
    offscreen.scene()->addChild(LayerColor::create(kRed));
    Sprite* fading = box(40, 40, Color3B::WHITE);
    fading->setPosition(50, 50);
    offscreen.scene()->addChild(fading);
    fading->runAction(FadeTo::create(1.f, 0));

    EXPECT_TRUE(colorNear(pixelAt(offscreen.draw(), 50, 50), kWhite));
    offscreen.runner().advance(0.5);
    // Half-way: opacity 127 of white over red.
    EXPECT_TRUE(colorNear(pixelAt(offscreen.draw(), 50, 50), Color4B(255, 127, 127, 255)));
    offscreen.runner().advance(0.5);
    EXPECT_TRUE(colorNear(pixelAt(offscreen.draw(), 50, 50), kRed));
}

TEST(SdlRenderer, TintMultipliesThePicturesPixels) {
    OffscreenScene offscreen;
    ASSERT_TRUE(offscreen.isReady());
    Sprite* sprite = Sprite::createWithTexture(solidTexture(20, 20, Color4B(200, 200, 200, 255)));
    sprite->setPosition(50, 50);
    offscreen.scene()->addChild(sprite);
    sprite->runAction(TintTo::create(1.f, Color3B(255, 0, 128)));

    offscreen.runner().advance(0.5);
    // The tint starts at white and is half-way at about (255, 127, 191): 200 x 127 / 255 is about
    // 100 and 200 x 191 / 255 about 150.
    EXPECT_TRUE(colorNear(pixelAt(offscreen.draw(), 50, 50), Color4B(200, 100, 150, 255)));
    offscreen.runner().advance(0.5);
    EXPECT_TRUE(colorNear(pixelAt(offscreen.draw(), 50, 50), Color4B(200, 0, 100, 255)));
}

TEST(SdlRenderer, TranslucentColourBandCoversExactlyItsRows) {
    OffscreenScene offscreen;
    ASSERT_TRUE(offscreen.isReady());
    offscreen.scene()->addChild(LayerColor::create(kWhite));
    LayerColor* band = LayerColor::create(Color4B(0, 0, 128, 160), 100, 20);
    band->setPosition(0, 40);
    offscreen.scene()->addChild(band);

    const Image image = offscreen.draw();
    // 160/255 of (0, 0, 128) over white.
    const Color4B mixed(95, 95, 175, 255);
    // White keeps 95/255 of its 255, which is 95; blue gets 128 x 160 / 255, about 80, on top,
    // which makes 175.
    for (int x : {0, 50, 99}) {
        EXPECT_TRUE(colorNear(pixelAt(image, x, 40), mixed)) << "x " << x;
        EXPECT_TRUE(colorNear(pixelAt(image, x, 59), mixed)) << "x " << x;
        EXPECT_TRUE(colorNear(pixelAt(image, x, 39), kWhite)) << "x " << x;
        EXPECT_TRUE(colorNear(pixelAt(image, x, 60), kWhite)) << "x " << x;
    }
}

TEST(SdlRenderer, TrimmedFrameLandsWhereItsUntrimmedBoxSays) {
    OffscreenScene offscreen;
    ASSERT_TRUE(offscreen.isReady());
    // A 60 x 40 picture of which only an 8 x 6 green patch was stored, 30 from the left and 10 up.
    SpriteFrame* frame =
        SpriteFrame::create(solidTexture(8, 6, kGreen), Rect(0, 0, 8, 6), Vec2(30, 10), Size(60, 40));
    ASSERT_NE(frame, nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    sprite->setPosition(50, 50);  // the box spans x 20..80, y 30..70
    offscreen.scene()->addChild(sprite);

    const Image image = offscreen.draw();
    // The box starts at (20, 30), so the patch offset (30, 10) puts the green at x 50 to 57 and y
    // 40 to 45.
    for (int x : {50, 57}) {
        for (int y : {40, 45}) EXPECT_TRUE(colorNear(pixelAt(image, x, y), kGreen)) << x << ", " << y;
    }
    // One pixel beyond each side of the patch, then the box's corner and its centre, where the
    // patch would show if its offset were ignored.
    for (auto [x, y] : {std::pair{49, 42}, {58, 42}, {53, 39}, {53, 46}, {20, 30}, {50, 50}}) {
        EXPECT_TRUE(colorNear(pixelAt(image, x, y), kBlack)) << x << ", " << y;
    }
}

TEST(SdlRenderer, ClipRectanglesNestByIntersection) {
    OffscreenScene offscreen;
    ASSERT_TRUE(offscreen.isReady());
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(10, 10, 50, 50));
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(30, 30, 60, 60));
    inner->addChild(LayerColor::create(kRed));
    outer->addChild(inner);
    outer->addChild(box(4, 4, Color3B::GREEN));  // drawn after the inner clip has closed
    // The last child is the green box just added. It lies in the outer clip but not in the inner
    // one, so it shows only if closing the inner clip brings the outer one back.
    outer->getChildren().back()->setPosition(12, 12);
    offscreen.scene()->addChild(outer);

    const Image image = offscreen.draw();
    // Red only where both clips hold: x and y from 30 to 60.
    for (auto [x, y] : {std::pair{30, 30}, {59, 59}, {45, 45}}) {
        EXPECT_TRUE(colorNear(pixelAt(image, x, y), kRed)) << x << ", " << y;
    }
    // The first four lie just outside the shared square, (75, 75) is in the inner clip alone and
    // (5, 5) in neither.
    for (auto [x, y] : {std::pair{29, 45}, {60, 45}, {45, 29}, {45, 60}, {75, 75}, {5, 5}}) {
        EXPECT_TRUE(colorNear(pixelAt(image, x, y), kBlack)) << x << ", " << y;
    }
    EXPECT_TRUE(colorNear(pixelAt(image, 12, 12), kGreen));
}

TEST(SdlRenderer, LabelDrawsInsideItsBox) {
    OffscreenScene offscreen(160, 60);
    ASSERT_TRUE(offscreen.isReady());
    Label* label = Label::createWithSystemFont("TAMARKU", "", 24);
    ASSERT_NE(label, nullptr);
    label->setPosition(80, 30);
    offscreen.scene()->addChild(label);

    const Image image = offscreen.draw();
    const Rect box = label->getBoundingBox();
    int lit = 0, litOutside = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 160; ++x) {
            if (pixelAt(image, x, y).r < 128) continue;
            // Tests the pixel's centre: the corner of a pixel on the box's edge could fall on the
            // wrong side.
            const bool inside = box.containsPoint(Vec2(x + 0.5f, y + 0.5f));
            (inside ? lit : litOutside)++;
        }
    }
    // Without a floor on the lit pixels, an empty picture would pass the check below.
    EXPECT_GT(lit, 50);
    EXPECT_EQ(litOutside, 0);
    // "T" is as wide at its top as the bar of its stem is at the middle: the glyphs stand upright.
    int topRowLit = 0, bottomRowLit = 0;
    // Looks at the first 14 columns, where the T stands. Its bar puts more lit pixels above the
    // middle of the box than its stem puts below; upside down, the counts would change places.
    const int left = static_cast<int>(box.getMinX());
    for (int x = left; x < left + 14; ++x) {
        for (int y = 0; y < 60; ++y) {
            if (pixelAt(image, x, y).r < 128) continue;
            if (y > box.getMidY())
                ++topRowLit;
            else
                ++bottomRowLit;
        }
    }
    EXPECT_GT(topRowLit, bottomRowLit);
}

// Two triangles covering the rectangle, all corners of one colour.
std::vector<Vertex> quad(const Rect& r, const Color4B& color) {
    // v is 1 at the lower corners and 0 at the upper ones, since a texture's first row is its top
    // one.
    const Vertex bl{Vec2(r.getMinX(), r.getMinY()), Vec2(0, 1), color};
    const Vertex br{Vec2(r.getMaxX(), r.getMinY()), Vec2(1, 1), color};
    const Vertex tl{Vec2(r.getMinX(), r.getMaxY()), Vec2(0, 0), color};
    const Vertex tr{Vec2(r.getMaxX(), r.getMaxY()), Vec2(1, 0), color};
    return {bl, br, tl, tl, br, tr};
}

TEST(SdlRenderer, AdditiveDrawingAddsLightWeightedByAlpha) {
    OffscreenScene offscreen;
    ASSERT_TRUE(offscreen.isReady());
    SdlRenderer& renderer = offscreen.target().getRenderer();
    RefPtr<Texture> glow = solidTexture(4, 4, Color4B(100, 255, 0, 128));
    renderer.beginFrame(Color4B(200, 0, 0, 255));
    renderer.setBlendMode(BlendMode::Additive);
    const auto vertices = quad(Rect(40, 40, 20, 20), kWhite);
    renderer.drawTriangles(glow, vertices.data(), 6);
    renderer.setBlendMode(BlendMode::Alpha);
    renderer.endFrame();

    const Image image = offscreen.target().readPixels();
    // Red is 200 + 100 x 128 / 255, about 250; green is 255 x 128 / 255 = 128. Plain alpha
    // blending would have dimmed the 200 first and given about 150.
    EXPECT_TRUE(colorNear(pixelAt(image, 50, 50), Color4B(250, 128, 0, 255)));
    EXPECT_TRUE(colorNear(pixelAt(image, 20, 20), Color4B(200, 0, 0, 255)));
}

TEST(SdlRenderer, EmptyAndUnbalancedClipsDrawNothingAndDoNotBreakTheFrame) {
    OffscreenScene offscreen;
    ASSERT_TRUE(offscreen.isReady());
    SdlRenderer& renderer = offscreen.target().getRenderer();
    const auto everywhere = quad(Rect(0, 0, 100, 100), kRed);
    LogCapture log;
    renderer.beginFrame(kBlack);
    renderer.pushClipRect(Rect(10, 10, 20, 20));
    renderer.pushClipRect(Rect(50, 50, 20, 20));  // no overlap with the clip below
    // With both clips open nothing may be drawn, neither in the first square nor in the second:
    // (15, 15) and (55, 55) are looked at below.
    renderer.drawTriangles(nullptr, everywhere.data(), 6);
    renderer.popClipRect();
    renderer.popClipRect();
    renderer.popClipRect();                       // one too many
    renderer.pushClipRect(Rect(80, 80, 10, 10));  // left open
    renderer.endFrame();
    // Both mistakes are logged, the surplus pop and the clip left open, and the frame can still be
    // read back.
    EXPECT_TRUE(log.contains("never opened"));
    EXPECT_TRUE(log.contains("still open"));
    const Image first = offscreen.target().readPixels();
    EXPECT_TRUE(colorNear(pixelAt(first, 15, 15), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(first, 55, 55), kBlack));

    // The next frame starts unclipped.
    renderer.beginFrame(kBlack);
    renderer.drawTriangles(nullptr, everywhere.data(), 6);
    renderer.endFrame();
    // (5, 5) lies outside all three earlier clips, so red here shows that none of them lived on,
    // not even the one left open.
    EXPECT_TRUE(colorNear(pixelAt(offscreen.target().readPixels(), 5, 5), kRed));
}

TEST(SdlRenderer, LetterboxKeepsTheDesignAreaAndNothingSpillsIntoTheBars) {
    // A 100 x 100 window showing a 50 x 100 design: bars of 25 on both sides.
    OffscreenScene offscreen(100, 100);
    ASSERT_TRUE(offscreen.isReady());
    // SHOW_ALL takes the smaller of 100 / 50 and 100 / 100, so the scale is 1 and the 50 pixels
    // left over make two bars of 25.
    Director::getInstance()->getOpenGLView()->setDesignResolutionSize(50, 100, ResolutionPolicy::SHOW_ALL);
    Director::getInstance()->setClearColor(Color4B(0, 0, 255, 255));
    Sprite* wide = box(200, 10, Color3B::RED);  // far wider than the design area
    wide->setPosition(25, 50);
    offscreen.scene()->addChild(wide);
    Sprite* corner = box(2, 2, Color3B::GREEN);
    corner->setPosition(1, 99);  // the design area's top-left corner
    offscreen.scene()->addChild(corner);

    const Image area = offscreen.draw();
    SdlRenderer& renderer = offscreen.target().getRenderer();
    EXPECT_EQ(renderer.getDesignArea(), (SdlRenderer::PixelRect{25, 0, 50, 100}));
    EXPECT_EQ(area.getWidth(), 50);
    EXPECT_EQ(area.getHeight(), 100);
    EXPECT_TRUE(colorNear(pixelAt(area, 0, 99), kGreen));

    const Image window = renderer.readPixels({0, 0, 100, 100});
    EXPECT_TRUE(colorNear(pixelAt(window, 26, 99), kGreen));
    EXPECT_TRUE(colorNear(pixelAt(window, 50, 20), kBlue));  // the clear colour fills the design area
    // The sprite would reach from -75 to 125 in design units. The checks stand on the outer and
    // inner edge of both bars, at a row the sprite crosses and at one where only the clear colour
    // could spill.
    for (int x : {0, 24, 75, 99}) {
        EXPECT_TRUE(colorNear(pixelAt(window, x, 50), kBlack)) << "x " << x;
        EXPECT_TRUE(colorNear(pixelAt(window, x, 20), kBlack)) << "x " << x;
    }
    for (int x : {25, 50, 74}) EXPECT_TRUE(colorNear(pixelAt(window, x, 50), kRed)) << "x " << x;
}

TEST(SdlRenderer, APictureOfAnotherSizeScalesTheWholeFrame) {
    // The window is 50 x 50 frame units; the picture has 100 x 100 pixels: two per unit.
    HeadlessRunner runner(Size(50, 50));
    auto target = SdlOffscreenTarget::create(100, 100);
    ASSERT_NE(target, nullptr);
    target->attachToDirector();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    Sprite* square = box(10, 10, Color3B::RED);
    square->setPosition(10, 10);  // units 5..15: pixels 10..30
    scene->addChild(square);
    runner.step(0.f);

    const Image image = target->readPixels();
    ASSERT_EQ(image.getWidth(), 100);
    // Pixels 10 and 29 are the first and last inside; 9 and 30 are their neighbours outside, so a
    // shift or a size wrong by one pixel shows.
    EXPECT_TRUE(colorNear(pixelAt(image, 10, 10), kRed));
    EXPECT_TRUE(colorNear(pixelAt(image, 29, 29), kRed));
    EXPECT_TRUE(colorNear(pixelAt(image, 9, 20), kBlack));
    EXPECT_TRUE(colorNear(pixelAt(image, 30, 20), kBlack));
}

TEST(SdlRenderer, TexturesAreUploadedOnceAndReleasedWithEitherSide) {
    HeadlessRunner runner(Size(20, 20));
    auto target = SdlOffscreenTarget::create(20, 20);
    ASSERT_NE(target, nullptr);
    target->attachToDirector();
    SdlRenderer& renderer = target->getRenderer();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    // Held here, so this texture outlives the target and can still be asked about the renderer
    // afterwards.
    RefPtr<Texture> kept = solidTexture(4, 4, kGreen);
    Sprite* dying = Sprite::createWithTexture(solidTexture(4, 4, kRed));
    // Two sprites share one texture, so three sprites over two frames must end in two uploads.
    for (Sprite* s : {Sprite::createWithTexture(kept), Sprite::createWithTexture(kept), dying}) {
        scene->addChild(s);
    }
    runner.step(0.f);
    runner.step(0.f);
    EXPECT_EQ(renderer.getUploadedTextureCount(), 2u);
    EXPECT_NE(kept->getRendererHandle(&renderer), nullptr);

    // The texture goes first: its copy goes with it.
    dying->removeFromParent();
    runner.step(0.f);
    EXPECT_EQ(renderer.getUploadedTextureCount(), 1u);

    // The renderer goes first: the texture's slot is emptied, and the director draws nothing.
    target.reset();
    // The renderer is destroyed by now; only its address may be used, as the key to compare with.
    EXPECT_EQ(kept->getRendererHandle(&renderer), nullptr);
    EXPECT_NE(Director::getInstance()->getRenderer(), &renderer);
    // The scene is still running, so this frame has to get by without the target's renderer.
    runner.step(0.f);
}

TEST(SdlRenderer, CaptureWritesTheDrawnFrameAsPng) {
    OffscreenScene offscreen(40, 30);
    ASSERT_TRUE(offscreen.isReady());
    offscreen.scene()->addChild(LayerColor::create(Color4B(10, 200, 30, 255)));
    // Two flags, so that a callback that never ran can be told from one that reported failure.
    bool answered = false, written = false;
    std::string path;
    Director::getInstance()->captureScreen(
        [&](bool ok, const std::string& fullPath) {
            answered = true;
            written = ok;
            path = fullPath;
        },
        "screenshot.png");
    // The capture is answered during this step; the callback writes to locals, which must
    // therefore still be in scope.
    offscreen.runner().step();

    ASSERT_TRUE(answered);
    EXPECT_TRUE(written);
    const Image saved = Image::load(path);
    ASSERT_EQ(saved.getWidth(), 40);
    ASSERT_EQ(saved.getHeight(), 30);
    // Compared exactly: PNG is lossless and the colour is opaque, so nothing may have been mixed
    // or rounded.
    EXPECT_EQ(pixelAt(saved, 20, 15), Color4B(10, 200, 30, 255));
    EXPECT_EQ(path, FileUtils::getInstance()->getWritablePath() + "screenshot.png");
}

}  // namespace
}  // namespace tk::testing

namespace tk::testing {
namespace {

// The renderer keeps its own copy of a picture from a file; the texture's decoded copy goes, and
// comes back from the file only if something asks for it again.
TEST(SdlRenderer, AnUploadedFilePictureKeepsNoSecondCopyOfItsPixels) {
    OffscreenScene offscreen(64, 32);
    ASSERT_TRUE(offscreen.isReady());
    Texture* texture = Texture::createWithFile(TAMARKU_TEST_DATA "/atlas/test_atlas.png");
    ASSERT_TRUE(texture);
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->setPosition(32, 16);
    offscreen.scene()->addChild(sprite);
    const Image first = offscreen.draw();
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_TRUE(colorNear(pixelAt(first, 17, 30), Color4B(64, 0, 200, 255)));
    EXPECT_EQ(offscreen.draw().getPixels(), first.getPixels()) << "drawn again from the renderer's copy";
    EXPECT_FALSE(texture->isDecoded());
}

}  // namespace
}  // namespace tk::testing

namespace tk::testing {
namespace {

// 37 x 70 opaque pixels of a pattern: two bands of 32 rows and one of 6.
Image patternImage() {
    Image image(37, 70);
    PixelBuffer& pixels = image.getPixels();
    // Each row begins 205 further on in the pattern, modulo 251, than the one above: row 0 starts
    // with red 0, row 32 with 34 and row 64 with 68. Bands in the wrong place or order therefore
    // change the picture.
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 4 == 3 ? 255 : static_cast<uint8_t>((i * 37) % 251);
    return image;
}

Image drawnAlone(OffscreenScene& offscreen, Texture* texture) {
    offscreen.scene()->removeAllChildren();
    Sprite* sprite = Sprite::createWithTexture(texture);
    // Puts the picture's bottom left corner at the origin, so one texel falls on one pixel and no
    // smoothing mixes neighbours.
    sprite->setAnchorPoint(Vec2::ZERO);
    offscreen.scene()->addChild(sprite);
    return offscreen.draw();
}

TEST(SdlRenderer, APictureHandedOverInBandsDrawsAsTheSamePictureUploadedWhole) {
    OffscreenScene offscreen(40, 80);
    ASSERT_TRUE(offscreen.isReady());
    const Image image = patternImage();
    const std::string path = FileUtils::getInstance()->getWritablePath() + "pattern.png";
    ASSERT_TRUE(image.savePng(path));
    // The frames hand the bands of the cached textures over.
    RefPtr<Texture> banded = TextureCache::getInstance().addImage(path);
    ASSERT_TRUE(banded);
    banded->decodeInBackground();
    // Bounds the wait, so a decode that never ends fails the assertion below instead of hanging
    // the test.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (banded->isDecodingInBackground() && std::chrono::steady_clock::now() < giveUp) {
        offscreen.runner().step(0.f);
        std::this_thread::yield();
    }
    ASSERT_FALSE(banded->isDecodingInBackground());
    // No sprite has drawn this texture yet, so the handle must come from the handed-over bands.
    EXPECT_NE(banded->getRendererHandle(&offscreen.target().getRenderer()), nullptr) << "made from its bands";
    EXPECT_FALSE(banded->isDecoded());

    const Image fromBands = drawnAlone(offscreen, banded.get());
    const Image fromWhole = drawnAlone(offscreen, Texture::createWithImage(image));
    EXPECT_EQ(fromBands.getPixels(), fromWhole.getPixels());
    // The cache is shared by the whole program; without this the picture could stay in it for
    // later tests.
    TextureCache::getInstance().removeTexture(banded.get());
    // The drawn pixel (0, 0) is at the bottom, which is image row 69, in the third band (rows 64
    // to 69). Its first byte is 69 x 37 x 4 = 10212, where the pattern gives 89, 126 and 163.
    EXPECT_EQ(pixelAt(fromBands, 0, 0), Color4B(image.getPixels()[69 * 37 * 4], image.getPixels()[69 * 37 * 4 + 1],
                                                     image.getPixels()[69 * 37 * 4 + 2], 255))
        << "the last band's first pixel";
}

// A part of an atlas that is wholly opaque is copied without blending (SDL's software renderer
// then needs no scratch copy to scale it): the same pixels as a blended copy, over anything.
TEST(SdlRenderer, AnOpaquePictureScaledWithoutBlendingLooksAsBlended) {
    OffscreenScene offscreen(90, 130);
    ASSERT_TRUE(offscreen.isReady());
    // 300 x 70: opaque, but for a see-through column at the right, which the sprite leaves out.
    Image image(300, 70);
    PixelBuffer& pixels = image.getPixels();
    for (size_t i = 0; i < pixels.size(); ++i) {
        const bool lastColumn = (i / 4) % 300 == 299;
        pixels[i] = i % 4 == 3 ? (lastColumn ? 0 : 255) : static_cast<uint8_t>((i * 53) % 241);
    }
    const std::string path = FileUtils::getInstance()->getWritablePath() + "opaque.png";
    ASSERT_TRUE(image.savePng(path));
    RefPtr<Texture> banded = TextureCache::getInstance().addImage(path);
    ASSERT_TRUE(banded);
    banded->decodeInBackground();
    while (banded->isDecodingInBackground()) {
        offscreen.runner().step(0.f);
        std::this_thread::yield();
    }
    // The see-through column has index 299, so a width of 299 leaves it out and 300 takes it in.
    ASSERT_TRUE(banded->isOpaque(0, 0, 299, 70)) << "known from the bands";
    ASSERT_FALSE(banded->isOpaque(0, 0, 300, 70));

    auto drawn = [&offscreen](Texture* texture) {
        offscreen.scene()->removeAllChildren();
        // This coloured layer would show through wherever the two ways of copying treated alpha
        // differently.
        offscreen.scene()->addChild(LayerColor::create(Color4B(200, 30, 90, 255)));
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(0, 0, 299, 70));
        // 299 x 0.29 is about 86.7 and 70 x 1.7 is 119, so the scaled sprite fits the 90 x 130
        // window with the backdrop visible around it.
        sprite->setScale(0.29f, 1.7f);
        sprite->setPosition(45, 65);
        offscreen.scene()->addChild(sprite);
        return offscreen.draw();
    };
    const Image opaque = drawn(banded.get());
    // Starts at the value the check refuses, so a query that sets nothing cannot pass.
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(offscreen.target().getRenderer().upload(banded.get()), &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_NONE) << "copied without blending";
    const Image blended = drawn(Texture::createWithImage(image));
    EXPECT_EQ(opaque.getPixels(), blended.getPixels());
    TextureCache::getInstance().removeTexture(banded.get());
}

// A label's pixels are made again from its text: once the renderer holds them, the label keeps none.
TEST(SdlRenderer, ALabelsPixelsGoOnceTheRendererHoldsThemAndComeBackTheSame) {
    OffscreenScene offscreen(200, 80);
    ASSERT_TRUE(offscreen.isReady());
    Label* label = Label::createWithSystemFont("タマルク Tamarku", "", 28);
    ASSERT_NE(label, nullptr);
    label->setAnchorPoint(Vec2::ZERO);
    offscreen.scene()->addChild(label);
    Texture* texture = label->getTexture();
    ASSERT_TRUE(texture && texture->getImage());
    // A copy, taken before the first draw, because drawing lets the label's own pixels go.
    const Image made = *texture->getImage();
    const Image first = offscreen.draw();
    EXPECT_FALSE(texture->isDecoded());
    EXPECT_EQ(offscreen.draw().getPixels(), first.getPixels());
    // Asking for the image makes the pixels again; they must match byte for byte what the label
    // first held.
    ASSERT_TRUE(texture->getImage());
    EXPECT_EQ(texture->getImage()->getPixels(), made.getPixels());
}

}  // namespace
}  // namespace tk::testing
