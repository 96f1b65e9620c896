/*
 * Checks the ads of the desktop host by calling the game's ad bridges and then looking up the
 * resulting nodes by name in the host's overlay. A bridge call changes what should be shown, and
 * the next frame() brings the overlay into line, so a test steps a frame before it looks.
 * Settings, language and DPI are shared state that decides what appears; the fixture puts them
 * back for each test. The first group runs with test ads switched on, while the player mode group
 * goes back to default settings and expects the maker's games instead.
 */
#include "DesktopHostTest.h"
#include "Utils/GameSettings.h"
#include "Utils/ads/AdfurikunNativeManager.h"
#include "Utils/ads/BannerBridge.h"
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/desktop/DesktopOverlay.h"
#include "Utils/desktop/DesktopPromotions.h"
#include "Utils/desktop/DesktopSettings.h"
#include "app/Director.h"
#include "platform/Device.h"
#include "scene/Label.h"
#include "scene/Scene.h"

namespace {

using DesktopAdsTest = DesktopHostTest;

// Searches depth first, the node itself before its children, and stops at the first label whose
// text contains the fragment. The node must not be null, since its children are read without a
// check; callers assert the part exists or test the overlay pointer first.
bool holdsText(tk::Node* node, const std::string& fragment) {
    if (auto* label = dynamic_cast<tk::Label*>(node);
        label && label->getString().find(fragment) != std::string::npos) {
        return true;
    }
    for (tk::Node* child : node->getChildren()) {
        if (holdsText(child, fragment)) return true;
    }
    return false;
}

// The strip's height follows the DPI: 100 at 320 here, 150 at 480 in the player mode test. Overlay
// coordinates start at the bottom, so on the 1920 high screen the top strip begins at 1920 - 100 =
// 1820 and the bottom one at 0. Removing one unit must leave the other's strip standing.
TEST_F(DesktopAdsTest, BannersAreLabelledStripsOfTheReportedHeight) {
    tk::Device::setDPI(320);
    EXPECT_EQ(BannerBridge::getBannerHeight(), 100.f);
    BannerBridge::createBanner("top-unit", BannerType::Adx, BannerPosition::Top);
    BannerBridge::createBanner("bottom-unit", BannerType::Admob, BannerPosition::Bottom);
    frame();
    tk::Node* top = overlayPart("banner:top-unit");
    tk::Node* bottom = overlayPart("banner:bottom-unit");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->getBoundingBox(), tk::Rect(0, 1820, 1080, 100));
    EXPECT_EQ(bottom->getBoundingBox(), tk::Rect(0, 0, 1080, 100));
    EXPECT_TRUE(holdsText(top, "TEST AD"));

    BannerBridge::removeBanner("top-unit");
    frame();
    EXPECT_EQ(overlayPart("banner:top-unit"), nullptr);
    EXPECT_NE(overlayPart("banner:bottom-unit"), nullptr);
}

TEST_F(DesktopAdsTest, ABannersTextStaysInsideItsStripHoweverLongTheUnit) {
    tk::Device::setDPI(480);
    // 10 + 120 + 7 = 137 characters with no space to break at, far more than a strip 1080 wide can
    // hold at normal text size.
    const std::string unit = "test-unit/" + std::string(120, 'x') + "/banner";
    BannerBridge::createBanner(unit.c_str(), BannerType::Admob, BannerPosition::Bottom);
    frame();
    tk::Node* strip = overlayPart("banner:" + unit);
    ASSERT_NE(strip, nullptr);
    // Guards the index on the next line, and pins the strip to a single child so that checking one
    // box covers its whole text.
    ASSERT_EQ(strip->getChildrenCount(), 1u);
    // A child's bounding box is in its parent's coordinates, so it is compared with 0 and the
    // strip's content size, not with the screen.
    const tk::Rect text = strip->getChildren()[0]->getBoundingBox();
    EXPECT_GE(text.getMinY(), 0.f);
    EXPECT_LE(text.getMaxY(), strip->getContentSize().height);
    EXPECT_LE(text.size.width, strip->getContentSize().width);
}

