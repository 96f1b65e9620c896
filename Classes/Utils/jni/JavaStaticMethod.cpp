/*
 * Looks up one static Java method and keeps what a call needs: the environment, a local reference
 * to the class and the method ID. A failed lookup leaves the ID null, which turns the header's
 * call templates into no-ops, and a required method is also reported to a process-wide handler.
 * The argument builders wrap what they make in JavaLocalRef, so the Java references go away with
 * the returned objects.
 */
#include "Utils/jni/JavaStaticMethod.h"

#include <cstdlib>

#include "JniHelper.h"
#include "base/Log.h"

namespace {

void abortOnMissing(const MissingJavaMethod& missing) {
    tk::log("%s:%u: assertion failed: the host has no Java method %s.%s%s", missing.file.c_str(),
            missing.line, missing.className.c_str(), missing.methodName.c_str(), missing.signature.c_str());
    std::abort();
}

// An empty function stands for the default, abortOnMissing. The static is built on first use, so a
// handler can be set at any time before the first lookup.
JavaStaticMethod::MissingHandler& missingHandler() {
    static JavaStaticMethod::MissingHandler handler;
    return handler;
}

}  // namespace

JavaStaticMethod::JavaStaticMethod(const char* className, const char* methodName, const char* signature,
                                   JavaMethodNeed need, const char* callerFile,
                                   unsigned callerLine)
    : where_(methodName) {
    tk::JniMethodInfo info;
    if (tk::JniHelper::getStaticMethodInfo(info, className, methodName, signature)) {
        env_ = info.env;
        classID_ = info.classID;
        methodID_ = info.methodID;
        return;
    }
    // The lookup gave no environment to keep, but the string helpers below still use one.
    env_ = tk::JniHelper::getEnv();
    if (need == JavaMethodNeed::Required) {
        const MissingJavaMethod missing{className, methodName, signature, callerFile, callerLine};
        // An installed handler may return. The object then exists with a null methodID_, so
        // callers must test it even for a required method.
        if (missingHandler()) {
            missingHandler()(missing);
        } else {
            abortOnMissing(missing);
        }
    }
}

JavaStaticMethod::~JavaStaticMethod() {
    if (classID_) env_->DeleteLocalRef(classID_);
}

bool JavaStaticMethod::clearException() const {
    return tk::JniHelper::clearException(env_, where_);
}

JavaLocalRef<jstring> JavaStaticMethod::string(const char* utf8) const {
    return {env_, tk::JniHelper::newString(env_, utf8)};
}

JavaLocalRef<jstring> JavaStaticMethod::string(const std::string& utf8) const {
    return {env_, tk::JniHelper::newString(env_, utf8)};
}

JavaLocalRef<jobjectArray> JavaStaticMethod::stringArray(const std::vector<std::string>& texts) const {
    if (!env_) return {env_, nullptr};
    JavaLocalRef<jclass> stringClass(env_, env_->FindClass("java/lang/String"));
    if (!stringClass.get()) {
        // JNI forbids most calls while an exception is pending, so it is cleared before going back
        // to the caller.
        clearException();
        return {env_, nullptr};
    }
    jobjectArray array = env_->NewObjectArray(static_cast<jsize>(texts.size()), stringClass.get(), nullptr);
    if (!array) {
        clearException();
        return {env_, nullptr};
    }
    for (size_t i = 0; i < texts.size(); ++i) {
        // The array keeps its own reference to the element. Dropping the local one in each round
        // keeps a long list from filling the local reference table.
        JavaLocalRef<jstring> text(env_, tk::JniHelper::newString(env_, texts[i]));
        env_->SetObjectArrayElement(array, static_cast<jsize>(i), text.get());
    }
    return {env_, array};
}

void JavaStaticMethod::setMissingRequiredHandler(MissingHandler handler) {
    missingHandler() = std::move(handler);
}
