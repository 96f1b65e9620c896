/*
 * Static helpers that turn device and settings state into choices the screens can use directly.
 * The text helpers all branch on deviceLanguage, each with its own fallback for languages it does
 * not cover. The sound helpers ask SettingDataManager at the moment a sound is to start, then pass
 * the request to the shared audio backend. The colour helpers check the input first and fall back
 * to zero or black, so malformed content does not stop a screen.
 */
#include "Utils/Common.h"

#include <cmath>
#include <cstdio>
#include <random>

#include "Utils/ads/BannerBridge.h"
#include "Utils/bridges/NativeBridge.h"
#include "app/Director.h"
#include "app/RenderView.h"
#include "audio/Audio.h"
#include "base/Log.h"
#include "data/SettingDataManager.h"
#include "platform/Device.h"
#include "render/TextureCache.h"
#include "scene/Label.h"
#include "scene/Sprite.h"

namespace {

enum class GameLanguage { Japanese, Chinese, Korean, Other };

// Compares the whole code, so anything but these three exact strings, English included, becomes
// Other. The device is asked again on each call.
GameLanguage deviceLanguage() {
    const std::string code = tk::Device::getLanguageCode();
    if (code == "ja") return GameLanguage::Japanese;
    if (code == "zh") return GameLanguage::Chinese;
    if (code == "ko") return GameLanguage::Korean;
    return GameLanguage::Other;
}

// Gives -1 for a character that is no hexadecimal digit, which callers test for as a negative
// result. For example 'c' gives 2 + 10 = 12.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool isHexColorCode(const std::string& hex) {
    // A leading '#' makes the code seven characters long, so it is rejected.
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
        case GameLanguage::Japanese:
            return japanese;
        case GameLanguage::Chinese:
            return chinese;
        default:
            // Korean lands here too, since this overload has no Korean text to offer.
            return english;
    }
}

std::string Common::localize(const std::string& english, const std::string& japanese,
                             const std::string& chinese, const std::string& korean) {
    switch (deviceLanguage()) {
        case GameLanguage::Japanese:
            tk::log("japanese");
            return japanese;
        case GameLanguage::Chinese:
            tk::log("chinese");
            return chinese;
        case GameLanguage::Korean:
            tk::log("korean");
            return korean;
        default:
            return english;
    }
}

// Japanese is the unsuffixed base. The key "title" stays "title" in Japanese and becomes
// "title_ch", "title_ko" or "title_en" otherwise.
std::string Common::getLocalizeKey(const std::string& key) {
    switch (deviceLanguage()) {
        case GameLanguage::Japanese:
            return key;
        case GameLanguage::Chinese:
            return key + "_ch";
        case GameLanguage::Korean:
            return key + "_ko";
        default:
            return key + "_en";
    }
}

// Chinese takes the "-en" page here, unlike getLocalizeKey, which has a Chinese variant. The
// suffix goes at the very end of the address, so pass one without a query or file extension.
std::string Common::localizeURL(const std::string& url) {
    std::string result = url;
    switch (deviceLanguage()) {
        case GameLanguage::Japanese:
            break;
        case GameLanguage::Korean:
            result += "-ko";
            break;
        default:
            result += "-en";
            break;
    }
    tk::log("リターンするURLは%s", result.c_str());
    return result;
}

std::string Common::getUsableFontPath(const std::string& fontPath) {
    const GameLanguage language = deviceLanguage();
    // These two languages replace whatever font was asked for, because their text needs a face
    // that has the glyphs.
    if (language == GameLanguage::Chinese || language == GameLanguage::Korean) {
        return "fonts/NotoSansCJKkr-DemiLight.otf";
    }
    return fontPath;
}

