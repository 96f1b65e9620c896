/*
 * Checks which links the host hands to the engine and how text is encoded into a link. The
 * fixture's hook records each link in place of opening it, so the tests compare openedLinks_ with
 * what they expect. A refused link must leave that list empty and write a log line.
 */
#include "DesktopHostTest.h"
#include "Utils/bridges/NativeBridge.h"
#include "base/Log.h"

namespace {

using DesktopLinkTest = DesktopHostTest;

TEST_F(DesktopLinkTest, OnlyWellFormedWebAndMailLinksAreOpened) {
    const char* opened[] = {"https://example.com", "http://example.com/path?q=1#top", "HTTPS://EXAMPLE.COM/",
                            "mailto:someone@example.com"};
    const char* refused[] = {"",
                             "example.com",
                             "javascript:alert(1)",
                             "file:///etc/passwd",
                             "ftp://example.com",
                             "market://details?id=com.example",
                             "intent://open#Intent;end",
                             "line://msg/text/hello",
                             "https://",
                             "http:///etc/passwd",
                             "mailto:",
                             " https://example.com",
                             "https://exa mple.com",
                             "https://example.com\n--new-window",
                             "https://example.com\t",
                             "-https://example.com"};
    for (const char* link : opened) NativeBridge::openUrl(link);
    EXPECT_EQ(openedLinks_, std::vector<std::string>(std::begin(opened), std::end(opened)));

    openedLinks_.clear();
    for (const char* link : refused) {
        // A new capture for each link, so the message for an earlier one cannot satisfy the check.
        tk::LogCapture log;
        NativeBridge::openUrl(link);
        EXPECT_TRUE(log.contains("desktop host: not opening")) << link;
    }
    NativeBridge::openUrl(nullptr);
    EXPECT_TRUE(openedLinks_.empty());
}

// Encoding works on bytes, with lower case hex: "é" is the two UTF-8 bytes C3 A9 and becomes
// %c3%a9. A space becomes %20, not a plus sign. The byte 0xff must be taken as unsigned to give
// %ff.
TEST_F(DesktopLinkTest, UrlEncodeKeepsOnlyTheUnreservedCharacters) {
    const struct {
        const char* text;
        const char* encoded;
    } cases[] = {
        {"", ""},
        {"-_.~", "-_.~"},
        {"AZaz09", "AZaz09"},
        {" ", "%20"},
        {"/?&=+#%", "%2f%3f%26%3d%2b%23%25"},
        {"é", "%c3%a9"},
        {"脱出", "%e8%84%b1%e5%87%ba"},
        {"\xff\n", "%ff%0a"},
    };
    for (const auto& c : cases) EXPECT_EQ(NativeBridge::url_encode(c.text), c.encoded) << c.text;
}

TEST_F(DesktopLinkTest, TheLineTextOpensItsLinkThroughTheEngine) {
    NativeBridge::openWithLINEText("脱出 成功!");
    // Null counts as empty text: the link is still opened, with nothing after the last slash.
    NativeBridge::openWithLINEText(nullptr);
    EXPECT_EQ(openedLinks_,
              (std::vector<std::string>{"line://msg/text/%e8%84%b1%e5%87%ba%20%e6%88%90%e5%8a%9f%21",
                                        "line://msg/text/"}));
}

}  // namespace
