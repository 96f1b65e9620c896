/*
 * Keeps the Java VM and the host's class loader in file-wide state that onLoad fills and onUnload
 * clears, and builds class, method and text access on it. A static call starts with
 * getStaticMethodInfo, which gets the thread's environment, looks the class up through the cached
 * loader and then finds the method. Failures come back as null or false with the Java exception
 * cleared, since most JNI functions must not be called while one is pending.
 */
#include "JniHelper.h"

#include <limits>

#include "Utf16Conversion.h"
#include "base/Log.h"

namespace tk {

namespace {

constexpr jint kJniVersion = JNI_VERSION_1_6;

JavaVM* javaVM = nullptr;
std::string hostPackage;
jobject classLoader = nullptr;  // global reference
// Belongs to java.lang.ClassLoader and is set together with classLoader; findClass uses it only
// when classLoader is set.
jmethodID loadClassMethod = nullptr;

// Detaches the thread at its end when getEnv attached it.
struct ThreadAttachment {
    // Set only when getEnv did the attaching, so a thread that Java started or someone else
    // attached is left alone.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment threadAttachment;

// Android's jni.h declares the first parameter as JNIEnv**, the JDK's as void**.
jint attachCurrentThread(JavaVM* vm, JNIEnv** env) {
#ifdef __ANDROID__
    return vm->AttachCurrentThread(env, nullptr);
#else
    return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
#endif
}

// Calls the exception's own toString through the method ID of Object. The caller must have cleared
// the exception first, because these JNI calls are not allowed while it is pending.
std::string describe(JNIEnv* env, jthrowable exception) {
    std::string text = "(no description)";
    jclass objectClass = env->FindClass("java/lang/Object");
    if (objectClass) {
        jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto description = static_cast<jstring>(env->CallObjectMethod(exception, toString));
            // toString is Java code and may throw itself; the placeholder text is then kept.
            if (!env->ExceptionCheck() && description) text = JniHelper::toStdString(env, description);
            if (description) env->DeleteLocalRef(description);
        }
        env->DeleteLocalRef(objectClass);
    }
    // Drops whatever the look-ups or toString threw, so describing one exception never leaves
    // another behind.
    env->ExceptionClear();
    return text;
}

// JNI's FindClass wants "a/b/Host" where Java's loadClass wants "a.b.Host".
std::string slashed(std::string name) {
    for (char& c : name) {
        if (c == '.') c = '/';
    }
    return name;
}

}  // namespace

bool JniHelper::onLoad(JavaVM* vm, const std::string& package, const std::string& anchorClass) {
    // The VM and the package are stored before anything can fail, so findClass can still work
    // through FindClass when this returns false.
    javaVM = vm;
    hostPackage = package;
    JNIEnv* env = getEnv();
    if (!env) return false;
    // Inside JNI_OnLoad, FindClass searches the loader that is loading this library: the host's.
    const std::string anchorName = slashed(package + "." + anchorClass);
    jclass anchor = env->FindClass(anchorName.c_str());
    if (!anchor) {
        clearException(env, "JniHelper::onLoad");
        log("JniHelper: host class %s not found; classes are looked up without the host's loader",
            anchorName.c_str());
        return false;
    }
    bool cached = false;
    jclass classClass = env->FindClass("java/lang/Class");
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    if (classClass && loaderClass) {
        jmethodID getClassLoader =
            env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
        jmethodID loadClass =
            env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        if (getClassLoader && loadClass) {
            jobject loader = env->CallObjectMethod(anchor, getClassLoader);
            if (!clearException(env, "JniHelper::onLoad") && loader) {
                // A repeated load replaces the earlier global reference instead of leaking it.
                if (classLoader) env->DeleteGlobalRef(classLoader);
                // The local reference ends with the native call and is bound to this thread; only
                // a global one can be kept and used from other threads.
                classLoader = env->NewGlobalRef(loader);
                // A method ID is no reference and stays valid while its class is loaded, so the
                // local class reference can be deleted below.
                loadClassMethod = loadClass;
                cached = classLoader != nullptr;
            }
            if (loader) env->DeleteLocalRef(loader);
        }
    }
    clearException(env, "JniHelper::onLoad");
    if (classClass) env->DeleteLocalRef(classClass);
    if (loaderClass) env->DeleteLocalRef(loaderClass);
    env->DeleteLocalRef(anchor);
    if (!cached) log("JniHelper: the host's class loader could not be kept");
    return cached;
}

void JniHelper::onUnload() {
    // Has to come before javaVM is cleared, because getEnv needs the VM to reach the environment
    // that frees the reference.
    if (JNIEnv* env = getEnv(); env && classLoader) env->DeleteGlobalRef(classLoader);
    classLoader = nullptr;
    loadClassMethod = nullptr;
    javaVM = nullptr;
}

JavaVM* JniHelper::getJavaVM() {
    return javaVM;
}

const std::string& JniHelper::getHostPackage() {
    return hostPackage;
}

JNIEnv* JniHelper::getEnv() {
    if (!javaVM) return nullptr;
    JNIEnv* env = nullptr;
    const jint status = javaVM->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    // The thread is already attached, so nothing is recorded for its end.
    if (status == JNI_OK) return env;
    if (status == JNI_EDETACHED) {
        if (attachCurrentThread(javaVM, &env) != JNI_OK) {
            log("JniHelper: could not attach the thread to the Java VM");
            return nullptr;
        }
        // Arms the thread-local destructor. A native thread has to detach before it exits, and
        // later calls on this thread take the JNI_OK path.
        threadAttachment.vm = javaVM;
        return env;
    }
    log("JniHelper: the Java VM does not offer JNI version 1.6 (status %d)", static_cast<int>(status));
    return nullptr;
}

jclass JniHelper::findClass(JNIEnv* env, const char* simpleName) {
    if (!env || !simpleName) return nullptr;
    // With package "a.b" and name "Host" this is "a.b.Host"; without a package the name is used as
    // it stands.
    const std::string dotted = hostPackage.empty() ? simpleName : hostPackage + "." + simpleName;
    if (!classLoader) {
        // Fallback without a cached loader: the result depends on which loader FindClass picks for
        // the calling thread.
        jclass found = env->FindClass(slashed(dotted).c_str());
        if (env->ExceptionCheck()) env->ExceptionClear();
        return found;
    }
    jstring name = newString(env, dotted);
    if (!name) {
        env->ExceptionClear();
        return nullptr;
    }
    auto found = static_cast<jclass>(env->CallObjectMethod(classLoader, loadClassMethod, name));
    env->DeleteLocalRef(name);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();  // ClassNotFoundException: the host has no such class
        if (found) env->DeleteLocalRef(found);
        return nullptr;
    }
    return found;
}

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* simpleClassName, const char* methodName,
                                    const char* signature) {
    // Reset first, so that every failing return leaves the caller with null fields and nothing to
    // delete.
    info = JniMethodInfo{};
    JNIEnv* env = getEnv();
    if (!env) return false;
    jclass classID = findClass(env, simpleClassName);
    if (!classID) return false;
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (!methodID || env->ExceptionCheck()) {
        env->ExceptionClear();  // NoSuchMethodError: a wrong name, signature or return type
        // On failure the class reference is released here; on success it passes to the caller. In
        // a native thread that never returns to Java, undeleted local references would pile up.
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    info.classID = classID;
    info.methodID = methodID;
    return true;
}

// The order is fixed: take a reference to the exception, clear it, and only then describe it, as
// describing calls back into Java.
bool JniHelper::clearException(JNIEnv* env, const char* where) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable exception = env->ExceptionOccurred();
    env->ExceptionClear();
    const std::string description = exception ? describe(env, exception) : "(unknown)";
    if (exception) env->DeleteLocalRef(exception);
    log("Java exception in %s cleared: %s", where ? where : "?", description.c_str());
    return true;
}

