/*
 * Checks how DataManager reads the content files and hands out their records. setNowBack chooses
 * the back, and getters without an ID answer for that back, while items and animations are asked
 * for by number. A file is read once and kept, so a test must put its own files and search paths
 * in place before the first getter that needs them. Callers get copies, and whatever is missing
 * comes back as an empty value.
 */
#include <string>

#include "GameDataTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "platform/FileUtils.h"

namespace {

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

using ContentFilesTest = GameDataTest;

TEST_F(ContentFilesTest, BackRecordGettersOfTheCurrentBack) {
    DataManager* data = DataManager::sharedManager();
    // The getters below take no ID, so they all depend on this call.
    data->setNowBack(4, ReplaceType::None);
    EXPECT_EQ(PlistValue(data->getBackData())["mysteryID"].asInt(), 2);
    EXPECT_EQ(data->getSupplementsMap(), (PlistMap{{"1", PlistValue("drawer_open")}}));
    EXPECT_EQ(data->getRemoveSupplementsMap(), (PlistMap{{"2", PlistValue("poster")}}));
    EXPECT_EQ(data->getCoverNames(), PlistArray{PlistValue("cover_shelf")});
    EXPECT_EQ(data->getTemporarySupplementsVec().size(), 1u);
    EXPECT_EQ(data->getOtherFlagSupplementsVec().size(), 1u);
    EXPECT_EQ(data->getLabelSupplementsMap().size(), 2u);
    EXPECT_EQ(data->getLabelsAnswer(), PlistValue("314"));
    EXPECT_EQ(data->getSwitchSpritesMap().size(), 2u);
    // Answers are text, which keeps the leading zero of 0101 here and of 0427 below.
    EXPECT_EQ(data->getSwitchSpriteAnswer(), PlistValue("0101"));
    EXPECT_TRUE(data->getSwitchUseOrder());
    EXPECT_EQ(PlistValue(data->getDragableSupplementsMap())["name"], PlistValue("key_piece"));
    EXPECT_EQ(PlistValue(data->getSliderSupplementsMap())["answer"], PlistValue("21"));
    EXPECT_EQ(PlistValue(data->getRotateSupplementsMap())["name"], PlistValue("dial"));
    EXPECT_EQ(PlistValue(data->getOrderSupplementsMap())["answer"], PlistValue("1234"));
    EXPECT_EQ(data->getParticleVector().size(), 1u);
    EXPECT_EQ(PlistValue(data->getInputMap())["answer"], PlistValue("0427"));
    EXPECT_EQ(data->getTouchDataArray().size(), 2u);
    EXPECT_EQ(PlistValue(data->getPanelData())["x"].asFloat(), 0.5f);
}

TEST_F(ContentFilesTest, MissingKeysGiveEmptyValues) {
    DataManager* data = DataManager::sharedManager();
    data->setNowBack(1, ReplaceType::None);  // an empty back record, no touch areas, no panel
    // What empty means depends on the return type: maps and arrays have no entries, single values
    // are null and the flag is false. Callers can go through the result without asking first
    // whether the key exists.
    EXPECT_TRUE(data->getBackData().empty());
    EXPECT_TRUE(data->getSupplementsMap().empty());
    EXPECT_TRUE(data->getRemoveSupplementsMap().empty());
    EXPECT_TRUE(data->getCoverNames().empty());
    EXPECT_TRUE(data->getTemporarySupplementsVec().empty());
    EXPECT_TRUE(data->getOtherFlagSupplementsVec().empty());
    EXPECT_TRUE(data->getLabelSupplementsMap().empty());
    EXPECT_TRUE(data->getLabelsAnswer().isNull());
    EXPECT_TRUE(data->getSwitchSpritesMap().empty());
    EXPECT_TRUE(data->getSwitchSpriteAnswer().isNull());
    EXPECT_FALSE(data->getSwitchUseOrder());
    EXPECT_TRUE(data->getDragableSupplementsMap().empty());
    EXPECT_TRUE(data->getSliderSupplementsMap().empty());
    EXPECT_TRUE(data->getRotateSupplementsMap().empty());
    EXPECT_TRUE(data->getOrderSupplementsMap().empty());
    EXPECT_TRUE(data->getParticleVector().empty());
    EXPECT_TRUE(data->getInputMap().empty());
    EXPECT_TRUE(data->getTouchDataArray().empty());
    EXPECT_TRUE(data->getPanelData().empty());

    // Back 1 has a record with nothing in it, while 77 has none at all. The getters answer alike,
    // but the missing number is named in the log, as it is for item 42.
    tk::LogCapture log;
    data->setNowBack(77, ReplaceType::None);  // a back the content lacks
    EXPECT_TRUE(data->getBackData().empty());
    EXPECT_TRUE(data->getCoverNames().empty());
    EXPECT_FALSE(data->getSwitchUseOrder());
    EXPECT_TRUE(log.contains("back 77"));
    EXPECT_TRUE(data->getItemData(42).empty());
    EXPECT_TRUE(log.contains("item 42"));
}

TEST_F(ContentFilesTest, IDsAreLookedUpAsDecimalText) {
    DataManager* data = DataManager::sharedManager();
    // The key is the whole number as text, so 12 finds its own record and not that of 1 or 2. This
    // back has no touch areas or panel, and nothing of another back may show through.
    data->setNowBack(12, ReplaceType::None);
    EXPECT_EQ(data->getCoverNames(), PlistArray{PlistValue("cover_twelve")});
    EXPECT_TRUE(data->getTouchDataArray().empty());
    EXPECT_TRUE(data->getPanelData().empty());
    data->setNowBack(4, ReplaceType::None);
    EXPECT_EQ(data->getCoverNames(), PlistArray{PlistValue("cover_shelf")});
}

TEST_F(ContentFilesTest, AnimationsAndItemsAreHandedOnAsTheyAre) {
    DataManager* data = DataManager::sharedManager();
    // An animation can be any kind of value: 1 is a map, 2 a plain string and 9 is absent, which
    // gives null.
    EXPECT_EQ(data->getAnimationData(1)["duration"].asFloat(), 0.25f);
    EXPECT_EQ(data->getAnimationData(2), PlistValue("anim_two"));
    EXPECT_TRUE(data->getAnimationData(9).isNull());
    // Asked again to show that looking up an absent ID leaves nothing behind.
    EXPECT_TRUE(data->getAnimationData(9).isNull());
    EXPECT_EQ(PlistValue(data->getItemData(13))["notRemoveByCombine"], PlistValue(true));
}

TEST_F(ContentFilesTest, GettersReturnCopies) {
    DataManager* data = DataManager::sharedManager();
    data->setNowBack(4, ReplaceType::None);
    PlistMap back = data->getBackData();
    // Clearing the array inside the copied map shows that nested values are copied too, not only
    // the outer map.
    back["coverNames"].asArray().clear();
    back.erase("supplements");
    PlistArray touches = data->getTouchDataArray();
    touches.clear();
    PlistValue animation = data->getAnimationData(1);
    animation.asMap().clear();
    PlistMap item = data->getItemData(13);
    item.clear();
    PlistMap game = data->getMiniGameData();
    game.clear();

    // Read again after every copy has been emptied or cut down: a getter that handed out its
    // stored data would now come back short.
    EXPECT_EQ(data->getCoverNames().size(), 1u);
    EXPECT_EQ(data->getSupplementsMap().size(), 1u);
    EXPECT_EQ(data->getTouchDataArray().size(), 2u);
    EXPECT_FALSE(data->getAnimationData(1).asMap().empty());
    EXPECT_FALSE(data->getItemData(13).empty());
    EXPECT_FALSE(data->getMiniGameData().empty());
}

TEST_F(ContentFilesTest, EachFileIsReadOnceAndKeptEvenWhenItChanges) {
    // Written before the first item is asked for, so this is the version that gets read and kept.
    writeContent("item.plist",
                 plistText("<dict><key>1</key><dict><key>name_en</key><string>old</string></dict></dict>"));
    DataManager* data = DataManager::sharedManager();
    data->setNowBack(4, ReplaceType::None);
    EXPECT_EQ(data->getCoverNames(), PlistArray{PlistValue("cover_shelf")});
    // This call is what loads item.plist. The one after the rewrite must still say old.
    EXPECT_EQ(PlistValue(data->getItemData(1))["name_en"], PlistValue("old"));

    writeContent("item.plist",
                 plistText("<dict><key>1</key><dict><key>name_en</key><string>new</string></dict></dict>"));
    EXPECT_EQ(PlistValue(data->getItemData(1))["name_en"], PlistValue("old"));

    // With the fixture content gone from the search path, moving between backs still changes what
    // the back-keyed getters give: nothing is read again.
    tk::FileUtils::getInstance()->setSearchPaths({contentDir_.string()});
    // Back 12 hasn't been asked for until now, so its cover can only come from the file as it was
    // kept in memory when back 4 was read.
    data->setNowBack(12, ReplaceType::None);
    EXPECT_EQ(data->getCoverNames(), PlistArray{PlistValue("cover_twelve")});
    data->setNowBack(4, ReplaceType::None);
    EXPECT_EQ(data->getCoverNames(), PlistArray{PlistValue("cover_shelf")});
}

TEST_F(ContentFilesTest, MissingAndBrokenFilesReadAsEmpty) {
    // Only the test's own folder is searched from here on, so every file not written below is
    // missing.
    tk::FileUtils::getInstance()->setSearchPaths({contentDir_.string()});
    // One file breaks off inside an array and can't be parsed. The other is well formed but has an
    // array at the top where a dictionary is needed. Both must read as empty, just like a missing
    // file.
    writeContent("touch.plist", "<plist><dict><key>4</key><array>");
    writeContent("item.plist", plistText("<array/>"));
    // Opened before the first getter, because the files are read, and their problems logged, on
    // demand.
    tk::LogCapture log;
    DataManager* data = DataManager::sharedManager();
    data->setNowBack(4, ReplaceType::None);
    EXPECT_TRUE(data->getBackData().empty());
    EXPECT_TRUE(data->getTouchDataArray().empty());
    EXPECT_TRUE(data->getItemData(1).empty());
    EXPECT_TRUE(data->getAnimationData(1).isNull());
    EXPECT_TRUE(data->getMiniGameData().empty());
    EXPECT_TRUE(data->getPanelData().empty());
    // Without minigame data there is no minigame to be playing.
    EXPECT_FALSE(data->isPlayingMinigame());
    EXPECT_TRUE(data->getMysteryMap(1).empty());
    // The broken file and the missing one are both named in the log, so bad content can be traced
    // although the getters stay quiet.
    EXPECT_TRUE(log.contains("touch.plist"));
    EXPECT_TRUE(log.contains("back.plist"));
}

}  // namespace
