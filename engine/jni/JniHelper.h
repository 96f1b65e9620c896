#pragma once

#include <jni.h>

#include <string>

namespace tk {

// A static Java method found by JniHelper. classID is a local reference: the caller deletes it.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

// The engine's door to the Java side of the host. Classes are named by their simple name and found
// in the host's package through the class loader that loaded the game library, so that look-ups
// work from any thread (a thread attached from native code would otherwise see only the system
// class loader, which on a device knows none of the application's classes).
class JniHelper {
public:
    // From JNI_OnLoad, on the thread that loads the library: keeps the VM and caches the class
    // loader of the host class `anchorClass` (a simple name). hostPackage is dotted
    // ("com.tamarku.game"). Returns false when the anchor class cannot be found; look-ups then fall
    // back to the calling thread's own class loader.
    static bool onLoad(JavaVM* vm, const std::string& hostPackage, const std::string& anchorClass);
    // From JNI_OnUnload: drops the cached loader and forgets the VM.
    static void onUnload();

    static JavaVM* getJavaVM();
    static const std::string& getHostPackage();
    // The calling thread's environment, attaching the thread when needed (it is detached again when
    // the thread ends). Null without a VM.
    static JNIEnv* getEnv();

    // A local reference to the host class with this simple name, or null (nothing left pending).
    static jclass findClass(JNIEnv* env, const char* simpleName);
    // Finds a static method by class, name and JNI signature. On failure nothing is left pending
    // and info holds no reference.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* simpleClassName, const char* methodName,
                                    const char* signature);

    // Clears a pending Java exception, logging it with `where`. Returns whether one was pending.
    static bool clearException(JNIEnv* env, const char* where);

    // Texts go through UTF-16 both ways, so every character arrives intact. A null C string gives
    // a null Java string; a null Java string gives "".
    static jstring newString(JNIEnv* env, const char* utf8);
    static jstring newString(JNIEnv* env, const std::string& utf8);
    static std::string toStdString(JNIEnv* env, jstring text);
};

}  // namespace tk
