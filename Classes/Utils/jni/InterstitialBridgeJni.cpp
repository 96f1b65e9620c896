// Interstitials over JNI: the host class "InterstitialBridge".
#include "Utils/ads/InterstitialBridge.h"
#include "Utils/jni/JavaStaticMethod.h"
#include "base/Log.h"

namespace {
constexpr const char* kClass = "InterstitialBridge";
}

void InterstitialBridge::loadingIS(const std::string& unit) {
    // The Java method is called loadingInterstitial, although showIS has the same name on both
    // sides.
    JavaStaticMethod method(kClass, "loadingInterstitial", "(Ljava/lang/String;)V", JavaMethodNeed::Optional);
    if (!method) return;
    method.callVoid(method.string(unit).get());
}

bool InterstitialBridge::isReady(const std::string& unit) {
    JavaStaticMethod method(kClass, "isReady", "(Ljava/lang/String;)Z", JavaMethodNeed::Optional);
    // A missing method reads as "not ready", because && skips the call.
    const bool ready = method && method.callBoolean(method.string(unit).get());
    tk::log("インターステイシャルの準備状況%d", ready);
    return ready;
}

// Readiness is not checked here, so a caller that cares has to ask isReady with the same unit
// first.
void InterstitialBridge::showIS(const std::string& unit) {
    JavaStaticMethod method(kClass, "showIS", "(Ljava/lang/String;)V", JavaMethodNeed::Optional);
    if (!method) return;
    method.callVoid(method.string(unit).get());
}
