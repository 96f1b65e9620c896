#include <gtest/gtest.h>

#include "base/Ref.h"
#include "platform/FileUtils.h"
#include "render/Image.h"
#include "render/OpaqueRuns.h"
#include "render/Texture.h"
#include "render/TextureCache.h"

namespace {

// 21 x 3 texels, opaque but for: row 0 fully transparent from x = 9 on (a gap of an atlas), row 1
// half-transparent at x = 12, row 2 transparent at x = 0. 21 is not a whole number of the blocks
// that the scan reads at a time.
tk::Image picture() {
    tk::Image image(21, 3);
    auto& pixels = image.getPixels();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 21; ++x) {
            uint8_t alpha = 255;
            if (y == 0 && x >= 9) alpha = 0;
            if (y == 1 && x == 12) alpha = 128;
            if (y == 2 && x == 0) alpha = 0;
            pixels[(y * 21 + x) * 4 + 3] = alpha;
        }
    }
    return image;
}

TEST(OpaqueRuns, TellsWhetherEveryTexelOfARectangleIsOpaque) {
    const tk::OpaqueRuns runs(picture());
    struct Case {
        int x, y, width, height;
        bool opaque;
    };
    const Case cases[] = {
        {0, 0, 9, 1, true},     // up to the gap
        {0, 0, 10, 1, false},   // one texel into it
        {1, 0, 8, 3, true},     // all rows, missing each one's exception
        {0, 1, 12, 1, true},    // up to the half-transparent texel
        {12, 1, 1, 1, false},   // the texel itself
        {13, 1, 8, 2, true},    // after it, to the right edge
        {0, 2, 21, 1, false},   // the first texel of the last row
        {1, 2, 20, 1, true},
        {13, 1, 9, 1, false},   // one past the right edge
        {-1, 1, 2, 1, false},   // before the left edge
        {1, 2, 3, 2, false},    // below the last row
        {2, 1, 0, 1, false},    // empty
        {2, 1, 3, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runs.covers(c.x, c.y, c.width, c.height), c.opaque)
            << c.x << ", " << c.y << ", " << c.width << " x " << c.height;
    }
    EXPECT_FALSE(tk::OpaqueRuns().covers(0, 0, 1, 1));
}

TEST(OpaqueRuns, AFileTextureKnowsItsOpacityAfterItsPixelsAreLetGo) {
    tk::FileUtils::getInstance()->setSearchPaths({TAMARKU_TEST_DATA});
    tk::Texture* texture = tk::TextureCache::getInstance().addImage("atlas/test_atlas.png");
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->isOpaque(0, 0, 1, 1));  // not decoded yet: nothing is known
    const tk::Image* image = texture->getImage();
    ASSERT_TRUE(image);
    const tk::OpaqueRuns fromPixels(*image);
    const int width = texture->getPixelsWide(), height = texture->getPixelsHigh();
    texture->releaseDecodedPixels();
    ASSERT_FALSE(texture->isDecoded());
    int opaque = 0, notOpaque = 0;
    for (int y = 0; y < height; y += 7) {
        for (int x = 0; x < width; x += 5) {
            const bool expected = fromPixels.covers(x, y, 5, 7);
            EXPECT_EQ(texture->isOpaque(x, y, 5, 7), expected) << x << ", " << y;
            ++(expected ? opaque : notOpaque);
        }
    }
    EXPECT_GT(opaque, 0);
    EXPECT_GT(notOpaque, 0);
    tk::TextureCache::getInstance().removeAllTextures();
    tk::AutoreleasePool::current().drain();
}

}  // namespace
