/*
 * Runs the language helpers of Common through one table of device languages. Each row sets the
 * language code on the device and then checks the choice between texts, the message key, the hint
 * address and the font that come out of it. The device language is the only input besides the
 * arguments, so the order of the rows doesn't matter.
 */
#include <gtest/gtest.h>

#include <string>

#include "Utils/Common.h"
#include "base/Log.h"
#include "platform/Device.h"

namespace {

class CommonLanguageTest : public ::testing::Test {
protected:
    // The language code belongs to the whole process, so the last row's language must not reach
    // later tests.
    void TearDown() override { tk::Device::setLanguageCode(""); }
};

struct LanguageCase {
    const char* language;
    const char* twoTexts;
    const char* threeTexts;
    const char* fourTexts;
    const char* logged;  // by the four-text form; "" for nothing
    const char* key;
    const char* url;
    const char* font;
};

TEST_F(CommonLanguageTest, EveryFormFollowsTheDeviceLanguage) {
    const char* const kDiruru = "fonts/DiruruVoded.ttf";
    const char* const kNoto = "fonts/NotoSansCJKkr-DemiLight.otf";
    // A language without a text of its own falls back to English: zh gives E with two texts but C
    // with three, and ko needs the fourth. Chinese has its own message key but shares the English
    // address. Region suffixes after _ or - don't change the result.
    const LanguageCase cases[] = {
        {"ja", "J", "J", "J", "japanese", "messages", "https://example.com/hints", kDiruru},
        {"en", "E", "E", "E", "", "messages_en", "https://example.com/hints-en", kDiruru},
        {"zh", "E", "C", "C", "chinese", "messages_ch", "https://example.com/hints-en", kNoto},
        {"ko", "E", "E", "K", "korean", "messages_ko", "https://example.com/hints-ko", kNoto},
        {"de", "E", "E", "E", "", "messages_en", "https://example.com/hints-en", kDiruru},
        {"fr", "E", "E", "E", "", "messages_en", "https://example.com/hints-en", kDiruru},
        {"zh_TW", "E", "C", "C", "chinese", "messages_ch", "https://example.com/hints-en", kNoto},
        {"ja-JP", "J", "J", "J", "japanese", "messages", "https://example.com/hints", kDiruru},
    };
    for (const LanguageCase& c : cases) {
        SCOPED_TRACE(c.language);
        tk::Device::setLanguageCode(c.language);
        {
            // Each block has its own capture, so lines from one form can't be counted for another.
            tk::LogCapture log;
            EXPECT_EQ(Common::localize("E", "J"), c.twoTexts);
            EXPECT_EQ(Common::localize("E", "J", "C"), c.threeTexts);
            EXPECT_TRUE(log.lines().empty()) << "only the four-text form logs";
        }
        {
            tk::LogCapture log;
            EXPECT_EQ(Common::localize("E", "J", "C", "K"), c.fourTexts);
            // An empty expected text stands for no line at all. Comparing the whole list also
            // rules out extra lines.
            EXPECT_EQ(log.lines(),
                      *c.logged ? std::vector<std::string>{c.logged} : std::vector<std::string>{});
        }
        EXPECT_EQ(Common::getLocalizeKey("messages"), c.key);
        {
            tk::LogCapture log;
            EXPECT_EQ(Common::localizeURL("https://example.com/hints"), c.url);
            EXPECT_TRUE(log.contains(std::string("リターンするURLは") + c.url));
        }
        EXPECT_EQ(Common::getUsableFontPath(kDiruru), c.font);
    }
}

}  // namespace
