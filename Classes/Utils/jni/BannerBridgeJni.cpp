// Banners and panel ads over JNI: the host class "BannerBridge".
#include "Utils/GameSettings.h"
#include "Utils/ads/BannerBridge.h"
#include "Utils/jni/JavaStaticMethod.h"
#include "base/Log.h"

namespace {
// Every call in this file looks up its static method in this class.
constexpr const char* kClass = "BannerBridge";
}

void BannerBridge::configure() {
    JavaStaticMethod method(kClass, "configure", "(Ljava/lang/String;)V", JavaMethodNeed::Required);
    if (!method) return;
    method.callVoid(method.string(GameSettings::AdMobAppID).get());
}

void BannerBridge::createBanner(const char* unit, BannerType type, BannerPosition position, int value) {
    // Both banner types share one Java signature, so the switch picks only the method name. It
    // stays null for a type that the switch does not know.
    const char* methodName = nullptr;
    switch (type) {
        case BannerType::Admob:
            methodName = "createAdmobBanner";
            break;
        case BannerType::Adx:
            methodName = "createAdxBanner";
            break;
    }
    // Leaves before the lookup, which needs a real name. A null unit is logged as empty text,
    // since %s must not be given a null pointer.
    if (!methodName) {
        tk::log("banner type %d is unknown: no banner for %s", static_cast<int>(type), unit ? unit : "");
        return;
    }
    JavaStaticMethod method(kClass, methodName, "(Ljava/lang/String;ZI)V", JavaMethodNeed::Required);
    if (!method) return;
    // Java receives the position as a flag: Bottom is true and anything else is false.
    const jboolean atBottom = position == BannerPosition::Bottom ? JNI_TRUE : JNI_FALSE;
    method.callVoid(method.string(unit).get(), atBottom, static_cast<jint>(value));
}

void BannerBridge::removeBanner(const char* unit) {
    JavaStaticMethod method(kClass, "removeBanner", "(Ljava/lang/String;)V", JavaMethodNeed::Required);
    if (!method) return;
    method.callVoid(method.string(unit).get());
}

void BannerBridge::removeBanner() {
    // Java has two methods of this name as well, and the descriptor alone selects between them:
    // "()V" here, "(Ljava/lang/String;)V" for the overload that takes a unit.
    JavaStaticMethod method(kClass, "removeBanner", "()V", JavaMethodNeed::Required);
    method.callVoid();
}

float BannerBridge::getBannerHeight() {
    JavaStaticMethod method(kClass, "getBannerHeight", "()F", JavaMethodNeed::Optional);
    // The height is returned just as Java gives it, with no conversion to the game's own units
    // here.
    return method.callFloat();
}

void BannerBridge::createNativeAd(const char* id, const tk::Vec2& position, const tk::Size& size) {
    JavaStaticMethod method(kClass, "createNativeAd", "(Ljava/lang/String;FFFF)V", JavaMethodNeed::Required);
    if (!method) return;
    // The four F letters take x, y, width and height in this order, unconverted. All four have the
    // same type, so a swapped pair would still compile and run.
    method.callVoid(method.string(id).get(), static_cast<jfloat>(position.x), static_cast<jfloat>(position.y),
                    static_cast<jfloat>(size.width), static_cast<jfloat>(size.height));
}

void BannerBridge::showPanelAd(const char* id) {
    JavaStaticMethod method(kClass, "showPanelAd", "(Ljava/lang/String;)V", JavaMethodNeed::Required);
    if (!method) return;
    // The id sent here is the handle for the panel: hidePanelAd sends one in the same way, while
    // hideAllPanelAd needs none.
    method.callVoid(method.string(id).get());
}

void BannerBridge::hidePanelAd(const char* id) {
    JavaStaticMethod method(kClass, "hidePanelAd", "(Ljava/lang/String;)V", JavaMethodNeed::Required);
    if (!method) return;
    method.callVoid(method.string(id).get());
}

void BannerBridge::hideAllPanelAd() {
    JavaStaticMethod method(kClass, "hideAllPanelAd", "()V", JavaMethodNeed::Required);
    method.callVoid();
}
