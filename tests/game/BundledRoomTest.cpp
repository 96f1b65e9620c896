// The room that ships in Resources/, read by the engine and the game as the game reads it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameDataTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "platform/FileUtils.h"
#include "render/TextureCache.h"
#include "scene/ParticleSystem.h"
#include "scene/AtlasManifest.h"
#include "scene/SpriteFrameCache.h"

namespace {

using tk::PlistValue;
using tk::Size;
using tk::SpriteFrameCache;

// The base fixture is set up first and the search paths are replaced afterwards, so these tests
// read the shipped files instead of the small test content. The frame and texture caches are
// singletons that outlive a test, which is why they are cleared on both sides of it.
class BundledRoomTest : public GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        const std::string root = std::string(TAMARKU_TEST_DATA) + "/../../Resources";
        tk::FileUtils::getInstance()->setSearchPaths({root, root + "/res"});
        restart();
        clearCaches();
    }
    void TearDown() override {
        clearCaches();
        // Drained after the caches let go of their entries and before the base fixture is torn
        // down, so objects waiting in the pool don't live on into the next test.
        tk::AutoreleasePool::current().drain();
        GameDataTest::TearDown();
    }
    static void clearCaches() {
        SpriteFrameCache::getInstance().removeSpriteFrames();
        tk::TextureCache::getInstance().removeAllTextures();
    }
    // The game's own atlases, then the room's, as the game loads them.
    static void loadAtlases() {
        // The ASSERT_ macros return from this helper only. A calling test carries on after a
        // failure here and then reports the frames it can't find.
        std::vector<tk::AtlasManifest::Atlas> atlases = tk::AtlasManifest::read("game/atlases.plist");
        ASSERT_EQ(atlases.size(), 1u);
        // One atlas of the game plus two of the room make the three checked below.
        for (tk::AtlasManifest::Atlas& atlas : tk::AtlasManifest::read()) atlases.push_back(atlas);
        ASSERT_EQ(atlases.size(), 3u);
        for (const tk::AtlasManifest::Atlas& atlas : atlases)
            ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(atlas.plist, atlas.texture)) << atlas.plist;
    }
};

TEST_F(BundledRoomTest, TheAtlasesLoadWithTheirWholeFrameSizes) {
    tk::LogCapture log;
    loadAtlases();
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    EXPECT_GT(cache.getSpriteFrameCount(), 150u);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    struct Case {
        const char* frame;
        Size size;
        bool trimmed;
    };
    // Backs and overlays of the room view share one size; items and clouds keep theirs.
    for (const Case& c : {Case{"back_4.png", Size(800, 880), false}, Case{"sup_40_cardkey.png", Size(800, 880), true},
                          Case{"cloud_2.png", Size(320, 240), true}, Case{"item_remote.png", Size(400, 400), true},
                          Case{"close.png", Size(96, 96), true}}) {
        tk::SpriteFrame* frame = cache.getSpriteFrameByName(c.frame);
        ASSERT_TRUE(frame) << c.frame;
        // The original size is the one before transparent borders were cut off. The card key
        // overlay is trimmed and still reports 800 x 880, the same as back_4.png, so the two can
        // be laid over each other without an offset of their own.
        EXPECT_EQ(frame->getOriginalSize(), c.size) << c.frame;
        EXPECT_EQ(frame->isTrimmed(), c.trimmed) << c.frame;
        EXPECT_TRUE(frame->getTexture()) << c.frame;
    }
}

TEST_F(BundledRoomTest, ParticleFilesLoadWithTheirTextures) {
    loadAtlases();
    for (const char* file : {"particle_texture.plist", "particle_tap.plist", "particle_cool.plist",
                             "particle_sparkle.plist"}) {
        tk::ParticleSystem* system = tk::ParticleSystem::create(file);
        ASSERT_TRUE(system) << file;
        EXPECT_TRUE(system->getTexture()) << file;
    }
}

TEST_F(BundledRoomTest, TheGameReadsTheRoomAndItsHintsFollowTheSolution) {
    DataManager* data = DataManager::sharedManager();
    data->setNowBack(4, ReplaceType::None);
    EXPECT_TRUE(data->getBackData().count("arrow_left"));
    EXPECT_FALSE(data->getTouchDataArray().empty());
    EXPECT_EQ(PlistValue(data->getItemData(1))["name"], PlistValue("item_remote.png"));
    EXPECT_EQ(PlistValue(data->getMiniGameData())["startFlagID"].asInt(), 100);

    // The index is the first step whose flag is still unset. With no flags that is 1, and after 1
    // to 16 it would be 17, but numbers the room doesn't use are skipped.
    EXPECT_EQ(data->getHintIndex(), 1);
    for (int flag = 1; flag <= 16; ++flag) data->setEnableFlag(flag);
    EXPECT_EQ(data->getHintIndex(), 18);  // 17 is no step of the room
    for (int flag = 18; flag <= 33; ++flag) data->setEnableFlag(flag);
    EXPECT_EQ(data->getHintIndex(), 37);  // nor are 34 to 36
    data->setEnableFlag(37);
    data->setEnableFlag(38);
    // 100 is the minigame's startFlagID checked above, so setting it moves the hints on to the
    // minigame.
    data->setEnableFlag(100);
    EXPECT_EQ(data->getHintIndex(), 101);  // the minigame's first mystery
    EXPECT_FALSE(data->getHintMessage().empty());
}

}  // namespace
