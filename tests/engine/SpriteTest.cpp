/*
 * Draws small node trees into a recorder in place of a screen and checks what arrives there:
 * vertices, texture coordinates, colours and clip events. A test hangs its nodes under the shared
 * root and calls draw(), which empties the recording and visits the tree from the identity
 * transform, so corners come out in the root's own coordinates. The named frames come from an
 * atlas that SetUp loads and TearDown drops again, which keeps cached frames and textures from
 * passing between tests.
 */
#include <gtest/gtest.h>

#include "VertexCapture.h"
#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/TextureCache.h"
#include "scene/ClippingRectangleNode.h"
#include "scene/Scale9Sprite.h"
#include "scene/Sprite.h"
#include "scene/SpriteFrameCache.h"

using tk::AffineTransform;
using tk::Color4B;
using tk::Node;
using tk::Rect;
using tk::Size;
using tk::Sprite;
using tk::Vec2;

namespace {

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        tk::FileUtils::getInstance()->setSearchPaths({TAMARKU_TEST_DATA});
        // A fatal failure here makes gtest skip the test body, so the tests can count on the
        // frames and on root.
        ASSERT_TRUE(tk::SpriteFrameCache::getInstance().addSpriteFramesWithFile("atlas/test_atlas.plist"));
        root = Node::create();
    }
    void TearDown() override {
        // The tree lets go of its nodes first, then the caches of theirs; the pool comes last and
        // drops what was created without finding a parent.
        root.reset();
        tk::SpriteFrameCache::getInstance().removeSpriteFrames();
        tk::TextureCache::getInstance().removeAllTextures();
        tk::AutoreleasePool::current().drain();
    }
    void draw() {
        capture.clear();
        root->visit(capture, AffineTransform::IDENTITY);
    }
    // A quad is two triangles that share the diagonal from bottom right to top left. Index 0 is
    // therefore the bottom left corner, 2 and 3 the top left and 5 the top right, which the
    // texture coordinate checks below rely on. The ASSERT leaves only this helper, not the calling
    // test.
    static void expectCorners(const std::vector<tk::Vertex>& v, Vec2 bottomLeft, Vec2 bottomRight,
                              Vec2 topLeft, Vec2 topRight) {
        ASSERT_EQ(v.size(), 6u);
        const Vec2 expected[6] = {bottomLeft, bottomRight, topLeft, topLeft, bottomRight, topRight};
        for (int i = 0; i < 6; ++i) {
            EXPECT_TRUE(v[i].position.fuzzyEquals(expected[i], 1e-3f))
                << "corner " << i << ": " << v[i].position.x << ", " << v[i].position.y;
        }
    }

    tk::RefPtr<Node> root;
    VertexCapture capture;
};

TEST_F(SpriteTest, TrimmedFrameLandsAtItsOffsetInsideTheUntrimmedBoxThroughParentTransforms) {
    Node* parent = Node::create();
    parent->setScale(2.f);
    parent->setRotation(90.f);  // clockwise: (x, y) becomes (y, -x)
    root->addChild(parent);
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 20));
    sprite->setPosition(100, 50);  // anchored in the middle: its box spans (84, 40) to (116, 60)
    parent->addChild(sprite);
    draw();
    ASSERT_EQ(capture.draws.size(), 1u);
    EXPECT_EQ(capture.draws[0].texture, sprite->getTexture());
    // The stored 8 x 4 part sits 10 from the box's left and 14 above its bottom.
    auto world = [](float x, float y) { return Vec2(2.f * y, -2.f * x); };
    // The box starts at (84, 40), so the part starts at (84 + 10, 40 + 14) = (94, 54) and ends 8 x
    // 4 further, at (102, 58). The parent's scale and turn take (94, 54) to (108, -188).
    expectCorners(capture.draws[0].vertices, world(94, 54), world(102, 54), world(94, 58), world(102, 58));
    // The texture coordinates cut out the frame's pixels of the 64 x 32 atlas, top row first.
    const auto& v = capture.draws[0].vertices;
    // Vertex 0 is the bottom left corner. Atlas rows count down from the top, so the lower edge
    // has the larger value, 4/32, and the upper edge 0.
    EXPECT_TRUE(v[0].texCoord.fuzzyEquals(Vec2(16.f / 64, 4.f / 32), 1e-6f));
    EXPECT_TRUE(v[5].texCoord.fuzzyEquals(Vec2(24.f / 64, 0.f), 1e-6f));
}

TEST_F(SpriteTest, FlippingMirrorsTheTrimmedPartInsideTheBox) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("trimmed.png");
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    sprite->setFlippedX(true);
    root->addChild(sprite);
    draw();
    // The margins swap sides: 10 on the left becomes 32 - 10 - 8 = 14, so the part spans 14 to 22.
    // The heights stay as they were.
    expectCorners(capture.draws.at(0).vertices, Vec2(14, 14), Vec2(22, 14), Vec2(14, 18), Vec2(22, 18));
    // The left corner now takes the larger coordinate: the pixels are mirrored too, not just
    // moved.
    EXPECT_GT(capture.draws[0].vertices[0].texCoord.x, capture.draws[0].vertices[1].texCoord.x);
}

