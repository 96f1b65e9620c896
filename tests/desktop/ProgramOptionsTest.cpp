/*
 * Checks how the command line, the environment and the folders around the program become a
 * ProgramOptions, and how RunLog writes and clears out its files. The fixture builds real folders
 * but passes home, locale and executable folder in a ProgramEnvironment, so the results do not
 * depend on the machine's own variables. A test changes environment_ first and then calls parse(),
 * which hands back the options together with an error text that is empty on success.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramOptions.h"
#include "ResourceFolder.h"
#include "RunLog.h"
#include "base/Log.h"

namespace fs = std::filesystem;

namespace {

// A temporary folder with a room in it ("room/back.plist") and a source tree whose Resources holds
// a room in its "res" folder, with a build folder below it.
class ProgramOptionsTest : public ::testing::Test {
protected:
    // The two rooms have different layouts on purpose: "room" holds back.plist itself, while
    // "src/Resources" holds it one level down in "res". Both have to be accepted as a resources
    // folder.
    void SetUp() override {
        std::random_device random;
        root_ = fs::temp_directory_path() / ("tamarku-options-" + std::to_string(random()));
        fs::create_directories(root_ / "room");
        std::ofstream(root_ / "room" / "back.plist") << "<plist><dict/></plist>";
        fs::create_directories(root_ / "src" / "Resources" / "res");
        std::ofstream(root_ / "src" / "Resources" / "res" / "back.plist") << "<plist><dict/></plist>";
        fs::create_directories(root_ / "src" / "build" / "play");
        fs::create_directories(root_ / "empty");
        // The program pretends to sit two levels below "src", so its room is found only by walking
        // up from there.
        environment_.executableFolder = (root_ / "src" / "build" / "play").string();
        // Relative to the executable's folder, as in an installed tree with "bin" and "share" side
        // by side. Nothing lies at that place here, so the search goes on to the source tree.
        environment_.installedResources = "../share/tamarku/Resources";
        environment_.home = "/home/player";
        environment_.locale = "en_GB.UTF-8";
    }
    void TearDown() override {
        // A failed removal is ignored rather than thrown out of TearDown.
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }

    // The arguments are those after the program's name. The environment is read at each call, so a
    // test may change it between two calls.
    ParsedOptions parse(std::vector<std::string> arguments) const {
        return parseProgramOptions(arguments, environment_);
    }
    std::string room() const { return (root_ / "room").string(); }

    fs::path root_;
    ProgramEnvironment environment_;
};

TEST_F(ProgramOptionsTest, DefaultsComeFromTheEnvironmentAndTheProgramsFolder) {
    const ParsedOptions parsed = parse({});
    ASSERT_EQ(parsed.error, "");
    const ProgramOptions& o = parsed.options;
    // The answer is the folder above "res", not the one that holds back.plist.
    EXPECT_EQ(o.resourcesFolder, (root_ / "src" / "Resources").string()) << "the source tree above the build";
    EXPECT_EQ(o.saveFolder, "/home/player/.local/share/tamarku");
    EXPECT_EQ(o.language, "en");
    // Size and dpi stay empty when not given, which keeps "not given" apart from a real value;
    // headlessWindowSize() then falls back to 1080 x 1920.
    EXPECT_FALSE(o.windowSize);
    EXPECT_FALSE(o.dpi);
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.interstitialReady);
    EXPECT_FALSE(o.testAds) << "player mode unless asked";
    EXPECT_EQ(o.headlessWindowSize(), tk::Size(1080, 1920));
    // 1080 * 160 / 360 = 480 and 540 * 160 / 360 = 240: the default dpi shrinks with the window,
    // so both windows are 360 density-independent units wide.
    EXPECT_FLOAT_EQ(ProgramOptions::defaultDpiFor(tk::Size(1080, 1920)), 480.f);
    EXPECT_FLOAT_EQ(ProgramOptions::defaultDpiFor(tk::Size(540, 960)), 240.f);
}

TEST_F(ProgramOptionsTest, AnInstalledRoomComesBeforeTheSourceTree) {
    fs::create_directories(root_ / "prefix" / "bin");
    fs::create_directories(root_ / "prefix" / "share" / "tamarku" / "Resources" / "res");
    std::ofstream(root_ / "prefix" / "share" / "tamarku" / "Resources" / "res" / "back.plist") << "<plist/>";
    // The path comes back without the ".." of "bin/../share", and a plain string comparison
    // depends on that.
    EXPECT_EQ(ResourceFolder::findBundled((root_ / "prefix" / "bin").string(), "../share/tamarku/Resources"),
              (root_ / "prefix" / "share" / "tamarku" / "Resources").string());
    // Finding no room is not an error at this level: the result is an empty string, and the caller
    // has to check for it.
    EXPECT_EQ(ResourceFolder::findBundled((root_ / "empty").string(), "../share/tamarku/Resources"), "");
    EXPECT_TRUE(ResourceFolder::holdsRoom(room()));
    // The folder exists, but without a back.plist it is no room.
    EXPECT_FALSE(ResourceFolder::holdsRoom((root_ / "empty").string()));
}

TEST_F(ProgramOptionsTest, TheSaveFolderFollowsXdgDataHome) {
    // XDG_DATA_HOME counts only as an absolute path, otherwise the folder below the home is used.
    // With neither of them there is no place to save, and the error must point to the option that
    // helps.
    const struct {
        const char* xdg;
        const char* home;
        const char* saveFolder;  // "" for an error
    } cases[] = {
        {"/data", "/home/player", "/data/tamarku"},
        {"relative/data", "/home/player", "/home/player/.local/share/tamarku"},  // a relative one is ignored
        {"", "/home/player", "/home/player/.local/share/tamarku"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        environment_.xdgDataHome = c.xdg;
        environment_.home = c.home;
        const ParsedOptions parsed = parse({});
        if (*c.saveFolder) {
            EXPECT_EQ(parsed.error, "") << c.xdg;
            EXPECT_EQ(parsed.options.saveFolder, c.saveFolder) << c.xdg;
        } else {
            EXPECT_NE(parsed.error.find("--save"), std::string::npos) << parsed.error;
        }
    }
    // Both variables are empty here, as the last case left xdgDataHome at "". An explicit folder
    // makes them unnecessary, so the parse must not fail for want of a home.
    environment_.home = "";
    EXPECT_EQ(parse({"--save", "/games/saves"}).options.saveFolder, "/games/saves");
}

TEST_F(ProgramOptionsTest, TheLanguageComesFromTheLocaleUnlessGiven) {
    // Only the language part of the locale decides, with or without a country or an encoding:
    // zh_CN and zh_TW both give zh. A language the game does not have, "C", "POSIX" and an empty
    // locale fall back to en.
    const struct {
        const char* locale;
        const char* language;
    } cases[] = {{"ja_JP.UTF-8", "ja"}, {"zh_CN.UTF-8", "zh"}, {"ko_KR", "ko"}, {"zh_TW", "zh"},
                 {"de_DE.UTF-8", "en"}, {"C", "en"},           {"POSIX", "en"}, {"", "en"}};
    for (const auto& c : cases) {
        environment_.locale = c.locale;
        EXPECT_EQ(parse({}).options.language, c.language) << c.locale;
    }
    environment_.locale = "ja_JP";
    // The option wins over the ja_JP locale, whether its value is the next argument or follows an
    // equals sign.
    EXPECT_EQ(parse({"--language", "ko"}).options.language, "ko");
    EXPECT_EQ(parse({"--language=zh"}).options.language, "zh");
}

TEST_F(ProgramOptionsTest, EveryOptionIsRead) {
    // Mixes "--name value" with "--name=value" and with switches that take no value, so a parser
    // that took one argument too many or too few would go wrong on the options after it.
    const ParsedOptions parsed = parse({"--resources",
                                        room(),
                                        "--save=/tmp/s",
                                        "--window",
                                        "540x960",
                                        "--dpi",
                                        "320",
                                        "--fullscreen",
                                        "--test-ads",
                                        "--tablet",
                                        "--interstitial-ready=no",
                                        "--admob-reward-ready=yes",
                                        "--adfurikun-reward-ready=no",
                                        "--reward-seconds",
                                        "2.5",
                                        "--headless",
                                        "--script",
                                        "a.play",
                                        "--shots",
                                        "shots",
                                        "--state-out",
                                        "state.json",
                                        "--log",
                                        "log.txt"});
    ASSERT_EQ(parsed.error, "");
    const ProgramOptions& o = parsed.options;
    EXPECT_EQ(o.resourcesFolder, room());
    EXPECT_EQ(o.saveFolder, "/tmp/s");
    EXPECT_EQ(o.windowSize, tk::Size(540, 960));
    // Once a size is given, the headless run uses it in place of its 1080 x 1920 default.
    EXPECT_EQ(o.headlessWindowSize(), tk::Size(540, 960));
    EXPECT_EQ(o.dpi, 320.f);
    EXPECT_TRUE(o.fullScreen);
    EXPECT_EQ(o.testAds, true);
    EXPECT_EQ(o.tablet, true);
    EXPECT_EQ(o.interstitialReady, false);
    EXPECT_EQ(o.admobRewardReady, true);
    EXPECT_EQ(o.adfurikunRewardReady, false);
    EXPECT_EQ(o.rewardVideoSeconds, 2.5f);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.scriptFile, "a.play");
    EXPECT_EQ(o.shotsFolder, "shots");
    EXPECT_EQ(o.stateOutFile, "state.json");
    EXPECT_EQ(o.logFile, "log.txt");
}

TEST_F(ProgramOptionsTest, FoldersBecomeWholePaths) {
    // The working folder belongs to the whole process. It is put back before the first ASSERT,
    // because a failing ASSERT leaves the test at once and later tests would start in a folder
    // that TearDown removes.
    const fs::path here = fs::current_path();
    fs::current_path(root_);
    // Neither "saves" nor "mine" exists, so a save folder must become a whole path, with its ".."
    // resolved, before anything is created.
    const ParsedOptions parsed = parse({"--resources", "room", "--save", "saves/../mine"});
    fs::current_path(here);
    ASSERT_EQ(parsed.error, "");
    EXPECT_EQ(parsed.options.resourcesFolder, room());
    EXPECT_EQ(parsed.options.saveFolder, (root_ / "mine").string());
}

TEST_F(ProgramOptionsTest, WhatCannotBeFollowedIsAnErrorThatNamesIt) {
    // Each text must occur in the error, so the player learns which option to change. For
    // --script, --shots and --state-out without a headless run that is the missing --headless.
    // "ja_JP" is accepted as a locale but refused as --language, which takes the bare code.
    const struct {
        std::vector<std::string> arguments;
        const char* mentions;
    } cases[] = {
        {{"--window", "540"}, "--window"},
        {{"--window", "540x"}, "--window"},
        {{"--window", "10x10"}, "--window"},
        {{"--window", "99999x960"}, "--window"},
        {{"--window", "540x960x2"}, "--window"},
        {{"--window", "-540x960"}, "--window"},
        {{"--dpi", "0"}, "--dpi"},
        {{"--dpi", "-160"}, "--dpi"},
        {{"--dpi", "nan"}, "--dpi"},
        {{"--dpi", "3000"}, "--dpi"},
        {{"--dpi", "160dpi"}, "--dpi"},
        {{"--reward-seconds", "0"}, "--reward-seconds"},
        {{"--reward-seconds", "601"}, "--reward-seconds"},
        {{"--language", "fr"}, "--language"},
        {{"--language", "ja_JP"}, "--language"},
        {{"--tablet=maybe"}, "--tablet"},
        {{"--headless=sometimes"}, "--headless"},
        {{"--dpi"}, "--dpi needs a value"},
        {{"--save="}, "--save needs a value"},
        {{"--script", "a.play"}, "--headless"},
        {{"--shots", "shots"}, "--headless"},
        {{"--state-out", "state.json"}, "--headless"},
        {{"--fast"}, "unknown option --fast"},
        {{"-x"}, "unknown option -x"},
        {{"a.play"}, "unexpected argument"},
        {{"--resources", "/no/such/folder"}, "holds no room"},
        {{"--resources", "EMPTY"}, "holds no room"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        for (std::string& a : arguments) {
            // The fixture's empty folder has a random name, so the table holds a marker for it.
            // Unlike "/no/such/folder" it does exist, and is refused for holding no room.
            if (a == "EMPTY") a = (root_ / "empty").string();
        }
        const ParsedOptions parsed = parse(arguments);
        EXPECT_NE(parsed.error.find(c.mentions), std::string::npos)
            << arguments.front() << ": \"" << parsed.error << "\"";
    }
}

TEST_F(ProgramOptionsTest, WithoutARoomBesideTheProgramItAsksForOne) {
    // No Resources folder lies beside or above this one, so the search finds nothing. The second
    // parse adds just --resources and succeeds, which shows that nothing else was wrong.
    environment_.executableFolder = (root_ / "empty").string();
    EXPECT_NE(parse({}).error.find("--resources"), std::string::npos);
    EXPECT_EQ(parse({"--resources", room()}).error, "");
}

TEST_F(ProgramOptionsTest, HelpWinsOverEverythingElse) {
    // "--dpi 0" is refused when it stands alone, yet --help after it is still seen, so a player
    // with a wrong command line can always get the help.
    EXPECT_TRUE(parse({"--dpi", "0", "--help"}).options.help) << "the error comes later than --help";
    EXPECT_TRUE(parse({"-h"}).options.help);
    EXPECT_NE(programHelpText().find("--state-out FILE"), std::string::npos);
}

}  // namespace

namespace {

// The window program's log: every line in its file, the warnings (or, verbose, every line) on
// standard error; the folder keeps the last runs' files only.
TEST(RunLogTest, KeepsTheLastRunsAndSortsLinesByLevel) {
    const fs::path folder = fs::temp_directory_path() / ("tamarku-runlog-" + std::to_string(::getpid()));
    // Process numbers are used again, so a folder left by an earlier run that broke off could hold
    // files that spoil the count.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Seven old logs, dated 20240101 to 20240107 in their names, so sorting by name is sorting by
    // age. The notes file shows that clearing out touches the logs only.
    for (int day = 1; day <= 7; ++day)
        std::ofstream(folder / ("tamarku-2024010" + std::to_string(day) + "-120000-1.log")) << "old";
    std::ofstream(folder / "notes.txt") << "not a log";
    {
        // The block ends the log's life before the folder is listed and removed.
        RunLog log;
        std::string error;
        ASSERT_TRUE(log.openRunFile(folder.string(), error)) << error;
        // Not verbose: standard error gets the warning alone, while the file gets both lines.
        log.install(false);
        testing::internal::CaptureStderr();
        tk::log("an ordinary line");
        tk::warn("a line that says something went wrong");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "a line that says something went wrong\n");
        std::ifstream in(log.getPath());
        std::stringstream text;
        // The file is read while the log is still open, so a line has to be in the file as soon as
        // it is logged and not only when the log closes.
        text << in.rdbuf();
        EXPECT_EQ(text.str(), "an ordinary line\na line that says something went wrong\n");
    }
    std::vector<std::string> kept;
    for (const auto& entry : fs::directory_iterator(folder)) kept.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order. After sorting, "notes.txt" comes before the
    // "tamarku-" names and the oldest log left is at index 1.
    std::sort(kept.begin(), kept.end());
    // Seven old logs less the oldest three, plus the one this run opened, make five logs;
    // notes.txt is the sixth file.
    ASSERT_EQ(kept.size(), static_cast<size_t>(RunLog::kRunsKept) + 1) << "the logs kept and notes.txt";
    EXPECT_EQ(kept.front(), "notes.txt");
    EXPECT_EQ(kept[1], "tamarku-20240104-120000-1.log") << "the oldest three went";
    fs::remove_all(folder);
}

}  // namespace
