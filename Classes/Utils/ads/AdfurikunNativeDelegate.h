#pragma once

#include <string>

// The Adfurikun layer's native-video call-backs. A destroyed delegate is forgotten by the layer.
class AdfurikunNativeDelegate {
public:
    AdfurikunNativeDelegate() = default;
    AdfurikunNativeDelegate(const AdfurikunNativeDelegate&) = default;
    AdfurikunNativeDelegate& operator=(const AdfurikunNativeDelegate&) = default;
    virtual ~AdfurikunNativeDelegate();

    virtual void loadFinished(const std::string& appID) {}
    virtual void loadFailed(const std::string& appID) {}
};
