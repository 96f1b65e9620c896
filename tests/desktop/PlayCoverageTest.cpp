// Coverage of a headless run: the game records what the script reached, the file keeps what earlier
// runs wrote, and tamarku-coverage names what the runs missed, located in the room's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "CoverageCommand.h"
#include "HeadlessPlay.h"
#include "ProgramOptions.h"
#include "Utils/desktop/DesktopSettings.h"
#include "base/Log.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The tiny room of the tools' tests with a combine on the key's close-up that the script never makes.
class PlayCoverageTest : public ::testing::Test {
protected:
    // Gives each test its own copy of the room, as the tests write beside it and the run needs a
    // save folder. The item.plist of the coverage data goes in after the room is copied; the other
    // way round, the copy could collide with it.
    void SetUp() override {
        std::random_device random;
        // Two random numbers in the name keep test programs that run at the same time out of each
        // other's folder.
        folder_ = fs::temp_directory_path() /
                  ("tamarku-coverage-" + std::to_string(random()) + std::to_string(random()));
        const fs::path data(TAMARKU_TEST_DATA);
        fs::create_directories(folder_);
        fs::copy(data / "tools" / "tiny", folder_ / "room", fs::copy_options::recursive);
        fs::copy_file(data / "coverage" / "item.plist", folder_ / "room" / "item.plist",
                      fs::copy_options::overwrite_existing);
        // The settings are shared by the whole process, so they start from the defaults here and
        // go back to them in TearDown; otherwise one test's run could change the next one's.
        DesktopSettings::current() = DesktopSettings();
        options_.resourcesFolder = (folder_ / "room").string();
        options_.saveFolder = (folder_ / "save").string();
        options_.language = "en";
        options_.headless = true;
        options_.scriptFile = (data / "coverage" / "tiny-without-poster.play").string();
        options_.coverageFile = (folder_ / "coverage.txt").string();
    }
    void TearDown() override {
        DesktopSettings::current() = DesktopSettings();
        // With an error code remove_all reports a failure instead of throwing, so a file that
        // cannot be removed does not fail the test.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    // Plays the script with the fixture's options and returns the exit status. The error text is
    // kept in errors_, which each call replaces, so it has to be read before the next play().
    int play() {
        tk::LogCapture quiet;
        std::ostringstream err;
        const int status = HeadlessPlay::run(options_, nullptr, err);
        errors_ = err.str();
        return status;
    }
    // Runs the summary tool inside the test process. The report is replaced, not extended, and
    // holds the standard output followed by the error output, so a case can look for its text
    // without knowing the stream.
    int summary(std::vector<std::string> args, std::string& out) {
        std::ostringstream o, e;
        const int status = roomcoverage::runCoverage(args, o, e);
        out = o.str() + e.str();
        return status;
    }
    // Cuts each "never reached" line down to what follows the first "/room/" (six characters), so
    // ".../room/touch.plist:7:3: 4[0]" becomes "touch.plist:7:3: 4[0]" and the random folder drops
    // out. It relies on such lines naming a file below the room folder.
    static std::vector<std::string> missedLines(const std::string& report) {
        std::vector<std::string> missed;
        std::istringstream in(report);
        for (std::string line; std::getline(in, line);)
            if (line.find("never reached") != std::string::npos) missed.push_back(line.substr(line.find("/room/") + 6));
        return missed;
    }

    fs::path folder_;
    ProgramOptions options_;
    std::string errors_;
};

TEST_F(PlayCoverageTest, TheSummaryNamesExactlyWhatTheScriptMissed) {
    ASSERT_EQ(play(), 0) << errors_;
    const std::string file = readAll(options_.coverageFile);
    // The whole file is compared, so the header, the order of the kinds and the order within a
    // kind all count: 1 angle, 5 areas and 2 messages, 8 entries in all.
    EXPECT_EQ(file,
              "# tamarku coverage 1\n"
              "angle 1 0\n"
              "area 4[1]\narea 5[0]\narea 5[1]\narea 5[2]\narea 5[3]\n"
              "message touch.plist: 4[1].showMessage\n"
              "message touch.plist: 5[3].showMessage\n");

    std::string report;
    EXPECT_EQ(summary({options_.resourcesFolder, options_.coverageFile}, report), 0);
    // The 7 entries missing from the file: 2 areas, 1 message, 2 angles, 1 combine and 1 mystery.
    // With the 8 reached they make the 15 of the total, and 8 / 15 gives 53.3 %.
    const std::vector<std::string> expected = {
        "touch.plist:7:3: 4[0]: never reached (area 4[0])",
        "touch.plist:82:3: 4[2]: never reached (area 4[2])",
        "touch.plist:85:4: 4[2].showMessage: never reached (message touch.plist: 4[2].showMessage)",
        "item.plist:36:3: 2.name: never reached (angle 2 0)",
        "item.plist:41:3: 3.name: never reached (angle 3 0)",
        "item.plist:12:5: 1.touches[0].change: never reached (combine 1+2->3)",
        "minigame.plist:7:3: mystery.1: never reached (mystery 1)",
    };
    EXPECT_EQ(missedLines(report), expected) << report;
    EXPECT_NE(report.find("touch areas: 5 of 7 reached (71.4 %)"), std::string::npos) << report;
    EXPECT_NE(report.find("8 of 15 reached (53.3 %) by 1 file"), std::string::npos) << report;

    // 53.3 % lies between the two limits, so the same file gives status 1 for 60 and 0 for 50.
    EXPECT_EQ(summary({"--fail-under", "60", options_.resourcesFolder, options_.coverageFile}, report), 1);
    EXPECT_EQ(summary({"--fail-under", "50", options_.resourcesFolder, options_.coverageFile}, report), 0);
}

TEST_F(PlayCoverageTest, ARunAddsToTheFileAndLeavesAForeignFileAlone) {
    // The script does not reach mystery 1 by itself, so finding it after the run shows that the
    // earlier entry was kept.
    std::ofstream(options_.coverageFile) << "# tamarku coverage 1\nmystery 1\n";
    ASSERT_EQ(play(), 0) << errors_;
    const std::string merged = readAll(options_.coverageFile);
    EXPECT_NE(merged.find("mystery 1\n"), std::string::npos);
    EXPECT_NE(merged.find("area 5[3]\n"), std::string::npos);

    // Not a coverage file: nothing is played and the file stays as it was.
    std::ofstream(options_.coverageFile, std::ios::trunc) << "notes of the author\n";
    EXPECT_EQ(play(), 2);
    EXPECT_NE(errors_.find("is not a coverage file"), std::string::npos) << errors_;
    EXPECT_EQ(readAll(options_.coverageFile), "notes of the author\n");
}

TEST_F(PlayCoverageTest, TheSummaryRefusesWhatItCannotUse) {
    std::string report;
    const std::string room = options_.resourcesFolder;
    // The entry is well formed but the header line is missing, and that alone makes the tool
    // refuse the file.
    std::ofstream(folder_ / "other.txt") << "area 4[1]\n";
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{room}, "usage: tamarku-coverage"},
        {{room, (folder_ / "missing.txt").string()}, "cannot be read"},
        {{room, (folder_ / "other.txt").string()}, "no coverage file"},
        {{"--fail-under", "101", room, (folder_ / "other.txt").string()}, "percentage"},
        {{"--wrong", room}, "unknown option --wrong"},
    };
    // Status 2 means the tool could not do its work, apart from 1 for too little coverage. The 101
    // case names the headerless file too, yet the complaint is about the percentage, so the limit
    // is checked first.
    for (const auto& c : cases) {
        EXPECT_EQ(summary(c.args, report), 2) << c.says;
        EXPECT_NE(report.find(c.says), std::string::npos) << report;
    }
    EXPECT_EQ(summary({"--help"}, report), 0);
    EXPECT_NE(report.find("combine 3+1->4"), std::string::npos);
}

}  // namespace