TEST_F(SpriteTest, VertexColourCarriesTheDisplayedColourAndOpacity) {
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->setOpacity(128);
    root->addChild(parent);
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, 30, 10));
    sprite->setColor(tk::Color3B(255, 0, 0));
    sprite->setOpacity(128);
    sprite->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    parent->addChild(sprite);
    draw();
    ASSERT_EQ(capture.draws.size(), 1u);
    // A sprite given a rectangle but no picture draws a plain quad without a texture.
    EXPECT_EQ(capture.draws[0].texture, nullptr);
    expectCorners(capture.draws[0].vertices, Vec2(0, 0), Vec2(30, 0), Vec2(0, 10), Vec2(30, 10));
    for (const tk::Vertex& vertex : capture.draws[0].vertices) {
        EXPECT_EQ(vertex.color, Color4B(255, 0, 0, sprite->getDisplayedOpacity()));
    }
    // The parent's opacity multiplies the child's: 128 * 128 / 255 is about 64, and the tolerance
    // of 1 leaves room for rounding.
    EXPECT_NEAR(sprite->getDisplayedOpacity(), 64, 1);
    sprite->setVisible(false);
    draw();
    EXPECT_TRUE(capture.draws.empty());
}

TEST_F(SpriteTest, ChangingTheFrameTakesItsUntrimmedSize) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("whole.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    sprite->setSpriteFrame("trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), Size(32, 20));
    // The content size is the untrimmed box while the texture rectangle covers just the stored
    // pixels.
    EXPECT_EQ(sprite->getTextureRect(), Rect(16, 0, 8, 4));
    // A rectangle set by hand replaces the trimmed frame with an untrimmed one, so the box shrinks
    // to the rectangle.
    sprite->setTextureRect(Rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
    EXPECT_FALSE(sprite->getSpriteFrame()->isTrimmed());

    tk::LogCapture log;
    // An unknown name is logged and leaves the sprite with the frame it had.
    sprite->setSpriteFrame("missing.png");
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(4, 4));
}

TEST_F(SpriteTest, MissingPicturesGiveNullWithTheirName) {
    tk::LogCapture log;
    EXPECT_FALSE(Sprite::createWithSpriteFrameName("no_frame.png"));
    EXPECT_FALSE(Sprite::create("atlas/no_file.png"));
    EXPECT_FALSE(tk::Scale9Sprite::createWithSpriteFrameName("no_nine.png"));
    EXPECT_TRUE(log.contains("no_frame.png"));
    EXPECT_TRUE(log.contains("no_file.png"));
    EXPECT_TRUE(log.contains("no_nine.png"));
    Sprite* file = Sprite::create("atlas/dot.png");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->getContentSize(), Size(4, 4));
}

TEST_F(SpriteTest, ScaleNineKeepsCornersAndStretchesTheRest) {
    auto* nine = tk::Scale9Sprite::createWithSpriteFrameName("nine.png", Rect(4, 4, 4, 4));
    ASSERT_TRUE(nine);
    nine->setPreferredSize(Size(40, 20));
    nine->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    root->addChild(nine);
    draw();
    const auto vertices = capture.vertices();
    // Nine patches of six vertices each. The centre is the fifth patch, hence the range from 24 to
    // 30 below.
    ASSERT_EQ(vertices.size(), 54u);
    // The top-left corner: 4 x 4 units at the top-left of the box, from the frame's first pixels.
    std::vector<tk::Vertex> corner(vertices.begin(), vertices.begin() + 6);
    expectCorners(corner, Vec2(0, 16), Vec2(4, 16), Vec2(0, 20), Vec2(4, 20));
    EXPECT_TRUE(corner[2].texCoord.fuzzyEquals(Vec2(32.f / 64, 0.f), 1e-6f));
    // The centre stretches to 32 x 12.
    std::vector<tk::Vertex> centre(vertices.begin() + 24, vertices.begin() + 30);
    expectCorners(centre, Vec2(4, 4), Vec2(36, 4), Vec2(4, 16), Vec2(36, 16));

    // Smaller than both caps: they shrink in proportion and the middle bands vanish.
    nine->setPreferredSize(Size(6, 6));
    draw();
    const auto small = capture.vertices();
    ASSERT_EQ(small.size(), 24u);
    std::vector<tk::Vertex> shrunk(small.begin(), small.begin() + 6);
    expectCorners(shrunk, Vec2(0, 3), Vec2(3, 3), Vec2(0, 6), Vec2(3, 6));
}

TEST_F(SpriteTest, ClippingNodePushesItsWorldRectangleAroundItsChildren) {
    auto* clip = tk::ClippingRectangleNode::create(Rect(0, 0, 50, 30));
    clip->setPosition(10, 20);
    clip->setScale(2.f);
    root->addChild(clip);
    auto* inner = tk::ClippingRectangleNode::create(Rect(5, 5, 10, 10));
    clip->addChild(inner);
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, 8, 8));
    inner->addChild(sprite);
    Sprite* beside = Sprite::create();
    beside->setTextureRect(Rect(0, 0, 8, 8));
    root->addChild(beside);
    draw();
    // Rectangles are pushed in world units. The outer one is 50 x 30 doubled at (10, 20); the
    // inner one starts at (10 + 5 * 2, 20 + 5 * 2) = (20, 30). Both are popped before the sibling
    // draws.
    EXPECT_EQ(capture.events, (std::vector<std::string>{"push 10 20 100 60", "push 20 30 20 20", "draw",
                                                        "pop", "pop", "draw"}));
    EXPECT_EQ(capture.draws[0].clipDepth, 2u);

    // Without clipping the node pushes nothing, but its position and scale still shape the inner
    // rectangle.
    clip->setClippingEnabled(false);
    draw();
    EXPECT_EQ(capture.events, (std::vector<std::string>{"push 20 30 20 20", "draw", "pop", "draw"}));
    // Hiding the node takes its whole subtree out of the drawing; the remaining draw is the
    // sibling's.
    clip->setVisible(false);
    draw();
    EXPECT_EQ(capture.events, (std::vector<std::string>{"draw"}));
}

}  // namespace
