// The room editor driven by play scripts, as F4 and the mouse drive it in the window: areas are
// selected, moved, drawn, nudged and deleted on the room view, the room plays with the edits at
// once, undo and redo walk every change, and a save that fails keeps the old file and says so.
#include <fstream>
#include <sstream>

#include "GameScreen.h"
#include "TinyRoomGame.h"
#include "data/DataManager.h"
#include "editor/EditorLayer.h"
#include "editor/RoomEditSession.h"
#include "platform/AtomicWriteFaults.h"
#include "room/MainSprite.h"
#include "scene/Label.h"
#include "scenes/GameScene.h"

namespace {

class RoomEditorTest : public TinyRoomGame {
protected:
    void TearDown() override {
        tk::setAtomicWriteFailure(std::nullopt);
        EditorLayer::setWanted(false);
        TinyRoomGame::TearDown();
    }
    std::string touchFile() const {
        std::ifstream in(room() / "touch.plist", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    RoomEditSession& session() { return RoomEditSession::current(); }
};

TEST_F(RoomEditorTest, AMovedAreaPlaysWhereItWasPutAndTheProgressStaysAcrossEditing) {
    // The poster (area 2 of back 4) moved down by a third of the view, then played.
    auto outcome =
        run(std::string(kIntoTheRoom) + kTakeTheKey +
            "edit on\nsettle\ndrag-room 0.75 0.6364 0.75 0.3\nsettle\n"
            "edit expect area 2 0.55 0.1182 0.4 0.3636\nedit expect selected 2\n"
            "edit off\nsettle\nexpect flag 1\nexpect item 1\n"
            "room 0.75 0.3\nsettle\nexpect text \"A poster: “2, then 1”.\"\ntouch 0.5 0.5\nsettle\n"
            "arrow right\nsettle\nexpect back 5\nedit on\nsettle\narrow left\nsettle\nexpect back 4\n"
            "edit expect area 2 0.55 0.1182 0.4 0.3636\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_TRUE(session().isDirty()) << "nothing was saved";
}

TEST_F(RoomEditorTest, AClickOnTheSameSpotAgainReachesTheAreaUnderneath) {
    // Areas 2 and 3 of back 5 cover the same rectangle: the game only ever takes 2.
    auto outcome = run(std::string(kIntoTheRoom) +
                       "arrow right\nsettle\nexpect back 5\nedit on\nsettle\n"
                       "room 0.75 0.4\nedit expect selected 2\nroom 0.75 0.4\nedit expect selected 3\n"
                       "room 0.75 0.4\nedit expect selected 2\nroom 0.02 0.02\nedit expect selected none\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

TEST_F(RoomEditorTest, DrawnNudgedAndDeletedAreasUndoAndRedoStepByStep) {
    auto outcome = run(std::string(kIntoTheRoom) +
                       "edit on\nsettle\ndrag-room 0.6 0.1 0.9 0.3\nedit expect selected 3\n"
                       "edit expect area 3 0.6 0.1 0.3 0.2\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    const double pixel = 1.0 / GameScreen::gameScene()->getMainSprite()->getContentSize().width;
    outcome = run("edit key Shift+Right\nedit key Left\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_NEAR(session().box(4, 3).x, 0.6 + 9 * pixel, 0.0002);
    EXPECT_DOUBLE_EQ(session().box(4, 3).width, 0.3) << "a nudge moves, it does not resize";

    outcome = run("edit key Delete\nedit expect selected none\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(session().areas(4).size(), 3u);
    // Back through the delete, the two nudges and the new area, then forward again.
    outcome =
        run("edit key Ctrl+Z\nedit expect selected 3\nedit key Ctrl+Z\nedit key Ctrl+Z\n"
            "edit expect area 3 0.6 0.1 0.3 0.2\nedit undo\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(session().areas(4).size(), 3u);
    EXPECT_FALSE(session().isDirty());
    EXPECT_FALSE(session().canUndo());
    outcome = run("edit key Ctrl+Shift+Z\nedit expect area 3 0.6 0.1 0.3 0.2\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(DataManager::sharedManager()->getTouchDataArray().size(), 4u) << "the game plays with the edit";
}

TEST_F(RoomEditorTest, KeysAreSetAndRemovedOnTheSelectedAreaButNotItsRectangle) {
    auto outcome = run(std::string(kIntoTheRoom) +
                       "edit on\nsettle\nroom 0.75 0.6364\nedit set disableFlagID 1\n"
                       "edit set showMessage -\nedit set authorNote \"the poster\"\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    const tk::PlistMap& poster = session().record(4, 2);
    EXPECT_EQ(poster.at("disableFlagID").asInt(), 1);
    EXPECT_EQ(poster.count("showMessage"), 0u);
    EXPECT_EQ(poster.at("authorNote").asString(), "the poster");
    outcome = run("edit set width 0.5\n");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.message.find("move or resize it"), std::string::npos) << outcome.message;
    EXPECT_EQ(playscript::parse("edit set width [1,\n").error.has_value(), true) << "a malformed value";
}

TEST_F(RoomEditorTest, ASaveThatFailsKeepsTheOldFileAndSaysSoInThePanel) {
    const std::string before = touchFile();
    auto outcome = run(std::string(kIntoTheRoom) + "edit on\nsettle\ndrag-room 0.75 0.6364 0.75 0.3\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    tk::setAtomicWriteFailure(tk::AtomicWriteStep::Rename);
    outcome = run("edit key Ctrl+S\nwait 0.1\nedit expect status save failed\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(touchFile(), before);
    EXPECT_TRUE(session().isDirty());
    tk::Label* panel = EditorLayer::find(GameScreen::gameScene())->getPanelLabel();
    ASSERT_NE(panel, nullptr);
    EXPECT_NE(panel->getString().find("touch.plist on disk is unchanged"), std::string::npos)
        << panel->getString();

    tk::setAtomicWriteFailure(std::nullopt);
    outcome = run("edit save\nedit expect status saved touch.plist\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_NE(touchFile(), before);
    EXPECT_FALSE(session().isDirty());
}

}  // namespace
