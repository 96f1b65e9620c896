// Starts one Java VM for all the tests of the process (a VM start costs tens of milliseconds).
//   game_jni_tests --launcher=DIR --host=DIR --library=FILE [--bare-host] [--check-jni] [gtest flags]
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "JvmSession.h"

namespace {
bool takeValue(const char* arg, const char* flag, std::string& value) {
    const size_t length = std::strlen(flag);
    if (std::strncmp(arg, flag, length) != 0) return false;
    value = arg + length;
    return true;
}
}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    JvmOptions options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (takeValue(arg, "--launcher=", options.launcherClasses) ||
            takeValue(arg, "--host=", options.hostClasses) ||
            takeValue(arg, "--library=", options.gameLibrary)) {
            continue;
        }
        if (std::strcmp(arg, "--bare-host") == 0) {
            options.host = JavaHost::Bare;
        } else if (std::strcmp(arg, "--check-jni") == 0) {
            options.checkJni = true;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", arg);
            return 2;
        }
    }
    if (options.launcherClasses.empty() || options.hostClasses.empty() || options.gameLibrary.empty()) {
        std::fprintf(stderr,
                     "usage: %s --launcher=DIR --host=DIR --library=FILE [--bare-host] [--check-jni]\n",
                     argv[0]);
        return 2;
    }
    // The VM runs threads of its own: death tests must start a fresh process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    if (!JvmSession::start(options)) return 1;
    const int result = RUN_ALL_TESTS();
    JvmSession::stop();
    return result;
}
