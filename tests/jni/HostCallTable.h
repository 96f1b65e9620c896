#pragma once

#include <functional>
#include <vector>

#include "JavaHostCalls.h"

// One operation of a bridge and the host calls it must make, argument by argument.
struct HostCallCase {
    const char* operation;
    std::function<void()> run;
    std::vector<JavaCall> expected;
};

// Every operation of every bridge that calls into the host (and the ones that must not).
std::vector<HostCallCase> hostCallCases();
