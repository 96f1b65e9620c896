// The desktop host's NativeBridge.
#include "NativeBridge.h"

#include "base/Log.h"

void NativeBridge::openUrl(const char* url) { tk::log("desktop host: open %s", url ? url : "(null)"); }

void NativeBridge::openShareMenu(const char* text) { openShareMenu(text, ""); }

void NativeBridge::openShareMenu(const char* text, const char* imagePath) {
    tk::log("desktop host: share \"%s\" with \"%s\"", text ? text : "", imagePath ? imagePath : "");
}

void NativeBridge::openShareMenu(ShareType type, const char* text, const char* imagePath) {
    openShareMenu(text, imagePath);
}

void NativeBridge::openWithLINEText(const char* text) {
    const std::string link = "line://msg/text/" + url_encode(text ? text : "");
    tk::log("desktop host: open %s", link.c_str());
}

void NativeBridge::fireLocalNotification(int seconds, const char*) { tk::log("%d秒後に通知発行", seconds); }

void NativeBridge::cancelAllLocalNotification() { tk::log("通知をキャンセル"); }

void NativeBridge::createPlusOneButton(float x, float y, float width, float height) {
    tk::log("プラスワンボタンを生成します。{%f,%f,%f,%f}", x, y, width, height);
}

void NativeBridge::removePlusOneButton() {}

void NativeBridge::createLeaderBoard() { tk::log("送るスコア%d", 100); }

const char* NativeBridge::judgeID(const char*, const char* phoneValue) { return phoneValue; }
