#pragma once

namespace native_plugin {

// Told which button closed a native alert. A delegate that is destroyed while its alert is still
// open is forgotten by the bridge, so a late answer reaches nobody.
class AlertBridgeDelegate {
public:
    AlertBridgeDelegate() = default;
    AlertBridgeDelegate(const AlertBridgeDelegate&) = default;
    AlertBridgeDelegate& operator=(const AlertBridgeDelegate&) = default;
    virtual ~AlertBridgeDelegate();

    virtual void alertDismissed(int tag, int buttonIndex) {}
};

}  // namespace native_plugin
