#pragma once

#include <gtest/gtest.h>

#include "JavaHostCalls.h"
#include "JvmSession.h"

// Tests against the recording host: each starts with no recorded calls and no answers, and fails
// when a required method was reported missing or a Java exception was left pending.
class RecordingHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (JvmSession::host() != JavaHost::Recording) GTEST_SKIP() << "needs the recording host";
        JavaHostCalls::reset();
    }
    void TearDown() override {
        if (JvmSession::host() != JavaHost::Recording) return;
        for (const auto& m : missing_.missing()) {
            ADD_FAILURE() << "required method reported missing: " << m.className << "." << m.methodName
                          << m.signature;
        }
        EXPECT_FALSE(testEnv()->ExceptionCheck());
    }

    MissingMethodRecorder missing_;
};
