/*
 * Connects the C++ tests with the recording Java classes through JNI. Preparing answers, planning
 * exceptions and resetting go through callStatic, which looks up the class and method by name,
 * makes the call and turns a missing name or a Java exception into a test failure. take has its
 * own path because it needs the returned array, which it copies into C++ strings. The array
 * builders produce Java arguments for callStatic, and MissingMethodRecorder collects reports about
 * absent Java methods while it is alive.
 */
#include "JavaHostCalls.h"

#include <gtest/gtest.h>

#include <cstdarg>

#include "JniHelper.h"
#include "Utils/jni/JavaLocalRef.h"

JNIEnv* testEnv() {
    return tk::JniHelper::getEnv();
}

namespace {

jmethodID callsMethod(JNIEnv* env, jclass calls, const char* name, const char* signature) {
    jmethodID id = env->GetStaticMethodID(calls, name, signature);
    if (!id) {
        // A failed lookup leaves a NoSuchMethodError pending, and most JNI functions must not be
        // called until it is cleared.
        env->ExceptionClear();
        ADD_FAILURE() << "Calls." << name << signature << " is missing";
    }
    return id;
}

void expectNoException(JNIEnv* env, const std::string& what) {
    if (env->ExceptionCheck()) {
        // The stack trace has to be printed before the exception is cleared, as it is lost
        // afterwards.
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "Java exception in " << what;
    }
}

}  // namespace

// Returns the calls in the order of the Java array, one inner vector per call. If the class, the
// method or the result is missing, the list comes back empty, so a test that expects no calls
// relies on the failure added here.
std::vector<JavaCall> JavaHostCalls::take(bool textsAsCodePoints) {
    std::vector<JavaCall> calls;
    JNIEnv* env = testEnv();
    JavaLocalRef<jclass> callsClass(env, tk::JniHelper::findClass(env, "Calls"));
    if (!callsClass.get()) {
        ADD_FAILURE() << "the host class Calls is missing";
        return calls;
    }
    jmethodID takeMethod = callsMethod(env, callsClass.get(), "take", "(Z)[[Ljava/lang/String;");
    if (!takeMethod) return calls;
    JavaLocalRef<jobjectArray> taken(
        env, static_cast<jobjectArray>(env->CallStaticObjectMethod(
                 callsClass.get(), takeMethod, textsAsCodePoints ? JNI_TRUE : JNI_FALSE)));
    // Comes before the array is touched: after an exception the result is not usable and further
    // JNI calls are restricted.
    expectNoException(env, "Calls.take");
    if (!taken.get()) return calls;
    const jsize count = env->GetArrayLength(taken.get());
    for (jsize i = 0; i < count; ++i) {
        JavaLocalRef<jobjectArray> call(
            env, static_cast<jobjectArray>(env->GetObjectArrayElement(taken.get(), i)));
        JavaCall entry;
        const jsize parts = env->GetArrayLength(call.get());
        for (jsize j = 0; j < parts; ++j) {
            // Scoped to one pass, so a long record does not pile up local references.
            JavaLocalRef<jstring> part(env, static_cast<jstring>(env->GetObjectArrayElement(call.get(), j)));
            entry.push_back(tk::JniHelper::toStdString(env, part.get()));
        }
        calls.push_back(std::move(entry));
    }
    return calls;
}

void JavaHostCalls::answer(const std::string& method, const std::string& value) {
    JNIEnv* env = testEnv();
    JavaLocalRef<jstring> methodText(env, tk::JniHelper::newString(env, method));
    JavaLocalRef<jstring> valueText(env, tk::JniHelper::newString(env, value));
    callStatic("Calls", "answer", "(Ljava/lang/String;Ljava/lang/String;)V", methodText.get(),
               valueText.get());
}

void JavaHostCalls::throwOnNextCall(const std::string& method) {
    JNIEnv* env = testEnv();
    JavaLocalRef<jstring> methodText(env, tk::JniHelper::newString(env, method));
    callStatic("Calls", "throwOnNextCall", "(Ljava/lang/String;)V", methodText.get());
}