float Common::getTextHeight(float width, const std::string& fontName, float fontSize,
                            const std::string& text) {
    // The text is laid out in a throwaway label at the given width, with 0 for the height, and the
    // label's resulting height is the answer. Without a label the result is 0.
    tk::Label* label = tk::Label::createWithSystemFont(text, fontName, fontSize, tk::Size(width, 0.f));
    if (!label) {
        tk::log("getTextHeight: no font to measure \"%s\" with", text.c_str());
        return 0.f;
    }
    return label->getContentSize().height;
}

float Common::getTextHeightWithFontPath(float width, const std::string& fontFile, float fontSize,
                                        const std::string& text) {
    // Same measurement as getTextHeight, but from a font file instead of a system font name.
    tk::Label* label = tk::Label::createWithTTF(text, fontFile, fontSize, tk::Size(width, 0.f));
    if (!label) {
        tk::log("getTextHeightWithFontPath: no font to measure \"%s\" with", text.c_str());
        return 0.f;
    }
    return label->getContentSize().height;
}

// --- Sound -------------------------------------------------------------------------------------

void Common::playBGM(const char* file) {
    playBGM(file, true);
}

void Common::playBGM(const char* file, bool loop) {
    // The setting only blocks a new start; music that is already playing goes on until stopBgm is
    // called.
    if (SettingDataManager::sharedManager()->getStopBgm()) return;
    tk::log("Bgmを再生します");
    tk::Audio::getInstance()->playBackgroundMusic(file ? file : "", loop);
}

void Common::playBGM(const char* file, bool loop, float volume) {
    if (SettingDataManager::sharedManager()->getStopBgm()) return;
    tk::log("Bgmを再生します");
    // Set before playback so the track starts at this volume. The overloads without a volume do
    // not touch it, so they play at whatever level was set last.
    tk::Audio::getInstance()->setBackgroundMusicVolume(volume);
    tk::Audio::getInstance()->playBackgroundMusic(file ? file : "", loop);
}

void Common::stopBgm() {
    tk::Audio::getInstance()->stopBackgroundMusic();
}

void Common::playSE(const char* file) {
    playSE(file, 1.0f, 1.0f);
}

void Common::playSE(const char* file, float pitch, float gain) {
    // Checked per effect, so a changed setting applies from the next effect on.
    if (SettingDataManager::sharedManager()->getStopSe()) return;
    tk::Audio::getInstance()->playEffect(file ? file : "", false, pitch, 0.0f, gain);
}

bool Common::isBgmPlaying() {
    return tk::Audio::getInstance()->isBackgroundMusicPlaying();
}

// Halts the director and its animation, then the sound. Music is paused and can be resumed, but
// effects are stopped and do not come back.
void Common::allFreeze() {
    tk::Director* director = tk::Director::getInstance();
    director->pause();
    director->stopAnimation();
    tk::AudioBackend* audio = tk::Audio::getInstance();
    if (audio->isBackgroundMusicPlaying()) audio->pauseBackgroundMusic();
    audio->stopAllEffects();
}

// --- Screen and layout ---------------------------------------------------------------------------

int Common::getDensity() {
    // Density relative to 160 dpi, rounded to the nearest whole number with halves going up: 240
    // dpi is 1.5 and gives 2, 420 dpi is 2.625 and gives 3. Below 80 dpi the result is 0, so
    // callers must check before dividing.
    return static_cast<int>(std::floor(tk::Device::getDPI() / 160.0f + 0.5f));
}

float Common::returnBannerSizeWithFit() {
    const float height = tk::Director::getInstance()->getVisibleSize().height;
    const int density = getDensity();
    // The density test guards the division. At density 3 a height of 2400 gives 800, which is over
    // 736, so the estimate is 3 × 90 = 270.
    const bool tall = density > 0 && height / static_cast<float>(density) > 736.f;
    const float expected = static_cast<float>(density) * (tall ? 90.f : 50.f);
    tk::log("デバイスの高さ=%f,広告の高さ=%f", height, expected);
    // The height reported by BannerBridge is what counts; the estimate above goes to the log
    // alone.
    return BannerBridge::getBannerHeight();
}

