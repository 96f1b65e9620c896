/*
 * Checks that sharing writes into the "shared" folder below the writable path instead of going to
 * a service. The text and the picture of one share have the same name, made of the kind and a
 * number, and each kind counts for itself: twitter-1, twitter-2, menu-1. An overlay notice tells
 * the player and goes away by itself.
 */
#include "DesktopHostTest.h"
#include "Utils/bridges/NativeBridge.h"
#include "Utils/desktop/DesktopShareFolder.h"
#include "base/Log.h"

namespace {

using DesktopShareTest = DesktopHostTest;

TEST_F(DesktopShareTest, TheTextAndTheScreenshotLandInTheSharedFolder) {
    const std::string screenshot = pngBytes(4, 3);
    writeFile("screenshot.png", screenshot);
    const std::string path = (writable_ / "screenshot.png").string();
    NativeBridge::openShareMenu(ShareType::Twitter, "脱出成功！！！\n#脱出ゲーム", path.c_str());
    NativeBridge::openShareMenu(ShareType::Twitter, "again", path.c_str());
    NativeBridge::openShareMenu("menu only");
    EXPECT_EQ(readFile("shared/twitter-1.txt"), "脱出成功！！！\n#脱出ゲーム");
    EXPECT_EQ(readFile("shared/twitter-1.png"), screenshot);
    EXPECT_EQ(readFile("shared/twitter-2.txt"), "again") << "a later share keeps the earlier one";
    EXPECT_EQ(readFile("shared/menu-1.txt"), "menu only");
    EXPECT_FALSE(std::filesystem::exists(writable_ / "shared/menu-1.png"));
    frame();
    ASSERT_NE(overlayPart("notice"), nullptr) << "the player is told where the share went";
    advance(5.0);
    EXPECT_EQ(overlayPart("notice"), nullptr);
}

TEST_F(DesktopShareTest, AMissingImageStillSharesTheText) {
    tk::LogCapture log;
    // The path's temporary string lives until the call has returned, so the pointer is valid
    // throughout.
    NativeBridge::openShareMenu(ShareType::Facebook, "text", (writable_ / "gone.png").string().c_str());
    EXPECT_EQ(readFile("shared/facebook-1.txt"), "text");
    EXPECT_TRUE(log.contains("is not shared"));
    // A value outside the known types must be reported in the log.
    NativeBridge::openShareMenu(static_cast<ShareType>(7), "text", "");
    EXPECT_TRUE(log.contains("share type 7 is unknown"));
}

}  // namespace
