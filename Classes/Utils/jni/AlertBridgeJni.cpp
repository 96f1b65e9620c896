// The native alert over JNI: the host class "AlertBridge", and its answer.
#include "Utils/bridges/AlertBridge.h"
#include "Utils/jni/JavaStaticMethod.h"
#include "base/Log.h"

namespace native_plugin {

void AlertBridge::showAlert(AlertBridgeDelegate* delegate, int tag, const char* title, const char* message,
                            const char* button1, const char* button2, const char* button3, std::nullptr_t) {
    tk::log("アラートを作るデーー");
    // The delegate is set before Java is called, so that it is already in place when the answer
    // comes back through alertClosedCPP.
    setDelegate(delegate);
    // A third button is dropped when there is no second, so the labels never have a gap: "A",
    // null, "C" goes over as "A", null, null.
    if (!button2) button3 = nullptr;
    JavaStaticMethod method(
        "AlertBridge", "showAlert",
        "(ILjava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        JavaMethodNeed::Required);
    if (method) {
        method.callVoid(static_cast<jint>(tag), method.string(title).get(), method.string(message).get(),
                        method.string(button1).get(), method.string(button2).get(),
                        method.string(button3).get());
    }
    tk::log("アラートを表示デーー");
}

}  // namespace native_plugin

// Brings back the tag that showAlert sent, with the index of the button, both unchanged.
extern "C" JNIEXPORT void JNICALL Java_com_tamarku_game_AlertBridge_alertClosedCPP(JNIEnv*, jclass, jint tag,
                                                                                   jint buttonIndex) {
    native_plugin::AlertBridge::alertClosed(tag, buttonIndex);
}