bool Common::isIPad() {
    const tk::RenderView* view = tk::Director::getInstance()->getOpenGLView();
    // Without a view there is no frame to measure, so the answer is false.
    if (!view) return false;
    const float height = view->getFrameSize().height;
    // Exact comparison works because these whole numbers are represented exactly in a float.
    return height == 1024.f || height == 768.f || height == 1536.f || height == 2048.f;
}

bool Common::isAndroid() {
    return true;
}

// Stretches each axis on its own to fill the size, so the proportions may change: a 200 × 100
// picture asked for at 100 × 100 gets scales 0.5 and 1. Returns null when the sprite cannot be
// created, so callers must check.
tk::Sprite* Common::createSprite(const char* file, const tk::Size& size) {
    tk::Sprite* sprite = tk::Sprite::create(file ? file : "");
    if (!sprite) return nullptr;
    const tk::Size& natural = sprite->getContentSize();
    // A side of zero length keeps its scale, which avoids dividing by zero.
    if (natural.width > 0.f) sprite->setScaleX(size.width / natural.width);
    if (natural.height > 0.f) sprite->setScaleY(size.height / natural.height);
    return sprite;
}

// --- Values and formatting -----------------------------------------------------------------------

tk::Color3B Common::getColorFromHex(const std::string& hex) {
    // Checking the whole code first means a partly valid one gives plain black, not a mix of good
    // and zero channels. "ff8000" gives 255, 128, 0.
    if (!isHexColorCode(hex)) {
        tk::log("colour code \"%s\" is not six hexadecimal digits; using black", hex.c_str());
        return tk::Color3B(0, 0, 0);
    }
    return tk::Color3B(static_cast<uint8_t>(getNumberFromHex(hex, 0)),
                       static_cast<uint8_t>(getNumberFromHex(hex, 2)),
                       static_cast<uint8_t>(getNumberFromHex(hex, 4)));
}

int Common::getNumberFromHex(const std::string& text, int start) {
    // The sign is tested before the cast, because a negative start would turn into a huge unsigned
    // number.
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

// Shortens numbers of four or more characters to one decimal and a unit: 999 stays "999", 1234
// becomes "1.2k" and 1234567 becomes "1.2m".
std::string Common::transformStringWithUnit(int number) {
    static const char* const kUnits[] = {"k", "m", "g", "t", "p", "e", "z", "y"};
    char digits[16];
    const int length = std::snprintf(digits, sizeof digits, "%d", number);
    if (length <= 3) return digits;
    // Each unit covers three lengths: 4 to 6 characters give index 0, 7 to 9 give 1. A 32-bit int
    // has at most 11 characters, sign included, so the index stays at 2 or below.
    const int unit = length <= 6 ? 0 : (length - 4) / 3;
    const double divisor = std::pow(10.0, 3 * unit + 3);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f%s", static_cast<float>(number) / divisor, kUnits[unit]);
    return text;
}

std::string Common::createRandomID() {
    // Seeded once and shared by later calls; no lock guards it, so calls must not overlap.
    static std::mt19937_64 generator{std::random_device{}()};
    std::uniform_int_distribution<long> distribution(0, 1000000000L);
    char text[16];
    // The precision pads with zeros to at least seven digits, so 42 becomes "0000042"; the largest
    // value has ten. Values are drawn independently, so two IDs can be equal.
    std::snprintf(text, sizeof text, "%.7ld", distribution(generator));
    tk::log("生成したIDは%s", text);
    return text;
}

// --- Sharing -------------------------------------------------------------------------------------

void Common::shareWithImage(const std::string& text, ShareType type) {
    // The text is captured by value because the callback runs after this function has returned.
    tk::Director::getInstance()->captureScreen(
        [text, type](bool ok, const std::string& path) {
            if (!ok) return;
            // A later capture to the same name must not come from the cache.
            tk::TextureCache::getInstance().removeTextureForKey(path);
            NativeBridge::openShareMenu(type, text.c_str(), path.c_str());
        },
        "screenshot.png");
}
