/*
 * Checks a link's characters and scheme before SDL hands it to the desktop, and installs that
 * check and the opening together as the engine's hook.
 */
#include "sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "base/Log.h"
#include "platform/Device.h"

namespace tk {

namespace {

bool startsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               // std::tolower is undefined for negative values, which a plain char can hold, hence
               // the casts.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

bool SdlUrlOpener::isAllowed(const std::string& url) {
    const bool spaceOrControl = std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 text is accepted.
        return byte <= 0x20 || byte == 0x7f;
    });
    if (spaceOrControl) return false;
    for (const char* scheme : {"http://", "https://", "mailto:"}) {
        const std::string prefix = scheme;
        if (startsWithIgnoringCase(url, prefix)) return url.size() > prefix.size();
    }
    return false;
}

bool SdlUrlOpener::open(const std::string& url) {
    if (!isAllowed(url)) {
        log("openURL: \"%s\" is not opened: only http, https and mailto links are", url.c_str());
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        warn("openURL: %s cannot be opened: %s", url.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

void SdlUrlOpener::install() {
    Device::setOpenURLHook(&SdlUrlOpener::open);
}

}  // namespace tk
