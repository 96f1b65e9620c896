// Against a host that has none of the methods: the operations the game relies on stop at an
// assertion naming the bridge's source line; the others quietly do nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "JavaHostCalls.h"
#include "JvmSession.h"
#include "Utils/ads/AdfurikunPlugin.h"
#include "Utils/ads/AdmobRewardBridge.h"
#include "Utils/ads/BannerBridge.h"
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/bridges/AlertBridge.h"
#include "Utils/bridges/FireBaseBridge.h"
#include "Utils/bridges/GameCenterBridge.h"
#include "Utils/bridges/NativeBridge.h"
#include "Utils/bridges/NotificationBridge.h"

namespace {

// Skips its tests unless the process was started with the bare host, and checks after each one
// that no Java exception was left pending.
class MissingMethodTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (JvmSession::host() != JavaHost::Bare) GTEST_SKIP() << "needs the bare host";
    }
    void TearDown() override {
        // GoogleTest calls TearDown even when SetUp skipped the test, so the host has to be
        // checked again here.
        if (JvmSession::host() == JavaHost::Bare) {
            EXPECT_FALSE(testEnv()->ExceptionCheck());
        }
    }
};

// One bridge call together with the report it must cause when the Java method is absent.
struct RequiredCase {
    std::function<void()> run;
    const char* method;  // Class.method + signature, as reported
    const char* file;
};

}  // namespace

// Each row makes one bridge call, and the recorder collects the report that would otherwise end
// the process. The signature is compared too, so a bridge that looks up the right name with other
// parameter types fails here.
TEST_F(MissingMethodTest, RequiredMethodsAreReportedWithTheBridgesSourceLine) {
    // Calls that branch have a row for each Java method they can reach: openShareMenu with and
    // without a share type, createBanner for either banner type, removeBanner with and without a
    // name. The judgeID row also checks the fallback: without isTablet() the answer is the phone's
    // name.
    const RequiredCase cases[] = {
        {[] { NativeBridge::openShareMenu("t", "i.png"); },
         "NativeBridge.postTweet(Ljava/lang/String;Ljava/lang/String;)V", "NativeBridgeJni.cpp"},
        {[] { NativeBridge::openShareMenu(ShareType::Line, "t", "i.png"); },
         "NativeBridge.share(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
         "NativeBridgeJni.cpp"},
        {[] { NativeBridge::createLeaderBoard(); }, "NativeBridge.createLeaderBoard(I)V",
         "NativeBridgeJni.cpp"},
        {[] { EXPECT_STREQ(NativeBridge::judgeID("tablet", "phone"), "phone"); }, "NativeBridge.isTablet()Z",
         "NativeBridgeJni.cpp"},
        {[] { GameCenterBridge::authenticateLocalPlayer(); }, "RankingBridge.authenticateGameCenter()V",
         "GameCenterBridgeJni.cpp"},
        {[] { GameCenterBridge::reportIntScore("b", 1); },
         "RankingBridge.reportFloatScore(Ljava/lang/String;FI)V", "GameCenterBridgeJni.cpp"},
        {[] { GameCenterBridge::showRanking(); }, "RankingBridge.showLeaderBoard()V",
         "GameCenterBridgeJni.cpp"},
        {[] { native_plugin::AlertBridge::showAlert(nullptr, 1, "T", "M", "OK", nullptr); },
         "AlertBridge.showAlert(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;"
         "Ljava/lang/String;)V",
         "AlertBridgeJni.cpp"},
        {[] { BannerBridge::configure(); }, "BannerBridge.configure(Ljava/lang/String;)V",
         "BannerBridgeJni.cpp"},
        {[] { BannerBridge::createBanner("u", BannerType::Admob, BannerPosition::Top); },
         "BannerBridge.createAdmobBanner(Ljava/lang/String;ZI)V", "BannerBridgeJni.cpp"},
        {[] { BannerBridge::createBanner("u", BannerType::Adx, BannerPosition::Bottom); },
         "BannerBridge.createAdxBanner(Ljava/lang/String;ZI)V", "BannerBridgeJni.cpp"},
        {[] { BannerBridge::removeBanner("u"); }, "BannerBridge.removeBanner(Ljava/lang/String;)V",
         "BannerBridgeJni.cpp"},
        {[] { BannerBridge::removeBanner(); }, "BannerBridge.removeBanner()V", "BannerBridgeJni.cpp"},
        {[] { BannerBridge::createNativeAd("p", tk::Vec2(), tk::Size()); },
         "BannerBridge.createNativeAd(Ljava/lang/String;FFFF)V", "BannerBridgeJni.cpp"},
        {[] { BannerBridge::showPanelAd("p"); }, "BannerBridge.showPanelAd(Ljava/lang/String;)V",
         "BannerBridgeJni.cpp"},
        {[] { BannerBridge::hidePanelAd("p"); }, "BannerBridge.hidePanelAd(Ljava/lang/String;)V",
         "BannerBridgeJni.cpp"},
        {[] { BannerBridge::hideAllPanelAd(); }, "BannerBridge.hideAllPanelAd()V", "BannerBridgeJni.cpp"},
        {[] { FireBaseBridge::setUp(); }, "FireBaseBridge.setUpFirebase(Ljava/lang/String;)V",
         "FireBaseHostJni.cpp"},
        {[] { FireBaseBridge::loadingAlertHouseAd(false); }, "FireBaseBridge.loadingAlertHouseAd()V",
         "FireBaseHostJni.cpp"},
        {[] { FireBaseBridge::loadingHouseIcons(); }, "FireBaseBridge.loadingIconHouseAd()V",
         "FireBaseHostJni.cpp"},
    };
    // A recorder of its own for each row keeps the reports of earlier rows out of the count.
    for (const RequiredCase& c : cases) {
        MissingMethodRecorder recorder;
        c.run();
        // Exactly one report is expected. The check is fatal because front() on an empty list
        // would be undefined.
        ASSERT_EQ(recorder.missing().size(), 1u) << c.method;
        const MissingJavaMethod& m = recorder.missing().front();
        // For createLeaderBoard the parts join to "NativeBridge.createLeaderBoard(I)V".
        EXPECT_EQ(m.className + "." + m.methodName + m.signature, c.method);
        // Only the end is compared, since the reported path may begin with directories that depend
        // on the build.
        EXPECT_TRUE(m.file.ends_with(c.file)) << m.file;
        // The exact line is not compared, or every edit of a bridge would break the test.
        EXPECT_GT(m.line, 0u);
    }
}

