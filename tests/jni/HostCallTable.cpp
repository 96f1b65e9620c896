/*
 * Lists bridge operations as data, each with a label, a closure that performs it and the host
 * calls it has to produce. The closures run later, when a test walks the list, calls run and
 * compares the recorded calls with the expected ones. Arguments are written as the Java side
 * describes them, so the table also pins down conversions made on the way, such as enum to package
 * name, int to float or a struct spread over several arguments. Operations that must stay silent
 * are listed too, with an empty expectation.
 */
#include "HostCallTable.h"

#include "AdfurikunPlugin.h"
#include "AdmobRewardBridge.h"
#include "BannerBridge.h"
#include "FireBaseBridge.h"
#include "GameCenterBridge.h"
#include "GameSettings.h"
#include "InterstitialBridge.h"
#include "NativeBridge.h"
#include "NotificationBridge.h"

// Builds the whole table anew on each call and runs none of it. The closures capture nothing, so
// they stay usable for as long as the returned vector lives, and the labels are string literals
// for the same reason. Results of operations such as isReady, getBannerHeight or judgeID are
// thrown away here, since a case checks what reaches the host and not what comes back. To add a
// case, give the label, the closure and the expected calls in this order. Pick different values
// for neighbouring arguments of one type, as with 1, 2, 300, 180, so that a swapped pair shows up.
std::vector<HostCallCase> hostCallCases() {
    // loadingAdmobReward takes no argument, so the unit it sends has to come from the game
    // settings. Reading the expected value from the same setting keeps the case valid when the
    // unit changes; configure and setUp are checked against their settings in the same way.
    const std::string admobUnit = GameSettings::RewardedVideoUnitID;
    // In an expectation the outer braces list the calls and the inner ones hold a single call,
    // method name first. {{"AdmobRewardBridge.show"}} is one call without arguments, while {}
    // means that no call may be made. Several cases fix values the caller never passed:
    // fireLocalNotification(30, "wake up") sends the text first, then "30" and an added "1".
    // reportIntScore("board", 12) goes out as reportFloatScore with "12.0" and "0". For banners,
    // Bottom becomes "true" and Top "false", and a left out last argument arrives as "0". Enum
    // values outside the known ones, such as ShareType 9, must call nothing.
    return {
        {"NativeBridge::openUrl", [] { NativeBridge::openUrl("https://example.com/a?b=c"); },
         {{"NativeBridge.openUrl", "https://example.com/a?b=c"}}},
        {"NativeBridge::openShareMenu(text)", [] { NativeBridge::openShareMenu("hello"); },
         {{"NativeBridge.postTweet", "hello"}}},
        {"NativeBridge::openShareMenu(text, image)", [] { NativeBridge::openShareMenu("hello", "shots/a.png"); },
         {{"NativeBridge.postTweet", "hello", "shots/a.png"}}},
        {"NativeBridge::openShareMenu(Menu)", [] { NativeBridge::openShareMenu(ShareType::Menu, "t", "i.png"); },
         {{"NativeBridge.postTweet", "t", "i.png"}}},
        {"NativeBridge::openShareMenu(Twitter)",
         [] { NativeBridge::openShareMenu(ShareType::Twitter, "t", "i.png"); },
         {{"NativeBridge.share", "com.twitter.android", "t", "i.png"}}},
        {"NativeBridge::openShareMenu(Facebook)",
         [] { NativeBridge::openShareMenu(ShareType::Facebook, "t", "i.png"); },
         {{"NativeBridge.share", "com.facebook.katana", "t", "i.png"}}},
        {"NativeBridge::openShareMenu(Line)", [] { NativeBridge::openShareMenu(ShareType::Line, "t", "i.png"); },
         {{"NativeBridge.share", "jp.naver.line.android", "t", "i.png"}}},
        {"NativeBridge::openShareMenu(unknown type)",
         [] { NativeBridge::openShareMenu(static_cast<ShareType>(9), "t", "i.png"); },
         {}},
        {"NativeBridge::fireLocalNotification", [] { NativeBridge::fireLocalNotification(30, "wake up"); },
         {{"NativeBridge.showLocalNotification", "wake up", "30", "1"}}},
        {"NativeBridge::cancelAllLocalNotification", [] { NativeBridge::cancelAllLocalNotification(); },
         {{"NativeBridge.cancelAllLocalNotification"}}},
        {"NativeBridge::createPlusOneButton", [] { NativeBridge::createPlusOneButton(1.5f, 2.f, 3.25f, 4.f); },
         {{"NativeBridge.createPlusOneButton", "1.5", "2.0", "3.25", "4.0"}}},
        {"NativeBridge::removePlusOneButton", [] { NativeBridge::removePlusOneButton(); },
         {{"NativeBridge.removePlusOneButton"}}},
        {"NativeBridge::createLeaderBoard", [] { NativeBridge::createLeaderBoard(); },
         {{"NativeBridge.createLeaderBoard", "100"}}},
        {"NativeBridge::judgeID", [] { NativeBridge::judgeID("tablet", "phone"); }, {{"NativeBridge.isTablet"}}},
        {"NativeBridge without host calls",
         [] {
             // Silent operations share one case because their common expectation is an empty list.
             // If one of them starts calling Java, the label does not tell which, but the recorded
             // method name in the failure output does. It then needs a case of its own with the
             // expected arguments. Sharing to Twitter, Facebook and Line does reach the host
             // through openShareMenu, as the cases above show.
             NativeBridge::openWithTwitter("t", "i.png");
             NativeBridge::openWithFaceBook("t", "i.png");
             NativeBridge::openWithLINE("t");
             NativeBridge::registerNotificationSetteing();
             NativeBridge::registerRemoteNotificatonSetting();
         },
         {}},
        {"NotificationBridge::fireLocalNotification",
         [] { NotificationBridge::fireLocalNotification(5, "later", 7); },
         {{"NotificationBridge.showLocalNotification", "later", "5", "7"}}},
        {"NotificationBridge::cancelAllLocalNotification", [] { NotificationBridge::cancelAllLocalNotification(); },
         {{"NotificationBridge.cancelAllLocalNotification"}}},
        {"NotificationBridge::registerNotificationSetting", [] { NotificationBridge::registerNotificationSetting(); },
         {}},
        {"GameCenterBridge::authenticateLocalPlayer", [] { GameCenterBridge::authenticateLocalPlayer(); },
         {{"RankingBridge.authenticateGameCenter"}}},
        {"GameCenterBridge::reportIntScore", [] { GameCenterBridge::reportIntScore("board", 12); },
         {{"RankingBridge.reportFloatScore", "board", "12.0", "0"}}},
        {"GameCenterBridge::reportFloatScore", [] { GameCenterBridge::reportFloatScore("board", 1.5f, 2); },
         {{"RankingBridge.reportFloatScore", "board", "1.5", "2"}}},
        {"GameCenterBridge::showRanking", [] { GameCenterBridge::showRanking(); },
         {{"RankingBridge.showLeaderBoard"}}},
        {"BannerBridge::configure", [] { BannerBridge::configure(); },
         {{"BannerBridge.configure", GameSettings::AdMobAppID}}},
        {"BannerBridge::createBanner(Admob, Bottom)",
         [] { BannerBridge::createBanner("unit-1", BannerType::Admob, BannerPosition::Bottom, 3); },
         {{"BannerBridge.createAdmobBanner", "unit-1", "true", "3"}}},
        {"BannerBridge::createBanner(Adx, Top)",
         [] { BannerBridge::createBanner("unit-2", BannerType::Adx, BannerPosition::Top); },
         {{"BannerBridge.createAdxBanner", "unit-2", "false", "0"}}},
        {"BannerBridge::createBanner(unknown type)",
         [] { BannerBridge::createBanner("unit-3", static_cast<BannerType>(5), BannerPosition::Top); },
         {}},
        {"BannerBridge::removeBanner(unit)", [] { BannerBridge::removeBanner("unit-1"); },
         {{"BannerBridge.removeBanner", "unit-1"}}},
        {"BannerBridge::removeBanner()", [] { BannerBridge::removeBanner(); }, {{"BannerBridge.removeBanner"}}},
        {"BannerBridge::getBannerHeight", [] { BannerBridge::getBannerHeight(); },
         {{"BannerBridge.getBannerHeight"}}},
        {"BannerBridge::createNativeAd",
         [] { BannerBridge::createNativeAd("panel", tk::Vec2(10.f, 20.5f), tk::Size(30.f, 18.f)); },
         {{"BannerBridge.createNativeAd", "panel", "10.0", "20.5", "30.0", "18.0"}}},
        {"BannerBridge::showPanelAd", [] { BannerBridge::showPanelAd("panel"); },
         {{"BannerBridge.showPanelAd", "panel"}}},
        {"BannerBridge::hidePanelAd", [] { BannerBridge::hidePanelAd("panel"); },
         {{"BannerBridge.hidePanelAd", "panel"}}},
        {"BannerBridge::hideAllPanelAd", [] { BannerBridge::hideAllPanelAd(); }, {{"BannerBridge.hideAllPanelAd"}}},
        {"BannerBridge movie native ads",
         [] {
             // The position and size given to the movie ad must not reach Java, in contrast to
             // createNativeAd above, whose Vec2 and Size arrive as four separate floats: "10.0",
             // "20.5", "30.0", "18.0". The four calls run in sequence, so the case also covers
             // showing after configuring and loading.
             BannerBridge::configureMovieNative();
             BannerBridge::loadingMovieNativeAd();
             BannerBridge::showMovieNativeAd(tk::Vec2(1.f, 2.f), tk::Size(3.f, 4.f));
             BannerBridge::hideMovieNativeAd();
         },
         {}},
        {"InterstitialBridge::loadingIS", [] { InterstitialBridge::loadingIS("is-unit"); },
         {{"InterstitialBridge.loadingInterstitial", "is-unit"}}},
        {"InterstitialBridge::isReady", [] { InterstitialBridge::isReady("is-unit"); },
         {{"InterstitialBridge.isReady", "is-unit"}}},
        {"InterstitialBridge::showIS", [] { InterstitialBridge::showIS("is-unit"); },
         {{"InterstitialBridge.showIS", "is-unit"}}},
        {"AdmobRewardBridge::loadingAdmobReward", [] { AdmobRewardBridge::loadingAdmobReward(); },
         {{"AdmobRewardBridge.loadingAdmobReward", admobUnit}}},
        {"AdmobRewardBridge::isReady", [] { AdmobRewardBridge::isReady(); }, {{"AdmobRewardBridge.isReady"}}},
        {"AdmobRewardBridge::show", [] { AdmobRewardBridge::show(); }, {{"AdmobRewardBridge.show"}}},
        {"AdfurikunPlugin::initializeReward", [] { AdfurikunPlugin::initializeReward("app-r"); },
         {{"AdfurikunBridge.initializeReward", "app-r"}}},
        {"AdfurikunPlugin::isRewardPrepared", [] { AdfurikunPlugin::isRewardPrepared("app-r"); },
         {{"AdfurikunBridge.isRewardPrepared", "app-r"}}},
        {"AdfurikunPlugin::playReward", [] { AdfurikunPlugin::playReward("app-r"); },
         {{"AdfurikunBridge.playReward", "app-r"}}},
        {"AdfurikunPlugin::initializeNative", [] { AdfurikunPlugin::initializeNative("app-n", {1, 0, 0, 0, 0}); },
         {{"AdfurikunBridge.initializeNative", "app-n", "1", "0", "0", "0", "0"}}},
        {"AdfurikunPlugin::loadNative", [] { AdfurikunPlugin::loadNative("app-n"); },
         {{"AdfurikunBridge.loadNative", "app-n"}}},
        {"AdfurikunPlugin::setNativeFrame", [] { AdfurikunPlugin::setNativeFrame("app-n", 1, 2, 300, 180); },
         {{"AdfurikunBridge.setNativeFrame", "app-n", "1", "2", "300", "180"}}},
        {"AdfurikunPlugin::showNative", [] { AdfurikunPlugin::showNative("app-n"); },
         {{"AdfurikunBridge.showNative", "app-n"}}},
        {"AdfurikunPlugin::playNative", [] { AdfurikunPlugin::playNative("app-n"); },
         {{"AdfurikunBridge.playNative", "app-n"}}},
        {"AdfurikunPlugin::hideNative", [] { AdfurikunPlugin::hideNative("app-n"); },
         {{"AdfurikunBridge.hideNative", "app-n"}}},
        {"FireBaseBridge::setUp", [] { FireBaseBridge::setUp(); },
         {{"FireBaseBridge.setUpFirebase", GameSettings::StorageBucketAddress}}},
        {"FireBaseBridge::loadingAlertHouseAd", [] { FireBaseBridge::loadingAlertHouseAd(false); },
         {{"FireBaseBridge.loadingAlertHouseAd"}}},
        {"FireBaseBridge::loadingHouseIcons", [] { FireBaseBridge::loadingHouseIcons(); },
         {{"FireBaseBridge.loadingIconHouseAd"}}},
        {"FireBaseBridge::analyticsWithName", [] { FireBaseBridge::analyticsWithName("ShowReviewLayer"); },
         {{"FireBaseBridge.analyticsWithName", "ShowReviewLayer"}}},
        {"FireBaseBridge::analyticsWithParameters",
         [] { FireBaseBridge::analyticsWithParameters("event", {"a", "b"}, {"1", "2"}); },
         {{"FireBaseBridge.analyticsWithParameters", "event", "[a, b]", "[1, 2]"}}},
        {"FireBaseBridge::analyticsWithParameters, a value missing",
         [] { FireBaseBridge::analyticsWithParameters("event", {"a", "b"}, {"1"}); },
         {{"FireBaseBridge.analyticsWithParameters", "event", "[a, b]", "[1, ]"}}},
        {"FireBaseBridge::loadingStringValue", [] { FireBaseBridge::loadingStringValue("key"); },
         {{"FireBaseBridge.loadingStringValue", "key"}}},
        {"FireBaseBridge without host calls",
         [] {
             // Loading a bool key makes no host call, while loadingStringValue above sends its key
             // to Java. The two getters have to answer without asking the host, even for a key
             // such as "never" for which this closure requests nothing. Their return values are
             // ignored here. In the case before, a missing analytics value is filled up with an
             // empty text, so keys [a, b] with the one value "1" arrive as [1, ], and both arrays
             // keep the same length.
             FireBaseBridge::loadingBoolKey("HiddenHint");
             FireBaseBridge::getBoolKey("HiddenHint");
             FireBaseBridge::getStringValue("never");
         },
         {}},
    };
}
