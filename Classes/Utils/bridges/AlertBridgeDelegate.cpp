/*
 * Withdraws a delegate from the bridge on destruction, before the bridge's pointer to it would
 * dangle.
 */
#include "Utils/bridges/AlertBridgeDelegate.h"

#include "Utils/bridges/AlertBridge.h"
#include "base/Log.h"

namespace native_plugin {

AlertBridgeDelegate::~AlertBridgeDelegate() {
    tk::log("アラートを解放します");
    AlertBridge::forgetDelegate(this);
}

}  // namespace native_plugin
