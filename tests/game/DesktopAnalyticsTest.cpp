/*
 * Checks the analytics log, which turns the game's analytics calls into a file with one JSON
 * object per line. Events go in through the bridge and are read back from the test's own writable
 * folder, so the expected number of lines is exact. The formatter is also called directly with a
 * fixed time to compare whole lines. The last test puts something other than a plain file at the
 * log's path and expects a logged refusal.
 */
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <sstream>

#include "DesktopHostTest.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/desktop/DesktopAnalyticsLog.h"
#include "base/Log.h"

namespace {

using DesktopAnalyticsTest = DesktopHostTest;

// A final newline adds no empty entry, so three events written with line ends give three strings.
// A line break left unescaped inside a value would show up as an extra line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> result;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

TEST_F(DesktopAnalyticsTest, EventsAreAppendedAsJsonLines) {
    FireBaseBridge::analyticsWithName("ShowReviewLayer");
    FireBaseBridge::analyticsWithName("HintMovie3");
    FireBaseBridge::analyticsWithParameters("Share", {"target", "note"}, {"LINE", "said \"hi\"\n"});
    const std::vector<std::string> written = lines(readFile(DesktopAnalyticsLog::kFileName));
    ASSERT_EQ(written.size(), 3u);
    const std::string time = R"re(\{"time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ",)re";
    EXPECT_TRUE(std::regex_match(written[0], std::regex(time + R"re("event":"ShowReviewLayer"\})re")))
        << written[0];
    EXPECT_TRUE(std::regex_match(written[1], std::regex(time + R"re("event":"HintMovie3"\})re")))
        << written[1];
    EXPECT_TRUE(std::regex_match(
        written[2],
        std::regex(time +
                   R"re("event":"Share","parameters":\{"target":"LINE","note":"said \\"hi\\"\\n"\}\})re")))
        << written[2];
}

TEST_F(DesktopAnalyticsTest, LinesAreValidJsonWhateverTheTexts) {
    EXPECT_EQ(DesktopAnalyticsLog::formatLine("T", "say \"hi\"\n", {"k\x01"}, {"ヒント\xff"}),
              "{\"time\":\"T\",\"event\":\"say "
              "\\\"hi\\\"\\n\",\"parameters\":{\"k\\u0001\":\"ヒント\xEF\xBF\xBD\"}}");
    // Keys and values are paired by position; a key without a value gets an empty string, so k2 is
    // kept.
    EXPECT_EQ(DesktopAnalyticsLog::formatLine("T", "e", {"k1", "k2"}, {"v1"}),
              R"({"time":"T","event":"e","parameters":{"k1":"v1","k2":""}})");
}

// A FIFO in its place blocked the game when the review layer opened; a symbolic link led the lines
// out of the save folder.
TEST_F(DesktopAnalyticsTest, OnlyAFileOfTheSaveFolderTakesTheLines) {
    const std::string path = DesktopAnalyticsLog::getFilePath();
    const std::string outside = path + "-outside";
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        {"a symbolic link", [&] {
             std::ofstream(outside) << "not the game's\n";
             std::filesystem::create_symlink(outside, path);
         }},
    };
    for (const auto& [kind, make] : cases) {
        SCOPED_TRACE(kind);
        // Takes away the file or FIFO of the case before. For a symbolic link this would remove
        // the link itself, not its target.
        std::filesystem::remove(path);
        make();
        tk::LogCapture log;
        FireBaseBridge::analyticsWithName("ShowReviewLayer");
        EXPECT_TRUE(log.contains("could not be written")) << kind;
    }
    // The log message alone does not prove that nothing was written, so the link's target is read
    // again and must be unchanged.
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "not the game's\n");
}

}  // namespace