// One recorder watches all the calls, so a single report from any of them fails the check at the
// end. Calls with a result must fall back to false or zero, which the game reads as "not ready" or
// "no height".
TEST_F(MissingMethodTest, OptionalMethodsDoNothingAndAnswerFalseOrZero) {
    MissingMethodRecorder recorder;
    NativeBridge::openUrl("https://example.com");
    NativeBridge::openShareMenu("t");
    NativeBridge::fireLocalNotification(1, "m");
    NativeBridge::cancelAllLocalNotification();
    NativeBridge::createPlusOneButton(1, 2, 3, 4);
    NativeBridge::removePlusOneButton();
    NotificationBridge::fireLocalNotification(1, "m", 2);
    NotificationBridge::cancelAllLocalNotification();
    EXPECT_EQ(BannerBridge::getBannerHeight(), 0.f);
    InterstitialBridge::loadingIS("u");
    EXPECT_FALSE(InterstitialBridge::isReady("u"));
    InterstitialBridge::showIS("u");
    AdmobRewardBridge::loadingAdmobReward();
    EXPECT_FALSE(AdmobRewardBridge::isReady());
    AdmobRewardBridge::show();
    AdfurikunPlugin::initializeReward("a");
    EXPECT_FALSE(AdfurikunPlugin::isRewardPrepared("a"));
    AdfurikunPlugin::playReward("a");
    AdfurikunPlugin::initializeNative("a", {1, 0, 0, 0, 0});
    AdfurikunPlugin::loadNative("a");
    AdfurikunPlugin::setNativeFrame("a", 1, 2, 3, 4);
    AdfurikunPlugin::showNative("a");
    AdfurikunPlugin::playNative("a");
    AdfurikunPlugin::hideNative("a");
    FireBaseBridge::analyticsWithName("e");
    FireBaseBridge::analyticsWithParameters("e", {"k"}, {"v"});
    FireBaseBridge::loadingStringValue("k");
    EXPECT_TRUE(recorder.missing().empty());
}

// Checks the opposite direction, Java calling into C++. These calls must work although the lookups
// from C++ to Java fail.
TEST_F(MissingMethodTest, TheNativesStillLinkWithoutTheHostsMethods) {
    struct Recorder : native_plugin::AlertBridgeDelegate {
        int answers = 0;
        void alertDismissed(int, int) override { ++answers; }
    } delegate;
    {
        // showAlert is a required method, so without a recorder this call would abort the test.
        // The block ends the recorder before the call-backs, which then run with the default
        // handling.
        MissingMethodRecorder recorder;
        native_plugin::AlertBridge::showAlert(&delegate, 4, "T", "M", "OK", nullptr);
    }
    // The 4 is the number given to showAlert above. The delegate is reached through it, which
    // shows that it was registered even though no Java dialog could be opened.
    JavaHostCalls::callStatic("AlertBridge", "alertClosedCPP", "(II)V", static_cast<jint>(4),
                              static_cast<jint>(0));
    EXPECT_EQ(delegate.answers, 1);
    // These two calls have no result to compare. They must return, and TearDown then looks for a
    // pending exception.
    JavaHostCalls::callStatic("AdmobRewardBridge", "didStart", "()V");
    JavaHostCalls::callStatic("FireBaseBridge", "clickHouseAlertUrl", "(Z)V", JNI_FALSE);
}

// No recorder is alive here, so the default handling applies. The statement runs in a child
// process, which in the "threadsafe" style runs the test program anew and so starts a VM of its
// own. The pattern accepts any line number but fixes the file, the class, the method and the
// signature; dots and brackets are escaped because it is a regular expression.
TEST_F(MissingMethodTest, ByDefaultAMissingRequiredMethodAborts) {
    EXPECT_DEATH(NativeBridge::createLeaderBoard(),
                 "NativeBridgeJni\\.cpp:[0-9]+: assertion failed: the host has no Java method "
                 "NativeBridge\\.createLeaderBoard\\(I\\)V");
}
