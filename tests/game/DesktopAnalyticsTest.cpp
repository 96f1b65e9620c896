#include <regex>
#include <sstream>

#include "DesktopHostTest.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/desktop/DesktopAnalyticsLog.h"

namespace {

using DesktopAnalyticsTest = DesktopHostTest;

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
    EXPECT_EQ(DesktopAnalyticsLog::formatLine("T", "e", {"k1", "k2"}, {"v1"}),
              R"({"time":"T","event":"e","parameters":{"k1":"v1","k2":""}})");
}

}  // namespace