void JavaHostCalls::reset() {
    callStatic("Calls", "reset", "()V");
}

// The variable arguments are not checked against the signature by the compiler, so a mismatch such
// as an int for a J parameter is undefined behaviour. Pass Java objects as raw handles from get(),
// not as JavaLocalRef.
void JavaHostCalls::callStatic(const char* className, const char* method, const char* signature, ...) {
    JNIEnv* env = testEnv();
    JavaLocalRef<jclass> hostClass(env, tk::JniHelper::findClass(env, className));
    if (!hostClass.get()) {
        ADD_FAILURE() << "the host class " << className << " is missing";
        return;
    }
    jmethodID id = env->GetStaticMethodID(hostClass.get(), method, signature);
    if (!id) {
        env->ExceptionClear();
        ADD_FAILURE() << className << "." << method << signature << " is missing";
        return;
    }
    va_list args;
    va_start(args, signature);
    env->CallStaticVoidMethodV(hostClass.get(), id, args);
    va_end(args);
    expectNoException(env, std::string(className) + "." + method);
}

MissingMethodRecorder::MissingMethodRecorder() {
    // The handler keeps this, which is why the class cannot be copied and why the destructor has
    // to remove the handler before missing_ is gone.
    JavaStaticMethod::setMissingRequiredHandler(
        [this](const MissingJavaMethod& missing) { missing_.push_back(missing); });
}

MissingMethodRecorder::~MissingMethodRecorder() {
    JavaStaticMethod::setMissingRequiredHandler({});
}

JavaLocalRef<jobjectArray> JavaHostCalls::strings(const std::vector<std::string>& texts) {
    JNIEnv* env = testEnv();
    // Plain FindClass is enough for JDK classes; the host's own classes need JniHelper::findClass
    // on native threads.
    JavaLocalRef<jclass> stringClass(env, env->FindClass("java/lang/String"));
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass.get(), nullptr);
    for (size_t i = 0; i < texts.size(); ++i) {
        JavaLocalRef<jstring> text(env, tk::JniHelper::newString(env, texts[i]));
        env->SetObjectArrayElement(array, static_cast<jsize>(i), text.get());
    }
    // Ownership of the local reference passes to the caller, who must keep the returned object
    // alive while using its handle.
    return {env, array};
}

JavaLocalRef<jbooleanArray> JavaHostCalls::booleans(const std::vector<bool>& values) {
    JNIEnv* env = testEnv();
    jbooleanArray array = env->NewBooleanArray(static_cast<jsize>(values.size()));
    // std::vector<bool> packs its values and offers no jboolean array to copy from, so they are
    // written one at a time.
    for (size_t i = 0; i < values.size(); ++i) {
        const jboolean value = values[i] ? JNI_TRUE : JNI_FALSE;
        env->SetBooleanArrayRegion(array, static_cast<jsize>(i), 1, &value);
    }
    return {env, array};
}

JavaLocalRef<jobjectArray> JavaHostCalls::byteArrays(const std::vector<std::string>& blobs) {
    JNIEnv* env = testEnv();
    // "[B" is the JNI name of byte[], the element type of the outer array.
    JavaLocalRef<jclass> bytesClass(env, env->FindClass("[B"));
    jobjectArray array = env->NewObjectArray(static_cast<jsize>(blobs.size()), bytesClass.get(), nullptr);
    for (size_t i = 0; i < blobs.size(); ++i) {
        JavaLocalRef<jbyteArray> bytes(env, env->NewByteArray(static_cast<jsize>(blobs[i].size())));
        // The length comes from size(), so a blob may hold zero bytes and need not be valid text.
        env->SetByteArrayRegion(bytes.get(), 0, static_cast<jsize>(blobs[i].size()),
                                reinterpret_cast<const jbyte*>(blobs[i].data()));
        env->SetObjectArrayElement(array, static_cast<jsize>(i), bytes.get());
    }
    return {env, array};
}
