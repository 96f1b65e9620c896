#pragma once

#include <jni.h>

#include <functional>
#include <string>
#include <vector>

#include "Utils/jni/JavaLocalRef.h"

// Whether the game relies on a host method: a missing required method is a programming error of
// the host; a missing optional one makes the operation do nothing.
enum class JavaMethodNeed { Optional, Required };

struct MissingJavaMethod {
    std::string className;
    std::string methodName;
    std::string signature;
    std::string file;
    unsigned line = 0;
};

// One static method of a host class, looked up when constructed. The caller's file and line name
// the call site of a missing method (the compilers' builtins: clang 14 cannot use
// std::source_location with libstdc++ 12). Every call clears a pending Java
// exception; every reference it makes is deleted when it goes out of scope.
class JavaStaticMethod {
public:
    JavaStaticMethod(const char* className, const char* methodName, const char* signature,
                     JavaMethodNeed need, const char* callerFile = __builtin_FILE(),
                     unsigned callerLine = __builtin_LINE());
    ~JavaStaticMethod();
    JavaStaticMethod(const JavaStaticMethod&) = delete;
    JavaStaticMethod& operator=(const JavaStaticMethod&) = delete;

    explicit operator bool() const { return methodID_ != nullptr; }
    JNIEnv* env() const { return env_; }

    // Arguments follow the JNI rules for "..." calls (jboolean, jint, jfloat, references).
    template <typename... Args>
    void callVoid(Args... args) {
        if (!methodID_) return;
        env_->CallStaticVoidMethod(classID_, methodID_, args...);
        clearException();
    }
    template <typename... Args>
    bool callBoolean(Args... args) {
        if (!methodID_) return false;
        const jboolean result = env_->CallStaticBooleanMethod(classID_, methodID_, args...);
        return !clearException() && result == JNI_TRUE;
    }
    template <typename... Args>
    float callFloat(Args... args) {
        if (!methodID_) return 0.f;
        const jfloat result = env_->CallStaticFloatMethod(classID_, methodID_, args...);
        return clearException() ? 0.f : result;
    }

    // Argument helpers; the references are the caller's (held by the returned object).
    JavaLocalRef<jstring> string(const char* utf8) const;
    JavaLocalRef<jstring> string(const std::string& utf8) const;
    JavaLocalRef<jobjectArray> stringArray(const std::vector<std::string>& texts) const;

    using MissingHandler = std::function<void(const MissingJavaMethod&)>;
    // What a missing required method does. The default logs the method with the calling source file
    // and line and aborts; tests install their own. An empty function restores the default.
    static void setMissingRequiredHandler(MissingHandler handler);

private:
    bool clearException() const;

    JNIEnv* env_ = nullptr;
    jclass classID_ = nullptr;
    jmethodID methodID_ = nullptr;
    const char* where_;
};
