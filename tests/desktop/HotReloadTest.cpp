// Hot reload ("reload" in a script, F5 in the window): the room's content files are read again and
// the view rebuilt, the progress stays, and a file the author broke keeps its old content.
#include "GameScreen.h"
#include "TinyRoomGame.h"
#include "data/DataManager.h"
#include "room/MainSprite.h"
#include "scenes/GameScene.h"

namespace {

// The position is in fractions of the room view, and the settle lets the poster's message open
// before the next line looks for it.
const char* const kThePoster = "room 0.75 0.6364\nsettle\n";

using HotReloadTest = TinyRoomGame;

TEST_F(HotReloadTest, AnEditedMessageShowsAfterAReloadAndTheProgressStays) {
    // The old message is shown first, so that the new one later can be put down to the reload. The
    // touch closes it again.
    auto outcome = run(std::string(kIntoTheRoom) + kTakeTheKey + "item 0\nsettle\n" + kThePoster +
                       "expect text \"A poster: “2, then 1”.\"\ntouch 0.5 0.5\nsettle\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;

    edit("touch.plist", "A poster: “2, then 1”.", "A new poster.");
    // "item 0" above named the box, whereas "selected 1" names the item's ID. The position, flag,
    // item and selection must all survive the reload.
    outcome =
        run(std::string("reload\nsettle\nexpect back 4\nexpect flag 1\nexpect item 1\nexpect selected 1\n") +
            kThePoster + "expect text \"A new poster.\"\ntouch 0.5 0.5\nsettle\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(notes_.str(), "") << "every file was read";
    EXPECT_TRUE(log_.contains("reload: the content files were read again"));
}

TEST_F(HotReloadTest, ABrokenFileIsToldAndTheGamePlaysOnWithItsOldContent) {
    auto outcome = run(std::string(kIntoTheRoom) + kTakeTheKey);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;

    // The file gets a good edit before it is broken. The old message below therefore shows that
    // the content in memory was kept, and that nothing was picked up from the part that could
    // still be read.
    edit("touch.plist", "A poster: “2, then 1”.", "A new poster.");
    edit("touch.plist", "</dict>", "<dict>");  // no longer parses
    outcome = run(std::string("reload\nsettle\n") + kThePoster +
                  "expect text \"A poster: “2, then 1”.\"\ntouch 0.5 0.5\nsettle\narrow "
                  "right\nsettle\nexpect back 5\n");
    // A file that cannot be read leaves a note but does not fail the script.
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_NE(notes_.str().find("test.play:1: reload:"), std::string::npos) << notes_.str();
    EXPECT_NE(notes_.str().find("keep their old content: touch.plist"), std::string::npos) << notes_.str();
    EXPECT_TRUE(log_.contains("reload: \"touch.plist\" cannot be read")) << "the log names the file";
    EXPECT_TRUE(DataManager::sharedManager()->getEnableFlagWithFlagID(1));
}

TEST_F(HotReloadTest, AnOpenCloseUpIsBuiltAgainForTheSameItem) {
    auto outcome = run(std::string(kIntoTheRoom) + "room 0.355 0.2273\nsettle\ntouch 0.5 0.5\nsettle\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    MainSprite* view = GameScreen::gameScene()->getMainSprite();
    tk::Node* before = view->getChildByName("popup");
    ASSERT_NE(before, nullptr);

    outcome = run("reload\nsettle\nexpect item 1\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    // The view is rebuilt by the reload, so the scene's main sprite is asked for again; pointers
    // taken before it must not be used.
    tk::Node* after = GameScreen::gameScene()->getMainSprite()->getChildByName("popup");
    EXPECT_NE(after, nullptr);
    EXPECT_EQ(DataManager::sharedManager()->getShowingItemID(), 1);
    // A tap in the close-up's corner closes it; the arrow then shows that the rebuilt close-up no
    // longer holds the room.
    outcome = run("popup 0.02 0.98\nsettle\narrow right\nsettle\nexpect back 5\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    // An ID of 0 means that no close-up is open.
    EXPECT_EQ(DataManager::sharedManager()->getShowingItemID(), 0);
}

}  // namespace
