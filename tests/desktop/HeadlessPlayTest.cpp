// Headless play of the fixture room (tests/data/game/scenes) as the program runs it: scripts that
// pass, fail or cannot be read, the state file, shots and restarts, and the back key.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "BackKey.h"
#include "GameKeys.h"
#include "FrameTarget.h"
#include "GameScreen.h"
#include "HeadlessGame.h"
#include "HeadlessPlay.h"
#include "PlayScript.h"
#include "ProgramOptions.h"
#include "ProgramSetup.h"
#include "ScriptPlayer.h"
#include "TapFreeSpot.h"
#include "TapTargets.h"
#include "Utils/desktop/DesktopAds.h"
#include "Utils/desktop/DesktopSettings.h"
#include "base/Log.h"
#include "bars/TopMenuSprite.h"
#include "bars/UnderMenuSprite.h"
#include "data/DataManager.h"
#include "headless/HeadlessRunner.h"
#include "room/AreaOutline.h"
#include "room/DebugView.h"
#include "scene/Menu.h"
#include "scene/MenuItemSprite.h"
#include "scenes/GameScene.h"

namespace fs = std::filesystem;

namespace {

// From the logo through the title's house ad and the opening story into the play scene at back 4.
const char* const kIntoTheRoom =
    "wait 3.5\n"
    "settle\n"
    "button NO\n"
    "settle\n"
    "button START\n"
    "settle\n"
    "touch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\n"
    "touch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\n";

// Counts what a headless run asks of its frames, and writes a small file for each shot.
class CountingFrames : public FrameTarget {
public:
    void attach() override { ++attached; }
    // Keeps the bare file name, so tests can compare names without the temporary folder. The
    // result is false when the file cannot be opened or written, for example in a folder that does
    // not exist.
    bool savePng(const std::string& path) override {
        saved.push_back(fs::path(path).filename().string());
        return static_cast<bool>(std::ofstream(path) << "png");
    }
    int attached = 0;
    std::vector<std::string> saved;
};

// Gives each test its own temporary folder for the script, the save and the state file, so no
// progress carries over from one test to another.
class HeadlessPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        // Two random numbers make a clash with another test process running at the same time
        // unlikely.
        folder_ = fs::temp_directory_path() /
                  ("tamarku-play-" + std::to_string(random()) + std::to_string(random()));
        fs::create_directories(folder_);
        // The settings are shared by the whole process. They are put back here and in TearDown, so
        // that what one test's options change does not reach the next.
        DesktopSettings::current() = DesktopSettings::withTestAds();
        options_.resourcesFolder = std::string(TAMARKU_TEST_DATA) + "/game/scenes";
        options_.saveFolder = (folder_ / "save").string();
        options_.language = "en";
        options_.headless = true;
        options_.stateOutFile = (folder_ / "state.json").string();
    }
    void TearDown() override {
        DesktopSettings::current() = DesktopSettings::withTestAds();
        // The overload with an error code does not throw for a failed removal, which would
        // otherwise turn a passing test into a failing one.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Plays the script as `tamarku --headless --script` does; err_ gets what it says.
    int play(const std::string& script, FrameTarget* frames = nullptr) {
        // The file's name matters: the expected messages begin with "test.play:" and a line
        // number.
        options_.scriptFile = (folder_ / "test.play").string();
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement, before the run reads it.
        std::ofstream(options_.scriptFile) << script;
        // Without this, a test that plays several scripts would find the messages of earlier ones
        // in err_.
        err_.str("");
        tk::LogCapture quiet;
        // The tests below expect 0 for a script that passed, 1 for a line that failed while
        // playing and 2 for a script that could not be read or parsed.
        return HeadlessPlay::run(options_, frames, err_);
    }
    // Reads the file of the latest run; if none was written the result is an empty string, so a
    // search in it fails rather than crashes.
    std::string state() const {
        std::ifstream in(options_.stateOutFile);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    ProgramOptions options_;
    std::ostringstream err_;
};

TEST_F(HeadlessPlayTest, AScriptThatPassesLeavesTheStateOfItsEnd) {
    ASSERT_EQ(play(std::string(kIntoTheRoom) + "expect scene game\n"
                                               "expect back 4\n"
                                               "arrow right\n"
                                               "settle\n"
                                               "expect back 6\n"
                                               "expect no-flag 37\n"
                                               "expect text \"HINT\"\n"),
              0)
        << err_.str();
    // A passing run says nothing at all, so any text here is a complaint.
    EXPECT_EQ(err_.str(), "");
    const std::string json = state();
    EXPECT_NE(json.find("\"scene\": \"game\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"back\": 6"), std::string::npos) << json;
    EXPECT_NE(json.find("\"door\": 2"), std::string::npos) << "the right arrow's temporary flags\n" << json;
    EXPECT_NE(json.find("\"dialogs\": []"), std::string::npos) << json;
    EXPECT_NE(json.find("\"HINT\""), std::string::npos) << json;
}

TEST_F(HeadlessPlayTest, AFailedExpectationNamesItsLineAndWhatWasFound) {
    // Each case is a full run from the logo. The last line of its expectation is the one that must
    // fail; lines before it only lead there.
    const struct {
        const char* expectation;
        const char* found;
    } cases[] = {
        {"expect scene title", "found: scene game"},
        {"expect back 5", "found: back 4"},
        {"expect flag 37", "found: flags none"},
        {"expect item 1", "found: items none"},
        {"expect selected 2", "found: selected item 0"},
        {"expect found 1", "found: 0 mysteries found"},
        {"expect text \"Open\"", "found: texts on screen: \"HINT\", "},
        {"arrow right\nsettle\nexpect no-item 0\narrow center",
         "found: the center arrow is not shown on back 6"},
        {"button Maybe", "found: no such button in the menus on screen; there are \"(arrow_left)\""},
        {"popup 0.5 0.5", "found: no close-up is open"},
        {"item 0", "found: 0 item box(es); items none"},
    };
    const auto lines = [](const std::string& text) {
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    };
    for (const auto& c : cases) {
        ASSERT_EQ(play(std::string(kIntoTheRoom) + c.expectation + "\n"), 1) << c.expectation;
        const std::string message = err_.str();
        // Without a line break rfind gives npos, and adding 1 wraps round to 0, so a one-line
        // expectation is taken whole.
        const std::string lastLine =
            std::string(c.expectation).substr(std::string(c.expectation).rfind('\n') + 1);
        const int line = lines(kIntoTheRoom) + lines(c.expectation) + 1;
        EXPECT_NE(message.find("test.play:" + std::to_string(line) + ": failed: " + lastLine),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find(c.found), std::string::npos) << message;
    }
    // A failed script still writes its state; this is the file left by the last case.
    EXPECT_NE(state().find("\"scene\": \"game\""), std::string::npos) << "the state where it stopped";
}

TEST_F(HeadlessPlayTest, AMalformedLineStopsBeforeAnythingIsPlayed) {
    EXPECT_EQ(play("wait 1\n# fine so far\njump 3\nexpect scene title\n"), 2);
    EXPECT_NE(err_.str().find("test.play:3: unknown command: jump"), std::string::npos) << err_.str();
    // The folder is new for this test, so a state file could only come from this run.
    EXPECT_FALSE(fs::exists(options_.stateOutFile));

    // A folder read as an empty script, and /dev/zero as one that never ends.
    fs::create_directories(folder_ / "folder.play");
    const std::pair<std::string, const char*> unusable[] = {
        {(folder_ / "missing.play").string(), "no such file"},
        {(folder_ / "folder.play").string(), "a folder, not a file"},
        {"/dev/zero", "a device, not a file"},
    };
    // These paths go to run directly, since play would write its own test.play and use that
    // instead.
    for (const auto& [script, why] : unusable) {
        SCOPED_TRACE(script);
        options_.scriptFile = script;
        tk::LogCapture quiet;
        err_.str("");
        EXPECT_EQ(HeadlessPlay::run(options_, nullptr, err_), 2);
        EXPECT_NE(err_.str().find("cannot be read"), std::string::npos) << err_.str();
        EXPECT_NE(err_.str().find(why), std::string::npos) << err_.str();
    }
}

TEST_F(HeadlessPlayTest, SettleGivesUpAfterSixtySecondsOfGameTime) {
    // The video must outlast settle's limit of 60 seconds; one that ended sooner would let the
    // last settle pass.
    options_.rewardVideoSeconds = 600.f;
    ASSERT_EQ(play(std::string(kIntoTheRoom) + "hint\nsettle\nbutton OK\nsettle\n"), 1);
    EXPECT_NE(err_.str().find("failed: settle\n  found: not settled after 60 s: a rewarded video plays"),
              std::string::npos)
        << err_.str();
    // The state is written at the moment of giving up, with the video still open.
    EXPECT_NE(state().find("\"kind\": \"rewardVideo\""), std::string::npos) << state();
}

TEST_F(HeadlessPlayTest, ShotsAreTakenOnlyWithAFolderAndFramesSurviveARestart) {
    CountingFrames frames;
    const std::string script = "shot logo\nwait 3.5\nsettle\nrestart\nshot again\nexpect scene logo\n";
    // With frames but no folder the shot lines pass and leave a note, and the frames are not even
    // attached.
    ASSERT_EQ(play(script, &frames), 0) << err_.str();
    EXPECT_NE(err_.str().find("shots are skipped"), std::string::npos) << "no --shots folder";
    EXPECT_EQ(frames.attached, 0);
    EXPECT_TRUE(frames.saved.empty());

    options_.shotsFolder = (folder_ / "shots").string();
    ASSERT_EQ(play(script, &frames), 0) << err_.str();
    // The first run left the counter at 0, so both calls belong to this one.
    EXPECT_EQ(frames.attached, 2) << "once at the start and once at the restart";
    EXPECT_EQ(frames.saved, (std::vector<std::string>{"logo.png", "again.png"}));
    EXPECT_TRUE(fs::exists(folder_ / "shots" / "again.png"));
}

// The back key, on a game driven by a script.
class BackKeyTest : public HeadlessPlayTest {
protected:
    // Does the steps of a headless run by hand and keeps the game alive afterwards, so that a test
    // can press keys between scripts. The options have to be applied before the game is made and
    // started.
    void start(const std::string& script) {
        std::string error;
        ASSERT_TRUE(ProgramSetup::apply(options_, error)) << error;
        game_ = std::make_unique<HeadlessGame>(HeadlessGame::Setup{});
        ASSERT_TRUE(game_->start());
        player_ = std::make_unique<ScriptPlayer>(*game_, "test.play", nullptr, "", err_);
        run(script);
    }
    // Plays on from where the last script or key press left the game. Each script is parsed by
    // itself, so its lines count from 1 again.
    void run(const std::string& script) {
        const ScriptPlayer::Outcome outcome = player_->play(playscript::parse(script));
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
    // The kinds run from back to front: with an alert and an interstitial both open, the
    // interstitial is last and is the one the back key closes.
    std::vector<std::string> dialogKinds() {
        std::vector<std::string> kinds;
        for (const GameScreen::Dialog& dialog : GameScreen::openDialogs()) kinds.push_back(dialog.kind);
        return kinds;
    }
    void TearDown() override {
        // The player holds a reference to the game and has to go first. The base class comes last,
        // as it deletes the folder the game saves to.
        player_.reset();
        game_.reset();
        HeadlessPlayTest::TearDown();
    }

    // Moves the game on by one frame without a script; the tests use it after a key press, before
    // they look at the dialogs again.
    void frame() { game_->runner().step(); }

    tk::LogCapture quiet_;
    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<ScriptPlayer> player_;
};

TEST_F(BackKeyTest, ClosesTheFrontDialogWithItsClosingButton) {
    start("wait 3.5\nsettle\n");
    ASSERT_EQ(dialogKinds(), (std::vector<std::string>{"alert"}))
        << "the house ad: \"Open store\" and \"NO\"";
    // press returns a description of what it did, and an empty string when it did nothing.
    EXPECT_EQ(BackKey::press(), "closed the alert with \"NO\"");
    frame();
    EXPECT_TRUE(dialogKinds().empty());
    EXPECT_EQ(BackKey::press(), "") << "the title has no way back";

    // The logo and the house ad are already behind, so the way into the room is taken up at its
    // START button.
    run(std::string(kIntoTheRoom).substr(std::string(kIntoTheRoom).find("button START")) + "hint\nsettle\n");
    ASSERT_EQ(dialogKinds(), (std::vector<std::string>{"alert"})) << "the hint's \"CLOSE\" and \"OK\"";
    EXPECT_EQ(BackKey::press(), "closed the alert with \"CLOSE\"");
    frame();
    EXPECT_TRUE(dialogKinds().empty());
    // "OK" in the same alert would start the video, so this shows that the key took the other
    // button.
    EXPECT_FALSE(DesktopAds::getInstance().getRewardVideo()) << "no video was started";
}

TEST_F(BackKeyTest, InTheRoomTakesTheCentreArrow) {
    // The way is 4 to 7 and back to 4 by the centre arrow, then left to 5, where the key has
    // nothing to take.
    start(kIntoTheRoom);
    EXPECT_EQ(BackKey::press(), "took the centre arrow");
    run("settle\nexpect back 7\n");
    EXPECT_EQ(BackKey::press(), "took the centre arrow");
    run("settle\nexpect back 4\narrow left\nsettle\nexpect back 5\n");
    EXPECT_EQ(BackKey::press(), "") << "back 5 has no centre arrow";
}

TEST_F(BackKeyTest, LeavesStoriesAndRewardedVideosAlone) {
    // Cutting the script before its first touch leaves the opening story on its first page.
    start(std::string(kIntoTheRoom).substr(0, std::string(kIntoTheRoom).find("touch")));
    ASSERT_EQ(dialogKinds(), (std::vector<std::string>{"story"}));
    EXPECT_EQ(BackKey::press(), "");
    frame();
    EXPECT_EQ(dialogKinds(), (std::vector<std::string>{"story"}));

    // Six touches finish the story. After "OK" there is a wait of one second and no settle,
    // because settle would go on until the video is over.
    run("touch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\n"
        "touch 0.5 0.5\nsettle\ntouch 0.5 0.5\nsettle\nhint\nsettle\nbutton OK\nwait 1\n");
    ASSERT_EQ(dialogKinds(), (std::vector<std::string>{"rewardVideo"}));
    EXPECT_EQ(BackKey::press(), "");
    // The hint's text appears after the video has run to its end, so the key press did not cut it
    // short.
    run("settle\nexpect text \"Look under the desk.\"\n");
}

TEST_F(BackKeyTest, TheInterstitialInFrontGoesFirst) {
    // The escape's tap saves flags 37 and 38; with a saved game the title also shows an interstitial.
    start(std::string(kIntoTheRoom) + "room 0.25 0.25\nsettle\nexpect flag 38\nrestart\nwait 3.5\nsettle\n");
    // Two dialogs are needed to tell which one the key picks. The restart comes after the flags
    // are saved, so the title finds a saved game.
    ASSERT_EQ(dialogKinds(), (std::vector<std::string>{"alert", "interstitial"}));
    EXPECT_EQ(BackKey::press(), "closed the interstitial with \"Close ×\"");
    run("settle\n");
    ASSERT_EQ(dialogKinds(), (std::vector<std::string>{"alert"}));
    EXPECT_EQ(BackKey::press(), "closed the alert with \"NO\"");
}

using GameKeysTest = BackKeyTest;

TEST_F(GameKeysTest, ArrowKeysTakeTheBottomBarsArrows) {
    start(kIntoTheRoom);
    EXPECT_EQ(GameKeys::press(GameKeys::Key::Left), "took the left arrow");
    run("settle\nexpect back 5\n");
    EXPECT_EQ(GameKeys::press(GameKeys::Key::Right), "took the right arrow");
    run("settle\nexpect back 4\n");
    EXPECT_EQ(GameKeys::press(GameKeys::Key::Back), "took the centre arrow");
    run("settle\nexpect back 7\n");
    // Item boxes count from 0, so 6 means the seventh.
    EXPECT_EQ(GameKeys::press(GameKeys::Key::Item, 6), "") << "no seventh item box";
}

TEST_F(GameKeysTest, SpaceMovesAStoryOnAndTakesADialogsDefaultButton) {
    start(std::string(kIntoTheRoom).substr(0, std::string(kIntoTheRoom).find("touch")));
    // Six presses, one for each touch that kIntoTheRoom spends on the story.
    for (int page = 0; page < 6; ++page) {
        ASSERT_EQ(dialogKinds(), (std::vector<std::string>{"story"})) << page;
        EXPECT_EQ(GameKeys::press(GameKeys::Key::Advance), "moved the story on");
        run("settle\n");
    }
    EXPECT_TRUE(dialogKinds().empty());
    EXPECT_EQ(GameKeys::press(GameKeys::Key::Hint), "took the hint button");
    run("settle\n");
    ASSERT_EQ(dialogKinds(), (std::vector<std::string>{"alert"}));
    // An arrow is on screen behind the alert, so an empty answer means that the dialog blocked the
    // key.
    EXPECT_EQ(GameKeys::press(GameKeys::Key::Left), "") << "the dialog in front holds the keys";
    // Here the two keys differ: back takes the closing button of this same alert, Advance the one
    // that goes ahead.
    EXPECT_EQ(GameKeys::press(GameKeys::Key::Advance), "took \"OK\" in the alert") << "not \"CLOSE\"";
    run("settle\nexpect text \"Look under the desk.\"\n");
}

// The cursor's hand is where the room view's gate would take a tap, as the debug view shows it.
TEST_F(GameKeysTest, TapTargetsFollowTheGateAndTheButtons) {
    start(kIntoTheRoom);
    GameScene* game = GameScreen::gameScene();
    ASSERT_NE(game, nullptr);
    // The debug view is made just for its outlines, which carry the gate's answer for each area;
    // TapTargets has to agree with them.
    DebugView* debug = DebugView::create(game);
    ASSERT_NE(debug, nullptr);
    int accepted = 0;
    for (AreaOutline* area : debug->getOutlines()) {
        const tk::Rect& box = area->getBox();
        const tk::Vec2 centre(box.getMidX(), box.getMidY());
        if (area->isAccepted()) ++accepted;
        // The check goes one way: an accepted area must take a tap at its centre, while nothing is
        // asked of a refused one.
        if (area->isAccepted()) {
            EXPECT_TRUE(TapTargets::takesTapAt(centre)) << area->getIndexText();
        }
    }
    // Without this the loop would also pass with no accepted area at all.
    EXPECT_GT(accepted, 0);
    const auto& arrows = game->getUnderMenu()->getArrows();
    const tk::Rect arrow = GameScreen::worldBox(arrows[0].get());
    EXPECT_TRUE(TapTargets::takesTapAt(tk::Vec2(arrow.getMidX(), arrow.getMidY())));

    run("hint\nsettle\n");
    // This is the very point that took a tap a moment ago, so the change comes from the dialog.
    EXPECT_FALSE(TapTargets::takesTapAt(tk::Vec2(arrow.getMidX(), arrow.getMidY())))
        << "a dialog in front: only its buttons";
}

// The square the browser page's full-screen button takes over a screen the game fills (1080 x 1920,
// banners 150 high, bars 216): as high as it can be at the right edge, on nothing tapped.
TEST_F(GameKeysTest, TheFreeSpotAtTheRightEdgeLiesUnderTheBannerOnNothingTapped) {
    constexpr float kSide = 108.f, kGap = 12.f, kBanner = 150.f;
    // The y axis points up. The square starts at x = 1080 - 12 - 108 = 960 and y = 1920 - 150 - 12
    // - 108 = 1650, so its top is at 1758, 12 below the banner's lower edge at 1770.
    const tk::Rect underTheBanner(1080.f - kGap - kSide, 1920.f - kBanner - kGap - kSide, kSide, kSide);
    start("wait 3.5\nsettle\nbutton NO\nsettle\n");
    EXPECT_EQ(TapFreeSpot::atRightEdge(kSide, kGap), underTheBanner) << "the title: right of its titles";

    run(std::string(kIntoTheRoom).substr(std::string(kIntoTheRoom).find("button START")));
    GameScene* game = GameScreen::gameScene();
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(TapFreeSpot::atRightEdge(kSide, kGap), underTheBanner) << "the top bar's right end, without an item";
    // A dialog's shade takes taps anywhere; the buttons under it still count, so nothing moves.
    run("hint\nsettle\n");
    EXPECT_EQ(TapFreeSpot::atRightEdge(kSide, kGap), underTheBanner);
    run("button CLOSE\nsettle\n");

    // Taller than the bar: not over the room view, nor the right arrow, nor the banners.
    EXPECT_EQ(TapFreeSpot::atRightEdge(game->getTopMenuHeight() + 1.f, kGap), std::nullopt);
    // Items fill the bar to its right end: only a square that fits above the last box is left.
    for (int item = 1; item <= 6; ++item) DataManager::sharedManager()->addNewItem(item);
    // The items were added straight to the data, so the bar gets a frame to show them before its
    // boxes are measured.
    frame();
    const tk::Rect lastBox = GameScreen::worldBox(game->getTopMenu()->getItemMenu()->getChildren().back());
    // Makes sure that the last box reaches past x = 960, into the columns of the large square;
    // otherwise the next check would prove nothing.
    ASSERT_GT(lastBox.getMaxX(), 1080.f - kGap - kSide);
    EXPECT_EQ(TapFreeSpot::atRightEdge(kSide, kGap), std::nullopt);
    const std::optional<tk::Rect> small = TapFreeSpot::atRightEdge(20.f, 4.f);
    ASSERT_TRUE(small.has_value());
    // With a side of 20 and a gap of 4 the top is at 1766 and the bottom at 1746, which must not
    // be below the top of the last box.
    EXPECT_FLOAT_EQ(small->getMaxY(), 1920.f - kBanner - 4.f);
    EXPECT_GE(small->getMinY(), lastBox.getMaxY());
}

}  // namespace
