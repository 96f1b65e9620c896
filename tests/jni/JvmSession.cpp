/*
 * Creates the Java VM, then calls a static Java method that loads the game library through the
 * host's own classes. The VM, the environment of the starting thread and the chosen host are kept
 * in file-wide variables, which the accessors merely hand out. So start() must have succeeded
 * before env() is used, and after stop() env() gives null.
 */
#include "JvmSession.h"

#include <cstdio>
#include <vector>

#include "JniHelper.h"

namespace {
JavaVM* vm = nullptr;
JNIEnv* mainEnv = nullptr;
JavaHost currentHost = JavaHost::Recording;

// Returns false in every case, so start() can report and leave in one statement. A null env means
// there is no VM to ask for an exception.
bool failed(JNIEnv* env, const char* what) {
    std::fprintf(stderr, "JVM set-up failed: %s\n", what);
    if (env && env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    return false;
}
}  // namespace

bool JvmSession::start(const JvmOptions& options) {
    currentHost = options.host;
    // The options hold bare pointers into these strings and the vector, so all of them must stay
    // alive and unchanged until JNI_CreateJavaVM returns.
    std::string classPath = "-Djava.class.path=" + options.launcherClasses;
    std::vector<JavaVMOption> vmOptions;
    vmOptions.push_back({classPath.data(), nullptr});
    std::string checkJni = "-Xcheck:jni";
    if (options.checkJni) vmOptions.push_back({checkJni.data(), nullptr});
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = static_cast<jint>(vmOptions.size());
    args.options = vmOptions.data();
    // An option the VM does not know makes the start fail instead of being dropped silently.
    args.ignoreUnrecognized = JNI_FALSE;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&mainEnv), &args) != JNI_OK) {
        return failed(nullptr, "JNI_CreateJavaVM");
    }
    jclass launcher = mainEnv->FindClass("com/tamarku/test/HostLauncher");
    if (!launcher) return failed(mainEnv, "the launcher class is not on the class path");
    jmethodID startMethod =
        mainEnv->GetStaticMethodID(launcher, "start", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!startMethod) return failed(mainEnv, "HostLauncher.start");
    jstring hostClasses = tk::JniHelper::newString(mainEnv, options.hostClasses);
    jstring library = tk::JniHelper::newString(mainEnv, options.gameLibrary);
    mainEnv->CallStaticVoidMethod(launcher, startMethod, hostClasses, library);
    // A Java exception does not interrupt native code; it stays pending until it is checked for
    // here.
    if (mainEnv->ExceptionCheck()) return failed(mainEnv, "loading the game library through the host");
    mainEnv->DeleteLocalRef(hostClasses);
    mainEnv->DeleteLocalRef(library);
    mainEnv->DeleteLocalRef(launcher);
    return true;
}

void JvmSession::stop() {
    if (vm) vm->DestroyJavaVM();
    vm = nullptr;
    mainEnv = nullptr;
}

JavaHost JvmSession::host() {
    return currentHost;
}

JNIEnv* JvmSession::env() {
    return mainEnv;
}
