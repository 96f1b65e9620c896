// Every bridge operation against the recording host: a misspelt class, method or signature, or an
// argument passed in the wrong place, fails here.
#include <string>

#include "HostCallTable.h"
#include "RecordingHostTest.h"
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/ads/AdmobRewardBridge.h"
#include "Utils/ads/BannerBridge.h"
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/bridges/NativeBridge.h"
#include "base/Log.h"

using HostCallTest = RecordingHostTest;

TEST_F(HostCallTest, EveryOperationMakesExactlyItsHostCalls) {
    for (const HostCallCase& c : hostCallCases()) {
        c.run();
        // take() also empties the record, so each case is compared with its own calls alone. A
        // failed EXPECT does not stop the loop, and the label tells which case it was.
        EXPECT_EQ(JavaHostCalls::take(), c.expected) << c.operation;
    }
}

TEST_F(HostCallTest, JudgeIdReturnsOneOfItsOwnArgumentsByTheHostsAnswer) {
    const char* tablet = "tablet-unit";
    const char* phone = "phone-unit";
    JavaHostCalls::answer("NativeBridge.isTablet", "true");
    // Both sides are const char*, so this compares addresses: judgeID has to hand back the
    // caller's own pointer, not a copy of the text.
    EXPECT_EQ(NativeBridge::judgeID(tablet, phone), tablet);
    JavaHostCalls::answer("NativeBridge.isTablet", "false");
    EXPECT_EQ(NativeBridge::judgeID(tablet, phone), phone);
}

TEST_F(HostCallTest, AnswersOfTheHostComeBack) {
    // Prepared answers are given as text, whatever type the Java method returns.
    JavaHostCalls::answer("BannerBridge.getBannerHeight", "150.5");
    EXPECT_FLOAT_EQ(BannerBridge::getBannerHeight(), 150.5f);

    for (const bool ready : {true, false}) {
        const std::string answer = ready ? "true" : "false";
        JavaHostCalls::answer("InterstitialBridge.isReady", answer);
        JavaHostCalls::answer("AdmobRewardBridge.isReady", answer);
        JavaHostCalls::answer("AdfurikunBridge.isRewardPrepared", answer);
        // A new capture for each pass keeps the messages of the true pass out of the false one.
        tk::LogCapture log;
        EXPECT_EQ(InterstitialBridge::isReady("u"), ready);
        EXPECT_EQ(AdmobRewardBridge::isReady(), ready);
        EXPECT_EQ(AdfurikunPlugin::isRewardPrepared("a"), ready);
        EXPECT_TRUE(log.contains(std::string("インターステイシャルの準備状況") + (ready ? "1" : "0")));
        EXPECT_TRUE(log.contains(std::string("動画広告の準備状況") + (ready ? "1" : "0")));
    }
}

TEST_F(HostCallTest, TextsArriveIntactWhateverTheirCharacters) {
    struct Case {
        const char* text;
        const char* codePoints;
    };
    // The last text is split after \xff because a hex escape takes in all hex digits that follow,
    // and "b" is one.
    const Case cases[] = {
        {"", ""},
        {"plain", "U+0070 U+006C U+0061 U+0069 U+006E"},
        {"脱出😀", "U+8131 U+51FA U+1F600"},
        {"é\n#", "U+00E9 U+000A U+0023"},
        // Not UTF-8: each broken part becomes one replacement character, the rest is kept.
        {"a\xff"
         "b\xe3\x81",
         "U+0061 U+FFFD U+0062 U+FFFD"},
    };
    for (const Case& c : cases) {
        NativeBridge::openUrl(c.text);
        // Comparing code points keeps the check independent of how the texts are converted on
        // their way back to C++.
        EXPECT_EQ(JavaHostCalls::take(true), (std::vector<JavaCall>{{"NativeBridge.openUrl", c.codePoints}}))
            << c.text;
    }
    NativeBridge::openUrl(nullptr);
    EXPECT_EQ(JavaHostCalls::take(), (std::vector<JavaCall>{{"NativeBridge.openUrl", "<null>"}}));
}

TEST_F(HostCallTest, AJavaExceptionIsClearedAndTheNextCallWorks) {
    tk::LogCapture log;
    JavaHostCalls::throwOnNextCall("NativeBridge.openUrl");
    NativeBridge::openUrl("https://a.example");
    EXPECT_FALSE(testEnv()->ExceptionCheck());
    EXPECT_TRUE(log.contains("thrown by NativeBridge.openUrl"));

    // The host would say true, which selects the tablet text, but the exception comes first and
    // judgeID falls back to phone.
    JavaHostCalls::answer("NativeBridge.isTablet", "true");
    JavaHostCalls::throwOnNextCall("NativeBridge.isTablet");
    const char* phone = "phone";
    EXPECT_EQ(NativeBridge::judgeID("tablet", phone), phone) << "a failed answer is no answer";

    NativeBridge::openUrl("https://b.example");
    // Calls that threw are on record as well, so three entries are expected, and the last one
    // proves that no exception was left pending.
    EXPECT_EQ(JavaHostCalls::take(), (std::vector<JavaCall>{{"NativeBridge.openUrl", "https://a.example"},
                                                            {"NativeBridge.isTablet"},
                                                            {"NativeBridge.openUrl", "https://b.example"}}));
}
