// The panel advertisement of a back: its on-screen size and top-down position, its flags and the ID
// by language.
#include <gtest/gtest.h>

#include "RoomViewTest.h"
#include "base/Log.h"
#include "data/DataManager.h"
#include "room/MainSprite.h"

namespace {

using tk::PlistArray;
using tk::PlistMap;
using tk::PlistValue;

class PanelAdTest : public RoomViewTest {};

constexpr const char* kVideo = "動画ネイティブ広告を表示します。";

TEST_F(PanelAdTest, TheAdIsSizedOnScreenAndPlacedFromTheTop) {
    tk::LogCapture log;
    openRoom(209);
    // 0.5 of the 160 wide view at scale 2; the view point (40, 88) is (80, 240) on a 480 high screen.
    EXPECT_TRUE(log.contains(std::string(kVideo) + "80.000000,240.000000,160.000000,96.000000"));
}

TEST_F(PanelAdTest, OnlyJapanesePlayersGetThePanelIDOfTheRecord) {
    runner_->setLanguage("ja");
    tk::LogCapture log;
    openRoom(209);
    EXPECT_FALSE(log.contains(kVideo));  // the host's panel ad instead of the video
}

TEST_F(PanelAdTest, NeededFlagsHoldTheAdBackAndABackWithoutARecordShowsNone) {
    tk::LogCapture log;
    openRoom(210);
    EXPECT_TRUE(log.contains("必要フラグ不足によるパネル広告表示不可"));
    EXPECT_FALSE(log.contains(kVideo));
    DataManager::sharedManager()->setEnableFlag(8);
    view()->showPanelAd();
    EXPECT_TRUE(log.contains(kVideo));

    log.clear();
    DataManager::sharedManager()->setNowBack(212, ReplaceType::None);
    view()->showPanelAd();
    EXPECT_FALSE(log.contains(kVideo));
}

TEST_F(PanelAdTest, AWarpInPlaceShowsTheAdOfTheNewBack) {
    useTouchRecords(
        212, {PlistValue(PlistMap{
                 {"x", 0}, {"y", 0}, {"width", 1}, {"height", 1}, {"warpID", 209}, {"replaceType", 0}})});
    openRoom(212);
    tk::LogCapture log;
    tapRoom(0.5f, 0.5f);
    EXPECT_TRUE(log.contains(kVideo));
}

}  // namespace
