/*
 * Covers the way from an atlas file to usable frames. A plist gives rectangles and a texture,
 * SpriteFrameCache checks the frames and stores them by name, and TextureCache shares textures by
 * key, with their size known before their pixels are decoded. A wrong frame is left out alone with
 * a log line, while an unusable atlas adds nothing. Both caches are shared singletons, so the
 * fixture empties them around each of its tests. Two further tests follow the ownership of a
 * renderer's handle and the reading of a manifest that lists atlases.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "platform/FileUtils.h"
#include "render/TextureCache.h"
#include "scene/AtlasManifest.h"
#include "scene/SpriteFrameCache.h"

using tk::LogCapture;
using tk::Rect;
using tk::Size;
using tk::SpriteFrameCache;
using tk::TextureCache;
using tk::Vec2;

namespace {

// Gives each test empty caches. Without this, an atlas loaded by one test would count as already
// loaded in the next, which would then add no frames and log nothing.
class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Lets relative names such as "atlas/test_atlas.plist" resolve inside the test data
        // directory.
        tk::FileUtils::getInstance()->setSearchPaths({TAMARKU_TEST_DATA});
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        TextureCache::getInstance().removeAllTextures();
        // Objects still waiting in the autorelease pool are let go here, so they do not live on
        // into the next test.
        tk::AutoreleasePool::current().drain();
    }
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, LoadsFramesWithTheirTrimAndUntrimmedSize) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlas/test_atlas.plist"));
    tk::SpriteFrame* whole = cache.getSpriteFrameByName("whole.png");
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->getRect(), Rect(0, 0, 16, 16));
    EXPECT_EQ(whole->getOriginalSize(), Size(16, 16));
    EXPECT_FALSE(whole->isTrimmed());

    tk::SpriteFrame* trimmed = cache.getSpriteFrameByName("trimmed.png");
    ASSERT_TRUE(trimmed);
    // The rectangle is the 8 x 4 piece kept in the texture; the original size is the 32 x 20
    // picture before trimming.
    EXPECT_EQ(trimmed->getRect(), Rect(16, 0, 8, 4));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(32, 20));
    // 2 from the top of a 20 high picture and 4 high: the bottom edge is 14 above the bottom.
    EXPECT_EQ(trimmed->getOffset(), Vec2(10, 14));
    EXPECT_TRUE(trimmed->isTrimmed());
    // Frames of one atlas share a single texture, and it is the very object that TextureCache
    // holds under the picture's path.
    EXPECT_EQ(trimmed->getTexture(), whole->getTexture());
    EXPECT_EQ(trimmed->getTexture(), TextureCache::getInstance().getTextureForKey("atlas/test_atlas.png"));
}

TEST_F(SpriteFrameCacheTest, WrongFramesAreLeftOutAndNamed) {
    LogCapture log;
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlas/test_atlas.plist"));
    // Only the usable frames are counted. The four named below are refused one at a time and do
    // not make the load fail.
    EXPECT_EQ(cache.getSpriteFrameCount(), 3u);
    for (const char* name : {"outside.png", "overhanging_trim.png", "rotated.png", "no_height.png"}) {
        EXPECT_FALSE(cache.getSpriteFrameByName(name)) << name;
        EXPECT_TRUE(log.contains(std::string("frame \"") + name)) << name;
    }
    // A second load of the same atlas adds nothing and says nothing.
    log.clear();
    EXPECT_TRUE(cache.addSpriteFramesWithFile("atlas/test_atlas.plist"));
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(cache.getSpriteFrameCount(), 3u);
}

TEST_F(SpriteFrameCacheTest, RefusedAtlasesAddNothing) {
    LogCapture log;
    EXPECT_FALSE(cache.addSpriteFramesWithFile("atlas/no_such_atlas.plist"));
    EXPECT_TRUE(log.contains("no_such_atlas.plist"));
    EXPECT_FALSE(cache.addSpriteFramesWithFile("atlas/future_atlas.plist"));
    EXPECT_TRUE(log.contains("format version"));
    // The second argument names the picture to use. The plist itself is good here, so the missing
    // picture alone must fail the load.
    EXPECT_FALSE(cache.addSpriteFramesWithFile("atlas/test_atlas.plist", "atlas/missing.png"));
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_EQ(cache.getSpriteFrameCount(), 0u);
    // A failed load must not be remembered as loaded, or a later attempt would be taken for a
    // repeat and skipped.
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded("atlas/test_atlas.plist"));
}

// Sizes beyond what a float holds would become infinite and pass every bounds check.
TEST_F(SpriteFrameCacheTest, NumbersBeyondTheFloatRangeAreRefused) {
    // Made in memory at 64 x 32 to match the size in the metadata below, so only the frames' own
    // numbers can cause a refusal.
    tk::RefPtr<tk::Texture> texture = tk::Texture::createWithImage(tk::Image(64, 32), "huge");
    auto box = [](double width, double height) {
        return tk::PlistValue(tk::PlistMap{{"width", width}, {"height", height}});
    };
    // A float ends near 3.4e38. "wide.png" with 1e300 and "far.png" with -1e39 lie beyond it,
    // while 3e38 in "fine.png" still fits and must be kept.
    const tk::PlistMap atlas{
        {"metadata", tk::PlistMap{{"formatVersion", 1}, {"size", box(64, 32)}}},
        {"frames",
         tk::PlistMap{
             {"wide.png",
              tk::PlistMap{{"frame", tk::PlistMap{{"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}}},
                           {"sourceSize", box(1e300, 8)}}},
             {"far.png",
              tk::PlistMap{{"frame", tk::PlistMap{{"x", 0}, {"y", -1e39}, {"width", 8}, {"height", 8}}}}},
             {"fine.png",
              tk::PlistMap{{"frame", tk::PlistMap{{"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}}},
                           {"sourceSize", box(3e38, 8)}}},
         }},
    };
    LogCapture log;
    // The atlas as a whole is accepted even though two of its three frames are refused.
    ASSERT_TRUE(cache.addSpriteFramesWithDictionary(atlas, texture.get(), "huge.plist"));
    EXPECT_FALSE(cache.getSpriteFrameByName("wide.png"));
    EXPECT_FALSE(cache.getSpriteFrameByName("far.png"));
    EXPECT_TRUE(log.contains("frame \"wide.png\": \"sourceSize\" needs the numbers"));
    ASSERT_TRUE(cache.getSpriteFrameByName("fine.png"));
    EXPECT_FLOAT_EQ(cache.getSpriteFrameByName("fine.png")->getOriginalSize().width, 3e38f);
}

// Eight atlas pictures of 8192 x 8192 were decoded whole (2.8 GB) with only a note that their size
// differed from the atlas. A picture larger than its atlas says, or than the renderer holds, is
// refused from its header now and never decoded.
TEST_F(SpriteFrameCacheTest, PicturesLargerThanTheirAtlasOrTheRendererAreRefusedBeforeDecoding) {
    tk::Texture* texture = TextureCache::getInstance().addImage("atlas/test_atlas.png");  // 64 x 32
    ASSERT_TRUE(texture);
    auto box = [](double width, double height) {
        return tk::PlistValue(tk::PlistMap{{"width", width}, {"height", height}});
    };
    // The 8 x 8 frame at the origin fits every size used in this test, so each refusal comes from
    // the picture's size alone.
    const tk::PlistMap frames{
        {"whole.png", tk::PlistMap{{"frame", tk::PlistMap{{"x", 0}, {"y", 0}, {"width", 8}, {"height", 8}}}}}};
    // Claims half the real size on each side, so the 64 x 32 picture is larger than its atlas
    // allows.
    const tk::PlistMap says32x16{{"metadata", tk::PlistMap{{"formatVersion", 1}, {"size", box(32, 16)}}},
                                 {"frames", frames}};
    LogCapture log;
    EXPECT_FALSE(cache.addSpriteFramesWithDictionary(says32x16, texture, "small.plist"));
    EXPECT_TRUE(log.contains("atlas \"small.plist\" says its texture is 32 x 16, but"));
    EXPECT_TRUE(log.contains("is 64 x 32: refused before decoding"));
    EXPECT_FALSE(cache.getSpriteFrameByName("whole.png"));
    // Asking for the image after the refusal still gives null: the texture stays refused and is
    // not decoded later on demand.
    EXPECT_EQ(texture->getImage(), nullptr);
    EXPECT_FALSE(texture->isDecoded());

    // A smaller picture than the atlas says is only noted: its frames are checked against it.
    TextureCache::getInstance().removeAllTextures();
    // Needs a new texture, because the refused one no longer gives an image.
    texture = TextureCache::getInstance().addImage("atlas/test_atlas.png");
    const tk::PlistMap says128{{"metadata", tk::PlistMap{{"formatVersion", 1}, {"size", box(128, 128)}}},
                               {"frames", frames}};
    EXPECT_TRUE(cache.addSpriteFramesWithDictionary(says128, texture, "large.plist"));
    EXPECT_NE(texture->getImage(), nullptr);

    TextureCache::getInstance().removeAllTextures();
    // The limit applies per side: the height of 32 would pass, but the width of 64 does not.
    // addImage itself refuses the picture, so no texture is handed out.
    tk::Texture::setMaxSide(32);
    log.clear();
    EXPECT_EQ(TextureCache::getInstance().addImage("atlas/test_atlas.png"), nullptr);
    EXPECT_TRUE(log.contains("64 x 32 is more than the renderer holds (32 a side)"));
    // The limit is static and outlives the test. Left at 32, it would refuse this same picture in
    // later tests; 0 brings back Image::kMaxSide.
    tk::Texture::setMaxSide(0);
    EXPECT_EQ(tk::Texture::getMaxSide(), tk::Image::kMaxSide);
}

TEST_F(SpriteFrameCacheTest, RemovingAnAtlasKeepsTheOthersAndFramesInUse) {
    ASSERT_TRUE(cache.addSpriteFramesWithFile("atlas/test_atlas.plist", "atlas/test_atlas.png"));
    // This reference keeps the frame alive after the cache has dropped it.
    tk::RefPtr<tk::SpriteFrame> inUse = cache.getSpriteFrameByName("whole.png");
    // Uses the atlas's texture but was added by hand. Removal goes by the file a frame came from,
    // not by its texture, so this frame must stay.
    cache.addSpriteFrame(tk::SpriteFrame::create(inUse->getTexture(), Rect(0, 0, 2, 2)), "loose.png");
    cache.removeSpriteFramesFromFile("atlas/test_atlas.plist");
    EXPECT_FALSE(cache.getSpriteFrameByName("whole.png"));
    EXPECT_TRUE(cache.getSpriteFrameByName("loose.png"));
    EXPECT_EQ(inUse->getRect(), Rect(0, 0, 16, 16));
    // Removed files load again.
    EXPECT_TRUE(cache.addSpriteFramesWithFile("atlas/test_atlas.plist"));
    EXPECT_TRUE(cache.getSpriteFrameByName("whole.png"));
}

TEST_F(SpriteFrameCacheTest, TexturesKnowTheirSizeBeforeDecodingAndDecodeTheRightPixels) {
    TextureCache& textures = TextureCache::getInstance();
    tk::Texture* texture = textures.addImage("atlas/test_atlas.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);
    EXPECT_FALSE(texture->isDecoded());
    // A second request for the same path returns the same object instead of a second texture.
    EXPECT_EQ(textures.addImage("atlas/test_atlas.png"), texture);
    EXPECT_EQ(textures.getTextureForKey(texture->getKey()), texture);

    const tk::Image* image = texture->getImage();
    ASSERT_TRUE(image);
    auto pixel = [&](int x, int y) {
        // Rows are 64 pixels wide with four bytes per pixel, so pixel (17, 1) starts at byte (1 *
        // 64 + 17) * 4 = 324.
        const uint8_t* p = &image->getPixels()[(static_cast<size_t>(y) * 64 + x) * 4];
        return tk::Color4B(p[0], p[1], p[2], p[3]);
    };
    EXPECT_EQ(pixel(17, 1), tk::Color4B(64, 0, 200, 255));  // inside "trimmed.png"
    EXPECT_EQ(pixel(40, 20), tk::Color4B(0, 0, 0, 0));

    // Holding the old texture also keeps its address in use, so the new one can't get the same
    // address and the pointer comparison below means something.
    tk::RefPtr<tk::Texture> kept = texture;
    textures.removeTextureForKey("atlas/test_atlas.png");
    EXPECT_FALSE(textures.getTextureForKey("atlas/test_atlas.png"));
    EXPECT_NE(textures.addImage("atlas/test_atlas.png"), kept.get());
    // Removal from the cache leaves the pixels of a texture that is still held untouched.
    EXPECT_TRUE(kept->isDecoded());

    LogCapture log;
    EXPECT_FALSE(textures.addImage("atlas/missing.png"));
    EXPECT_FALSE(textures.addImage("atlas/test_atlas.plist"));  // not a picture
    EXPECT_TRUE(log.contains("missing.png"));
    EXPECT_TRUE(log.contains("test_atlas.plist"));
}

TEST(Texture, RendererHandleIsReleasedOnceByItsDeleter) {
    int released = 0;
    // The counter's own address doubles as the handle, which lets the deleter check that it gets
    // back exactly what was stored.
    auto deleter = [&](void* handle) {
        EXPECT_EQ(handle, &released);
        ++released;
    };
    // Only the addresses matter: they stand for two different renderers.
    const int rendererA = 0, rendererB = 0;
    {
        tk::RefPtr<tk::Texture> texture = tk::Texture::createWithImage(tk::Image(2, 2));
        texture->setRendererHandle(&rendererA, &released, deleter);
        EXPECT_EQ(texture->getRendererHandle(&rendererA), &released);
        // A handle is given only to the renderer that stored it; another one gets null and has to
        // make its own.
        EXPECT_EQ(texture->getRendererHandle(&rendererB), nullptr);
        // A texture holds one handle at a time, so storing one for rendererB first releases
        // rendererA's, and the count becomes 1.
        texture->setRendererHandle(&rendererB, &released, deleter);
        EXPECT_EQ(released, 1);
        EXPECT_EQ(texture->getRendererHandle(&rendererA), nullptr);
        // After the drain the RefPtr holds the last reference, so the end of the block destroys
        // the texture and releases the second handle.
        tk::AutoreleasePool::current().drain();
    }
    EXPECT_EQ(released, 2);
}

}  // namespace

TEST(AtlasManifest, ListsTheNamedAtlasesAndLeavesOutWhatItCannotUse) {
    using tk::AtlasManifest;
    using tk::PlistArray;
    using tk::PlistMap;
    using tk::PlistValue;
    // Takes both values as PlistValue, so the cases can also pass a wrong version or a string
    // where an array belongs.
    auto manifest = [](PlistValue version, PlistValue atlases) {
        PlistMap m;
        m["formatVersion"] = std::move(version);
        m["atlases"] = std::move(atlases);
        return m;
    };
    // The list used when a manifest can't be read as a whole: atlas0 to atlas7, each with a plist
    // and a png.
    const std::vector<AtlasManifest::Atlas> fallback = AtlasManifest::defaultList();
    ASSERT_EQ(fallback.size(), 8u);
    EXPECT_EQ(fallback[7].plist, "atlas7.plist");
    EXPECT_EQ(fallback[7].texture, "atlas7.png");
    std::vector<std::string> defaults;
    for (const auto& atlas : fallback) defaults.push_back(atlas.plist);
    // Each case gives the plists expected in order and the number of problems reported. In the row
    // of bad entries seven names leave one atlas and six problems: a path going up, an absolute
    // path, a png, a number, the repeated "walls.plist" and an empty path part.
    struct Case {
        const char* name;
        PlistMap manifest;
        std::vector<std::string> plists;
        size_t problems;
    } cases[] = {
        {"any names, in order", AtlasManifest::make({"walls.plist", "ui/items.plist"}),
         {"walls.plist", "ui/items.plist"}, 0},
        {"none", manifest(1, PlistArray{}), {}, 0},
        {"bad entries are left out",
         manifest(1, PlistArray{"../up.plist", "/abs.plist", "a.png", 3, "walls.plist", "walls.plist", "a//b.plist"}),
         {"walls.plist"}, 6},
        {"another version: atlas0 to atlas7", manifest(2, PlistArray{"walls.plist"}), defaults, 1},
        {"no array: atlas0 to atlas7", manifest(1, "walls.plist"), defaults, 1},
    };
    // A wrong version or a missing array costs one problem and yields the default list, even where
    // "walls.plist" would have been usable. An empty array is valid and yields no atlases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, since fromManifest reports through it and the count must belong to
        // this manifest alone.
        std::vector<std::string> problems;
        std::vector<std::string> plists;
        for (const auto& atlas : AtlasManifest::fromManifest(c.manifest, problems)) plists.push_back(atlas.plist);
        EXPECT_EQ(plists, c.plists);
        EXPECT_EQ(problems.size(), c.problems);
    }
}
