#include "Utils/web/WebLinkOpener.h"

#include <emscripten.h>

#include "Utils/desktop/DesktopLinkPolicy.h"
#include "base/Log.h"
#include "platform/Device.h"

void WebLinkOpener::install() {
    tk::Device::setOpenURLHook(&WebLinkOpener::open);
}

bool WebLinkOpener::open(const std::string& url) {
    const std::string refusal = DesktopLinkPolicy::refusal(url);
    if (!refusal.empty()) {
        tk::log("openURL: \"%s\" is not opened: %s", url.c_str(), refusal.c_str());
        return false;
    }
    // With noopener the browser gives back no window, so a blocked pop-up cannot be told apart.
    EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener,noreferrer"); }, url.c_str());
    return true;
}
