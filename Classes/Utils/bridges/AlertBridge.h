#pragma once

#include <cstddef>

#include "Utils/bridges/AlertBridgeDelegate.h"

namespace native_plugin {

// The host's native alert dialog. The answer comes back later, on the game's thread, through
// alertClosed, and goes to the delegate of the alert shown last.
class AlertBridge {
public:
    // Up to three buttons; button3 counts only when button2 is given. A trailing nullptr, as in
    // showAlert(d, tag, title, message, "Yes", "No", nullptr), is accepted and ignored.
    static void showAlert(AlertBridgeDelegate* delegate, int tag, const char* title, const char* message,
                          const char* button1, const char* button2 = nullptr, const char* button3 = nullptr,
                          std::nullptr_t listEnd = nullptr);

    // The host's answer: the alert's tag and the 0-based index of the button tapped.
    static void alertClosed(int tag, int buttonIndex);

    static AlertBridgeDelegate* getDelegate();

private:
    friend class AlertBridgeDelegate;
    static void setDelegate(AlertBridgeDelegate* delegate);
    static void forgetDelegate(const AlertBridgeDelegate* delegate);
};

}  // namespace native_plugin
