// The desktop host's native alerts.
#include "AlertBridge.h"

#include "base/Log.h"

namespace native_plugin {

void AlertBridge::showAlert(AlertBridgeDelegate* delegate, int tag, const char* title, const char* message,
                            const char* button1, const char* button2, const char* button3, std::nullptr_t) {
    tk::log("アラートを作るデーー");
    setDelegate(delegate);
    tk::log("desktop host: alert %d \"%s\" \"%s\" [%s] [%s] [%s]", tag, title ? title : "",
            message ? message : "", button1 ? button1 : "", button2 ? button2 : "",
            button2 && button3 ? button3 : "");
    tk::log("アラートを表示デーー");
}

}  // namespace native_plugin