// The host's overlay keeps no frame loop busy once it is built, and still follows the game into the
// next scene.
TEST_F(DesktopAdsTest, TestAdsFollowTheGameIntoTheNextSceneAndLetAStillScreenRest) {
    tk::Director* director = tk::Director::getInstance();
    BannerBridge::createBanner("unit", BannerType::Adx, BannerPosition::Bottom);
    frame();
    frame();
    // A very long wait means that nothing is scheduled. An overlay that rebuilt or animated itself
    // on each frame would keep this time short and the process busy on a still screen.
    EXPECT_GT(director->getTimeUntilNextWork(), 1e6) << "nothing left to do for the host";
    director->replaceScene(tk::Scene::create());
    frame();
    frame();
    EXPECT_NE(overlayPart("banner:unit"), nullptr);
    frame();
    EXPECT_GT(director->getTimeUntilNextWork(), 1e6);
}

TEST_F(DesktopAdsTest, AnInterstitialIsACardThatCloses) {
    InterstitialBridge::loadingIS("game-unit");
    // Being loaded is not enough: with the setting off the loaded unit is not ready, and showing
    // it puts up no card.
    DesktopSettings::current().interstitialReady = false;
    EXPECT_FALSE(InterstitialBridge::isReady("game-unit"));
    InterstitialBridge::showIS("game-unit");
    frame();
    EXPECT_EQ(overlayPart("interstitial"), nullptr);

    DesktopSettings::current().interstitialReady = true;
    EXPECT_TRUE(InterstitialBridge::isReady("game-unit"));
    EXPECT_FALSE(InterstitialBridge::isReady("other-unit")) << "never loaded";
    InterstitialBridge::showIS("game-unit");
    frame();
    ASSERT_NE(overlayPart("interstitial"), nullptr);
    EXPECT_TRUE(holdsText(overlayPart("interstitial"), "game-unit"));
    tap(overlayPart("close"));
    frame();
    EXPECT_EQ(overlayPart("interstitial"), nullptr);
    // Closing the card leaves the unit ready again without a second loadingIS call from the game.
    EXPECT_TRUE(InterstitialBridge::isReady("game-unit")) << "the next one is loaded";
}

// The language chooses the kind of ad: with "ja" the named panel appears, with "en" the native
// video takes the same spot. The game gives positions from the top, so the box is flipped: y =
// 1920 - 200 - 192 = 1528.
TEST_F(DesktopAdsTest, PanelAdsAreLabelledPlaceholdersWhereTheGameAsks) {
    const tk::Vec2 position(100.f, 200.f);  // top-down
    const tk::Size size(320.f, 192.f);
    tk::Device::setLanguageCode("ja");
    AdfurikunNativeManager::showNativeAd("panel-1", position, size);
    frame();
    ASSERT_NE(overlayPart("panel:panel-1"), nullptr);
    EXPECT_EQ(overlayPart("panel:panel-1")->getBoundingBox(), tk::Rect(100, 1920 - 200 - 192, 320, 192));

    AdfurikunNativeManager::hideNativeAd();
    tk::Device::setLanguageCode("en");
    // The fractions are dropped before the flip: 20.2 becomes 20 and y is 1920 - 20 - 192 = 1708.
    // Rounding down after the flip would give 1707.
    AdfurikunNativeManager::showNativeAd("panel-1", tk::Vec2(10.7f, 20.2f), size);
    frame();
    EXPECT_EQ(overlayPart("panel:panel-1"), nullptr) << "not for a player of another language";
    tk::Node* video = overlayPart(std::string("nativeVideo:") + GameSettings::NativeVideoAppID);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getBoundingBox(), tk::Rect(10, 1920 - 20 - 192, 320, 192))
        << "the frame in whole points";

    AdfurikunNativeManager::hideNativeAd();
    frame();
    EXPECT_EQ(overlayPart(std::string("nativeVideo:") + GameSettings::NativeVideoAppID), nullptr);
}

