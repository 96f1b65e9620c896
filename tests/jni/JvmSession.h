#pragma once

#include <jni.h>

#include <string>

// Which host classes the test process runs against: the recording host with every method, or a
// host with none of them.
enum class JavaHost { Recording, Bare };

struct JvmOptions {
    std::string launcherClasses;  // class path of the launcher
    std::string hostClasses;      // the host classes, loaded in a class loader of their own
    std::string gameLibrary;      // the game's shared library
    JavaHost host = JavaHost::Recording;
    bool checkJni = false;  // -Xcheck:jni
};

// The one Java VM of the test process, started before the tests and destroyed after them.
class JvmSession {
public:
    // Starts the VM and has the host load the game library. Prints why and returns false on failure.
    static bool start(const JvmOptions& options);
    static void stop();

    static JavaHost host();
    // The environment of the thread that started the VM.
    static JNIEnv* env();
};