jstring JniHelper::newString(JNIEnv* env, const char* utf8) {
    if (!env || !utf8) return nullptr;
    return newString(env, std::string(utf8));
}

jstring JniHelper::newString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    // JNI's NewStringUTF expects modified UTF-8, which writes characters above U+FFFF differently
    // from standard UTF-8; going through UTF-16 avoids the difference.
    const std::u16string utf16 = utf8ToUtf16(utf8);
    // Checked before the cast to jsize, which is a signed 32-bit type and could not hold a larger
    // length.
    if (utf16.size() > static_cast<size_t>(std::numeric_limits<jsize>::max())) {
        log("JniHelper: a text of %zu characters is too long for Java", utf16.size());
        return nullptr;
    }
    static_assert(sizeof(jchar) == sizeof(char16_t));
    jstring text =
        env->NewString(reinterpret_cast<const jchar*>(utf16.data()), static_cast<jsize>(utf16.size()));
    if (!text) clearException(env, "JniHelper::newString");
    return text;
}

std::string JniHelper::toStdString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const jsize length = env->GetStringLength(text);
    std::u16string utf16(static_cast<size_t>(length), u'\0');
    // Copies into our own buffer, so there is no pinned string data to release.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(utf16.data()));
    return utf16ToUtf8(utf16);
}

}  // namespace tk
