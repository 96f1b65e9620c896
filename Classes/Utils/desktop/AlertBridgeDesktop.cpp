// Native alerts on the desktop: a dialog of the desktop host, answered once on the game's thread.
#include <string>
#include <vector>

#include "Utils/bridges/AlertBridge.h"
#include "Utils/desktop/DesktopDialogs.h"
#include "base/Log.h"

namespace native_plugin {

void AlertBridge::showAlert(AlertBridgeDelegate* delegate, int tag, const char* title, const char* message,
                            const char* button1, const char* button2, const char* button3, std::nullptr_t) {
    tk::log("アラートを作るデーー");
    setDelegate(delegate);
    std::vector<std::string> buttons{button1 ? button1 : ""};
    if (button2) {
        buttons.emplace_back(button2);
        if (button3) buttons.emplace_back(button3);
    }
    DesktopDialogs::getInstance().open(
        title ? title : "", message ? message : "", std::move(buttons),
        [tag](int buttonIndex) { AlertBridge::alertClosed(tag, buttonIndex); });
    tk::log("アラートを表示デーー");
}

}  // namespace native_plugin
