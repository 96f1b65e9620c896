#pragma once

#include <jni.h>

#include <string>
#include <vector>

#include "Utils/jni/JavaStaticMethod.h"

// One call recorded by the host's Java classes: the method ("NativeBridge.openUrl") and its
// arguments as Java describes them ("<null>" for null, "1.5" for a float, "[a, b]" for an array).
using JavaCall = std::vector<std::string>;

// The recording host's side of the tests (the Java class Calls).
class JavaHostCalls {
public:
    // The calls since the last take. With textsAsCodePoints, text arguments read "U+0041 U+1F600".
    static std::vector<JavaCall> take(bool textsAsCodePoints = false);
    static void answer(const std::string& method, const std::string& value);
    static void throwOnNextCall(const std::string& method);
    static void reset();

    // Java arrays for arguments.
    static JavaLocalRef<jobjectArray> strings(const std::vector<std::string>& texts);
    static JavaLocalRef<jbooleanArray> booleans(const std::vector<bool>& values);
    static JavaLocalRef<jobjectArray> byteArrays(const std::vector<std::string>& blobs);

    // Calls a static method of a host class and fails the test on a Java exception.
    static void callStatic(const char* className, const char* method, const char* signature, ...);
};

// Records the required methods that the bridges found missing, instead of aborting.
class MissingMethodRecorder {
public:
    MissingMethodRecorder();
    ~MissingMethodRecorder();
    MissingMethodRecorder(const MissingMethodRecorder&) = delete;
    MissingMethodRecorder& operator=(const MissingMethodRecorder&) = delete;

    const std::vector<MissingJavaMethod>& missing() const { return missing_; }
    void clear() { missing_.clear(); }

private:
    std::vector<MissingJavaMethod> missing_;
};

JNIEnv* testEnv();
