/*
 * Routes a native dialog's answer to the current delegate, held in one file-level pointer without
 * ownership. A delegate being destroyed withdraws itself through forgetDelegate, after which
 * alertClosed only logs.
 */
#include "Utils/bridges/AlertBridge.h"

#include "base/Log.h"

namespace native_plugin {

namespace {
AlertBridgeDelegate* currentDelegate = nullptr;
}

AlertBridgeDelegate* AlertBridge::getDelegate() {
    return currentDelegate;
}

void AlertBridge::setDelegate(AlertBridgeDelegate* delegate) {
    currentDelegate = delegate;
}

void AlertBridge::forgetDelegate(const AlertBridgeDelegate* delegate) {
    // Compared first, so destroying an older delegate leaves a newer one registered.
    if (currentDelegate == delegate) currentDelegate = nullptr;
}

void AlertBridge::alertClosed(int tag, int buttonIndex) {
    if (currentDelegate) {
        currentDelegate->alertDismissed(tag, buttonIndex);
    } else {
        tk::log("alert %d closed with button %d, but its delegate is gone", tag, buttonIndex);
    }
}

}  // namespace native_plugin
