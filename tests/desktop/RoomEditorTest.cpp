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
#include "plist/PlistReader.h"
#include "room/MainSprite.h"
#include "scenes/GameScene.h"

namespace {

class RoomEditorTest : public TinyRoomGame {
protected:
    // The write failure and the wanted editor are static switches that outlive the game, so they
    // are put back here; left on, they would make saves fail or open the editor in a later test.
    void TearDown() override {
        tk::setAtomicWriteFailure(std::nullopt);
        EditorLayer::setWanted(false);
        TinyRoomGame::TearDown();
    }
    // Reads the bytes as they are on disk, so two calls can be compared to tell whether a save
    // changed the file.
    std::string touchFile() const {
        std::ifstream in(room() / "touch.plist", std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The session the game itself edits, so what a script changes through run() can be checked
    // here directly.
    RoomEditSession& session() { return RoomEditSession::current(); }
};

// Heights count from the bottom. The drag takes the poster by its middle, from 0.6364 to 0.3, so
// its lower edge goes from 0.4546 to 0.1182 and its middle is 0.1182 + 0.3636 / 2 = 0.3, where the
// touch then finds it. Flag 1 and item 1, won before the edit, must still be there after it.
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

// A second click on the same spot goes on from the present selection and wraps round: 2, 3, then 2
// again. A click where no area lies clears the selection.
TEST_F(RoomEditorTest, AClickOnTheSameSpotAgainReachesTheAreaUnderneath) {
    // Areas 2 and 3 of back 5 cover the same rectangle: the game only ever takes 2.
    auto outcome = run(std::string(kIntoTheRoom) +
                       "arrow right\nsettle\nexpect back 5\nedit on\nsettle\n"
                       "room 0.75 0.4\nedit expect selected 2\nroom 0.75 0.4\nedit expect selected 3\n"
                       "room 0.75 0.4\nedit expect selected 2\nroom 0.02 0.02\nedit expect selected none\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
}

// Back 4 starts with areas 0 to 2, so a drag over free ground makes area 3. Its corners (0.6, 0.1)
// and (0.9, 0.3) give a width of 0.3 and a height of 0.2.
TEST_F(RoomEditorTest, DrawnNudgedAndDeletedAreasUndoAndRedoStepByStep) {
    auto outcome = run(std::string(kIntoTheRoom) +
                       "edit on\nsettle\ndrag-room 0.6 0.1 0.9 0.3\nedit expect selected 3\n"
                       "edit expect area 3 0.6 0.1 0.3 0.2\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    // Boxes are fractions of the view, so one pixel across is one divided by the view's width.
    const double pixel = 1.0 / GameScreen::gameScene()->getMainSprite()->getContentSize().width;
    outcome = run("edit key Shift+Right\nedit key Left\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    // Shift+Right moves ten pixels and Left takes one back, which leaves nine.
    EXPECT_NEAR(session().box(4, 3).x, 0.6 + 9 * pixel, 0.0002);
    EXPECT_DOUBLE_EQ(session().box(4, 3).width, 0.3) << "a nudge moves, it does not resize";

    outcome = run("edit key Delete\nedit expect selected none\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    // The drawn area is gone and the three of the room are left.
    EXPECT_EQ(session().areas(4).size(), 3u);
    // Back through the delete, the two nudges and the new area, then forward again.
    outcome =
        run("edit key Ctrl+Z\nedit expect selected 3\nedit key Ctrl+Z\nedit key Ctrl+Z\n"
            "edit expect area 3 0.6 0.1 0.3 0.2\nedit undo\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    // Four undos for four changes: the delete, two nudges and the drawing. Each nudge is a step of
    // its own.
    EXPECT_EQ(session().areas(4).size(), 3u);
    // Undoing everything leads back to the state on disk, so the session counts as unchanged
    // although edits were made.
    EXPECT_FALSE(session().isDirty());
    EXPECT_FALSE(session().canUndo());
    // One redo repeats the drawing alone, so area 3 is back where it was drawn, without the
    // nudges.
    outcome = run("edit key Ctrl+Shift+Z\nedit expect area 3 0.6 0.1 0.3 0.2\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(DataManager::sharedManager()->getTouchDataArray().size(), 4u) << "the game plays with the edit";
}

// The click at (0.75, 0.6364) selects the poster, area 2. A value of "-" removes the key, a bare 1
// is stored as a number and quoted text as a string.
TEST_F(RoomEditorTest, KeysAreSetAndRemovedOnTheSelectedAreaButNotItsRectangle) {
    auto outcome = run(std::string(kIntoTheRoom) +
                       "edit on\nsettle\nroom 0.75 0.6364\nedit set disableFlagID 1\n"
                       "edit set showMessage -\nedit set authorNote \"the poster\"\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    const tk::PlistMap& poster = session().record(4, 2);
    EXPECT_EQ(poster.at("disableFlagID").asInt(), 1);
    EXPECT_EQ(poster.count("showMessage"), 0u);
    EXPECT_EQ(poster.at("authorNote").asString(), "the poster");
    // The rectangle is changed by dragging, not by setting keys: the command fails and the message
    // says what to do instead.
    outcome = run("edit set width 0.5\n");
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.message.find("move or resize it"), std::string::npos) << outcome.message;
    // A value that is not well formed is found while the script is parsed, before any command is
    // run.
    EXPECT_EQ(playscript::parse("edit set width [1,\n").error.has_value(), true) << "a malformed value";
}

TEST_F(RoomEditorTest, ThePanelEditsAMessageInEachLanguageFlipsASwitchAndStepsAWarpThroughTheBacks) {
    // The poster's rows: its message in ja, en, zh and ko.
    auto outcome =
        run(std::string(kIntoTheRoom) +
            "edit on\nsettle\nroom 0.75 0.6364\nedit expect panel showMessage [en]: \"A poster\n"
            "edit row 1\nedit type A new poster.\nedit key Backspace\nedit type !\nedit key Enter\n"
            "edit expect panel showMessage [en]: \"A new poster!\"\n"
            "edit row 0\nedit type 新しいポスター\nedit key Escape\n"
            "edit off\nsettle\nroom 0.75 0.6364\nsettle\nexpect text \"A new poster!\"\n");
    // The first typing replaces the old message, later typing adds to it: "A new poster." loses
    // its full stop to Backspace and gains "!". Enter keeps the text, and the game shows it once
    // the editor is off.
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    const tk::PlistMap& poster = session().record(4, 2);
    EXPECT_EQ(poster.at("showMessage")["messages"].asArray()[0]["text"].asString(),
              "ポスター「2、それから1」。")
        << "Escape dropped what was typed";

    // The clock's "touchThrough" flips with a click; the door of back 5 warps to the next back.
    outcome =
        run("touch 0.5 0.5\nsettle\nedit on\nsettle\nedit select 0\nedit row 2\n"
            "arrow right\nsettle\nexpect back 5\nedit select 2\nedit row 7\nedit key Down\nedit key Enter\n"
            "edit expect panel warpID: 5\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_FALSE(session().record(4, 0).at("touchThrough").asBool());
    EXPECT_EQ(session().record(5, 2).at("warpID").asInt(), 5);
    // A row the panel does not have stops the script with an error instead of being passed over.
    EXPECT_EQ(run("edit row 99\n").exitCode, 1);
}

// The label's y of 0.55 widths is 0.55 / 1.1 = 0.5 of the height, which is where the script
// clicks. The goal is resized by its upper right corner: from (0.9, 0.3) to (0.95, 0.4) its width
// becomes 0.35 and its height 0.3, while its origin stays. Delete leaves it selected, as a goal is
// not removed like an area.
TEST_F(RoomEditorTest, PlacementsOfBackPlistMoveAndSaveBesideTheAreas) {
    // A dial label (its y a fraction of the view's width) and a draggable piece with its goal.
    edit(
        "back.plist", "\t\t<key>mysteryID</key>\n\t\t<integer>1</integer>\n",
        "\t\t<key>dragableSprite</key>\n\t\t<dict>\n\t\t\t<key>goalHeight</key>\n\t\t\t<real>0.2</real>\n"
        "\t\t\t<key>goalWidth</key>\n\t\t\t<real>0.3</real>\n\t\t\t<key>goalX</key>\n\t\t\t<real>0.6</real>\n"
        "\t\t\t<key>goalY</key>\n\t\t\t<real>0.1</real>\n\t\t\t<key>name</key>\n\t\t\t<string>drawer.png</"
        "string>\n"
        "\t\t\t<key>posX</key>\n\t\t\t<real>0.2</real>\n\t\t\t<key>posY</key>\n\t\t\t<real>0.5</real>\n"
        "\t\t</dict>\n\t\t<key>labelSupplements</key>\n\t\t<dict>\n\t\t\t<key>labels</key>\n\t\t\t<array>\n"
        "\t\t\t\t<dict>\n\t\t\t\t\t<key>fontSize</key>\n\t\t\t\t\t<real>0.1</real>\n\t\t\t\t\t<key>x</key>\n"
        "\t\t\t\t\t<real>0.5</real>\n\t\t\t\t\t<key>y</key>\n\t\t\t\t\t<real>0.55</real>\n\t\t\t\t</dict>\n"
        "\t\t\t</array>\n\t\t</dict>\n\t\t<key>mysteryID</key>\n\t\t<integer>1</integer>\n");
    // The label sits at 0.55 of the width, 0.5 of the height (the view is 1.1 times as high as wide).
    auto outcome = run(
        std::string(kIntoTheRoom) +
        "edit on\nsettle\nedit key Tab\nedit expect panel 3 placements\n"
        "room 0.5 0.5\nedit expect selected 0\nedit expect panel label 0\n"
        "drag-room 0.5 0.5 0.3 0.6\nedit expect area 0 0.3 0.6 0 0\n"
        "edit select 2\ndrag-room 0.9 0.3 0.95 0.4\nedit expect area 2 0.6 0.1 0.35 0.3\n"
        "edit key Delete\nedit expect selected 2\nedit mode areas\nedit expect panel 3 areas\n"
        "drag-room 0.75 0.6364 0.75 0.3\nedit save\nedit expect status saved touch.plist and back.plist\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    std::ifstream in(room() / "back.plist", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Parsed again from the file on disk and not taken from the session, so the check covers what
    // the save wrote.
    const tk::PlistMap saved = tk::PlistReader::parse(text.str()).value.asMap();
    const tk::PlistValue& label = saved.at("4")["labelSupplements"]["labels"].asArray()[0];
    EXPECT_DOUBLE_EQ(label["x"].asDouble(), 0.3);
    // The label was dropped at 0.6 of the height, and 0.6 * 1.1 = 0.66 of the width.
    EXPECT_NEAR(label["y"].asDouble(), 0.66, 0.0002) << "y is kept as a fraction of the width";
    EXPECT_DOUBLE_EQ(label["fontSize"].asDouble(), 0.1);
    EXPECT_NEAR(saved.at("4")["dragableSprite"]["goalWidth"].asDouble(), 0.35, 0.0002);
    EXPECT_DOUBLE_EQ(saved.at("4")["dragableSprite"]["posX"].asDouble(), 0.2) << "the start did not move";
    // Undo goes back through the area, the goal and the label alike.
    outcome = run("edit undo\nedit undo\nedit undo\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    // The three undos come after a save, so saving must keep the history. Areas and placements
    // share one history, and the label, moved first, is the last to go back.
    EXPECT_DOUBLE_EQ(session().backRecord(4).at("labelSupplements")["labels"].asArray()[0]["x"].asDouble(),
                     0.5);
}

// A failed save must lose neither side: the old file stays whole and the edit stays in the
// session.
TEST_F(RoomEditorTest, ASaveThatFailsKeepsTheOldFileAndSaysSoInThePanel) {
    const std::string before = touchFile();
    auto outcome = run(std::string(kIntoTheRoom) + "edit on\nsettle\ndrag-room 0.75 0.6364 0.75 0.3\n");
    ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    // The rename is the step that puts the new file in the old one's place, so a failure there
    // must leave the old bytes as they were.
    tk::setAtomicWriteFailure(tk::AtomicWriteStep::Rename);
    outcome = run("edit key Ctrl+S\nwait 0.1\nedit expect status save failed\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_EQ(touchFile(), before);
    // The session stays dirty, otherwise the edit would look saved.
    EXPECT_TRUE(session().isDirty());
    const std::string panel = EditorLayer::find(GameScreen::gameScene())->panelText();
    EXPECT_NE(panel.find("touch.plist on disk is unchanged"), std::string::npos) << panel;

    tk::setAtomicWriteFailure(std::nullopt);
    // The same edit is saved again without being repeated, now that the write can succeed; only
    // then does the file change and the session count as saved.
    outcome = run("edit save\nedit expect status saved touch.plist\n");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.message;
    EXPECT_NE(touchFile(), before);
    EXPECT_FALSE(session().isDirty());
}

}  // namespace
