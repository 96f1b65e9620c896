// NativeBridge on the desktop: links through the system's handler, shares into the "shared" folder.
#include "Utils/bridges/NativeBridge.h"
#include "Utils/desktop/DesktopLinkPolicy.h"
#include "Utils/desktop/DesktopSettings.h"
#include "Utils/desktop/DesktopShareFolder.h"
#include "base/Log.h"
#include "platform/Device.h"

namespace {

// Gives the target name that DesktopShareFolder expects. The switch has no default, so a value
// outside the four, such as one cast from an integer, ends at nullptr, which openShareMenu takes
// as nothing to share.
const char* shareTarget(ShareType type) {
    switch (type) {
        case ShareType::Menu:
            return "menu";
        case ShareType::Twitter:
            return "twitter";
        case ShareType::Facebook:
            return "facebook";
        case ShareType::Line:
            return "line";
    }
    return nullptr;
}

}  // namespace

void NativeBridge::openUrl(const char* url) {
    const std::string link = url ? url : "";
    // An empty refusal means the link may go on; otherwise the text is the reason for the log. A
    // null url is checked too, as an empty link.
    const std::string refusal = DesktopLinkPolicy::refusal(link);
    if (!refusal.empty()) {
        tk::warn("desktop host: not opening \"%s\": %s", link.c_str(), refusal.c_str());
        return;
    }
    tk::Device::openURL(link);
}

void NativeBridge::openShareMenu(const char* text) {
    // The empty image path makes this a share of text alone.
    DesktopShareFolder::share("menu", text ? text : "", "");
}

void NativeBridge::openShareMenu(const char* text, const char* imagePath) {
    DesktopShareFolder::share("menu", text ? text : "", imagePath ? imagePath : "");
}

void NativeBridge::openShareMenu(ShareType type, const char* text, const char* imagePath) {
    const char* target = shareTarget(type);
    // This test must come before share(), whose target is a std::string and cannot be built from a
    // null pointer.
    if (!target) {
        tk::log("share type %d is unknown: nothing shared", static_cast<int>(type));
        return;
    }
    DesktopShareFolder::share(target, text ? text : "", imagePath ? imagePath : "");
}

void NativeBridge::fireLocalNotification(int seconds, const char* message) {
    tk::log("%d秒後に通知発行", seconds);
    tk::log("desktop host: no notifications here (\"%s\" in %d s)", message ? message : "", seconds);
}

void NativeBridge::cancelAllLocalNotification() {
    tk::log("通知をキャンセル");
}

void NativeBridge::createPlusOneButton(float x, float y, float width, float height) {
    tk::log("プラスワンボタンを生成します。{%f,%f,%f,%f}", x, y, width, height);
}

void NativeBridge::removePlusOneButton() {}

void NativeBridge::createLeaderBoard() {
    tk::log("送るスコア%d", 100);
    tk::log("desktop host: no leaderboard here");
}

// Returns one of the two pointers it was given, without a copy, so the result is valid only as
// long as the caller's own string.
const char* NativeBridge::judgeID(const char* tabletValue, const char* phoneValue) {
    return DesktopSettings::current().tablet ? tabletValue : phoneValue;
}
