#include "Common.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "SettingDataManager.h"
#include "audio/Audio.h"
#include "base/Log.h"
#include "platform/Device.h"

namespace {

enum class GameLanguage { Japanese, Chinese, Korean, Other };

GameLanguage deviceLanguage() {
    const std::string code = tk::Device::getLanguageCode();
    if (code == "ja") return GameLanguage::Japanese;
    if (code == "zh") return GameLanguage::Chinese;
    if (code == "ko") return GameLanguage::Korean;
    return GameLanguage::Other;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isHexColorCode(const std::string& hex) {
    if (hex.size() != 6) return false;
    for (char c : hex) {
        if (hexDigit(c) < 0) return false;
    }
    return true;
}

}  // namespace

// --- Language and text ---------------------------------------------------------------------------

std::string Common::localize(const std::string& english, const std::string& japanese) {
    return deviceLanguage() == GameLanguage::Japanese ? japanese : english;
}

std::string Common::localize(const std::string& english, const std::string& japanese,
                             const std::string& chinese) {
    switch (deviceLanguage()) {
        case GameLanguage::Japanese: return japanese;
        case GameLanguage::Chinese: return chinese;
        default: return english;
    }
}

std::string Common::localize(const std::string& english, const std::string& japanese,
                             const std::string& chinese, const std::string& korean) {
    switch (deviceLanguage()) {
        case GameLanguage::Japanese: tk::log("japanese"); return japanese;
        case GameLanguage::Chinese: tk::log("chinese"); return chinese;
        case GameLanguage::Korean: tk::log("korean"); return korean;
        default: return english;
    }
}

std::string Common::getLocalizeKey(const std::string& key) {
    switch (deviceLanguage()) {
        case GameLanguage::Japanese: return key;
        case GameLanguage::Chinese: return key + "_ch";
        case GameLanguage::Korean: return key + "_ko";
        default: return key + "_en";
    }
}

std::string Common::localizeURL(const std::string& url) {
    std::string result = url;
    switch (deviceLanguage()) {
        case GameLanguage::Japanese: break;
        case GameLanguage::Korean: result += "-ko"; break;
        default: result += "-en"; break;
    }
    tk::log("リターンするURLは%s", result.c_str());
    return result;
}

std::string Common::getUsableFontPath(const std::string& fontPath) {
    const GameLanguage language = deviceLanguage();
    if (language == GameLanguage::Chinese || language == GameLanguage::Korean) {
        return "fonts/NotoSansCJKkr-DemiLight.otf";
    }
    return fontPath;
}

// --- Sound -------------------------------------------------------------------------------------

void Common::playBGM(const char* file) { playBGM(file, true); }

void Common::playBGM(const char* file, bool loop) {
    if (SettingDataManager::sharedManager()->getStopBgm()) return;
    tk::log("Bgmを再生します");
    tk::Audio::getInstance()->playBackgroundMusic(file ? file : "", loop);
}

void Common::playBGM(const char* file, bool loop, float volume) {
    if (SettingDataManager::sharedManager()->getStopBgm()) return;
    tk::log("Bgmを再生します");
    tk::Audio::getInstance()->setBackgroundMusicVolume(volume);
    tk::Audio::getInstance()->playBackgroundMusic(file ? file : "", loop);
}

void Common::stopBgm() { tk::Audio::getInstance()->stopBackgroundMusic(); }

void Common::playSE(const char* file) { playSE(file, 1.0f, 1.0f); }

void Common::playSE(const char* file, float pitch, float gain) {
    if (SettingDataManager::sharedManager()->getStopSe()) return;
    tk::Audio::getInstance()->playEffect(file ? file : "", false, pitch, 0.0f, gain);
}

bool Common::isBgmPlaying() { return tk::Audio::getInstance()->isBackgroundMusicPlaying(); }

// --- Screen and layout ---------------------------------------------------------------------------

int Common::getDensity() { return static_cast<int>(std::floor(tk::Device::getDPI() / 160.0f + 0.5f)); }

bool Common::isAndroid() { return true; }

// --- Values and formatting -----------------------------------------------------------------------

tk::Color3B Common::getColorFromHex(const std::string& hex) {
    if (!isHexColorCode(hex)) {
        tk::log("colour code \"%s\" is not six hexadecimal digits; using black", hex.c_str());
        return tk::Color3B(0, 0, 0);
    }
    return tk::Color3B(static_cast<uint8_t>(getNumberFromHex(hex, 0)),
                       static_cast<uint8_t>(getNumberFromHex(hex, 2)),
                       static_cast<uint8_t>(getNumberFromHex(hex, 4)));
}

int Common::getNumberFromHex(const std::string& text, int start) {
    if (start < 0 || static_cast<size_t>(start) + 2 > text.size()) {
        tk::log("no two hexadecimal digits at %d in \"%s\"", start, text.c_str());
        return 0;
    }
    const int high = hexDigit(text[start]);
    const int low = hexDigit(text[start + 1]);
    if (high < 0 || low < 0) {
        tk::log("no two hexadecimal digits at %d in \"%s\"", start, text.c_str());
        return 0;
    }
    return high * 16 + low;
}

std::string Common::transformStringWithUnit(int number) {
    static const char* const kUnits[] = {"k", "m", "g", "t", "p", "e", "z", "y"};
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", number);
    if (length <= 3) return digits;
    const int unit = length <= 6 ? 0 : (length - 4) / 3;
    const double divisor = std::pow(10.0, 3 * unit + 3);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f%s", static_cast<float>(number) / divisor, kUnits[unit]);
    return text;
}

std::string Common::createRandomID() {
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<long> distribution(0, 1000000000L);
    char text[16];
    std::snprintf(text, sizeof text, "%.7ld", distribution(generator));
    tk::log("生成したIDは%s", text);
    return text;
}