// A room view built anew hides the panel ads and shows them again: the overlay on show is kept, its
// laid-out labels with it. A change that stays is built.
TEST_F(DesktopAdsTest, ChangesThatUndoThemselvesKeepTheOverlayOnShow) {
    const tk::Vec2 position(100.f, 200.f);  // top-down
    const tk::Size size(320.f, 192.f);
    BannerBridge::createBanner("unit", BannerType::Adx, BannerPosition::Bottom);
    AdfurikunNativeManager::showNativeAd("", position, size);
    frame();
    // The reference keeps the old node alive even after the overlay drops it. Without it a rebuilt
    // banner could land at the same address, and the pointer comparisons below would prove
    // nothing.
    const tk::RefPtr<tk::Node> banner = overlayPart("banner:unit");
    ASSERT_NE(banner.get(), nullptr);

    // Hide and show happen with no frame between them, so by the next frame the wanted state
    // equals the one on show and nothing is rebuilt.
    AdfurikunNativeManager::hideNativeAd();
    AdfurikunNativeManager::showNativeAd("", position, size);
    frame();
    EXPECT_EQ(overlayPart("banner:unit"), banner.get());
    EXPECT_TRUE(DesktopOverlay::isUpToDate());

    // A lasting move from 200 to 300 does rebuild the overlay, the untouched banner included, and
    // puts the video at 1920 - 300 - 192 = 1428.
    AdfurikunNativeManager::showNativeAd("", position + tk::Vec2(0.f, 100.f), size);
    frame();
    EXPECT_NE(overlayPart("banner:unit"), banner.get());
    tk::Node* video = overlayPart(std::string("nativeVideo:") + GameSettings::NativeVideoAppID);
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getBoundingBox().getMinY(), 1920 - 300 - 192);
}

// Player mode, the desktop edition's default: the maker's own games where the ads would be.
class PlayerModeAdsTest : public DesktopAdsTest {
protected:
    // The base must run first: it switches the test ads on, and the assignment afterwards replaces
    // those settings with the defaults.
    void SetUp() override {
        DesktopAdsTest::SetUp();
        DesktopSettings::current() = DesktopSettings();
    }
};

TEST_F(PlayerModeAdsTest, BannerAreasShowTheMakersGamesAndOpenTheirPages) {
    tk::Device::setDPI(480);
    BannerBridge::createBanner("top-unit", BannerType::Adx, BannerPosition::Top);
    BannerBridge::createBanner("bottom-unit", BannerType::Adx, BannerPosition::Bottom);
    frame();
    tk::Node* top = overlayPart("banner:top-unit");
    tk::Node* bottom = overlayPart("banner:bottom-unit");
    ASSERT_NE(top, nullptr);
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(top->getBoundingBox(), tk::Rect(0, 1770, 1080, 150));
    EXPECT_EQ(bottom->getBoundingBox(), tk::Rect(0, 0, 1080, 150));
    EXPECT_FALSE(holdsText(DesktopOverlay::getCurrent(), "TEST"));
    EXPECT_TRUE(holdsText(top, "Escape from the Room of Clocks"));
    EXPECT_TRUE(holdsText(bottom, "Escape from the Lighthouse"));

    // The two banners show different games, and the tap must open the page of the one tapped: the
    // bottom strip, created second, carries promotion 1.
    tap(bottom);
    frame();
    EXPECT_EQ(openedLinks_, (std::vector<std::string>{DesktopPromotions::link(1)}));
}

TEST_F(PlayerModeAdsTest, NoInterstitialAndNoTestPlaceholders) {
    InterstitialBridge::loadingIS("game-unit");
    EXPECT_FALSE(InterstitialBridge::isReady("game-unit"));
    InterstitialBridge::showIS("game-unit");
    AdfurikunNativeManager::showNativeAd("panel-1", tk::Vec2(100.f, 200.f), tk::Size(320.f, 192.f));
    frame();
    EXPECT_EQ(overlayPart("interstitial"), nullptr);
    // The house pictures are not in this test's folder: the spot stays empty rather than labelled.
    EXPECT_EQ(overlayPart(std::string("nativeVideo:") + GameSettings::NativeVideoAppID), nullptr);
    // With nothing to show there may be no overlay, and holdsText needs a node.
    if (DesktopOverlay* overlay = DesktopOverlay::getCurrent()) {
        EXPECT_FALSE(holdsText(overlay, "TEST AD"));
    }
}

}  // namespace
