/*
 * Keeps the screen density, the language and the link-opening hook in one process-wide record,
 * made on first use and reached through state(). The density and language setters check a value
 * before storing it, so a refused one leaves the former value in force. Until a language is set,
 * each query reads the environment again. The record has no lock, so threads must order their own
 * access.
 */
#include "platform/Device.h"

#include <cmath>
#include <cstdlib>

#include "base/Log.h"

namespace tk {

namespace {
constexpr float kDefaultDPI = 160.f;

struct DeviceState {
    float dpi = kDefaultDPI;
    std::string language;  // empty: from the environment
    Device::OpenURLHook openURL;
};

DeviceState& state() {
    static DeviceState s;
    return s;
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
char toLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string environmentLanguage() {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first one that is set decides, as for the C library; "C" and "POSIX" name no language.
        if (value && value[0]) {
            // A variable that is set but names no language ends the search too: LC_ALL=C with
            // LANG=ja_JP gives "en", not "ja".
            const std::string code = Device::languageFromLocale(value);
            return code.empty() ? "en" : code;
        }
    }
    return "en";
}
}  // namespace

float Device::getDPI() {
    return state().dpi;
}

void Device::setDPI(float dpi) {
    // Written as a negation because comparisons with NaN are false, so NaN is refused along with
    // zero and negatives.
    if (!(dpi > 0.f) || !std::isfinite(dpi)) {
        log("Device: DPI %f ignored", static_cast<double>(dpi));
        return;
    }
    state().dpi = dpi;
}

std::string Device::languageFromLocale(const std::string& locale) {
    if (locale.size() < 2 || !isAsciiLetter(locale[0]) || !isAsciiLetter(locale[1])) return "";
    // A third letter refuses the name: "zh_CN" gives "zh", while "deu" is not cut to "de".
    if (locale.size() > 2 && isAsciiLetter(locale[2])) return "";  // "POSIX", or a three-letter code
    return std::string{toLower(locale[0]), toLower(locale[1])};
}

std::string Device::getLanguageCode() {
    return state().language.empty() ? environmentLanguage() : state().language;
}

void Device::setLanguageCode(const std::string& code) {
    if (code.empty()) {
        state().language.clear();
        return;
    }
    const std::string language = languageFromLocale(code);
    if (language.empty()) {
        log("Device: language code \"%s\" ignored", code.c_str());
        return;
    }
    state().language = language;
}

bool Device::openURL(const std::string& url) {
    if (!state().openURL) {
        log("Device: cannot open %s: no way to open links here", url.c_str());
        return false;
    }
    return state().openURL(url);
}

void Device::setOpenURLHook(OpenURLHook hook) {
    state().openURL = std::move(hook);
}

}  // namespace tk
