// The host-independent part of NativeBridge.
#include "Utils/bridges/NativeBridge.h"

#include "platform/Device.h"

void NativeBridge::openWithTwitter(const char*, const char*) {}

void NativeBridge::openWithFaceBook(const char*, const char*) {}

void NativeBridge::openWithLINE(const char*) {}

void NativeBridge::openWithLINEText(const char* text) {
    // Encoding keeps spaces, separators and non-ASCII bytes from breaking the URL; null is sent as
    // an empty text.
    tk::Device::openURL("line://msg/text/" + url_encode(text ? text : ""));
}

void NativeBridge::registerNotificationSetteing() {}

void NativeBridge::registerRemoteNotificatonSetting() {}

std::string NativeBridge::url_encode(const std::string& text) {
    static const char hexDigits[] = "0123456789abcdef";
    std::string encoded;
    // The worst case is three characters for one byte, so the string never has to grow in the
    // loop.
    encoded.reserve(text.size() * 3);
    for (const char c : text) {
        // Where char is signed, bytes above 0x7f would be negative and the shift below would index
        // outside the digit table.
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            // High half first, then low: a space (0x20) becomes %20, and the UTF-8 bytes 0xC3 0xA9
            // become %c3%a9.
            encoded += '%';
            encoded += hexDigits[byte >> 4];
            encoded += hexDigits[byte & 0x0f];
        }
    }
    return encoded;
}

const char* NativeBridge::sharePackageName(ShareType type) {
    switch (type) {
        case ShareType::Twitter:
            return "com.twitter.android";
        case ShareType::Facebook:
            return "com.facebook.katana";
        case ShareType::Line:
            return "jp.naver.line.android";
        case ShareType::Menu:
            // With no default case, a compiler that checks switches can point out a newly added
            // share type.
            break;
    }
    return nullptr;
}
