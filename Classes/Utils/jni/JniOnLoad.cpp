// The game library's entry for the Java VM: System.loadLibrary in the host calls it.
#include <jni.h>

#include "JniHelper.h"
#include "Utils/jni/HostPackage.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    // Any host class serves as the anchor: its loader is the application's.
    tk::JniHelper::onLoad(vm, kHostPackage, "NativeBridge");
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM*, void*) {
    tk::JniHelper::onUnload();
}
