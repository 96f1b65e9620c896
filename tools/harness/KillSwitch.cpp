#include "KillSwitch.h"

#include <signal.h>

#include "platform/AtomicWriteFaults.h"

KillSwitch::KillSwitch(Kind kind, uint64_t point) : kind_(kind), point_(point) {
    tk::setAtomicWriteObserver([this](tk::AtomicWriteStep) { reached(Kind::WriteStep, ++writeSteps_); });
}

KillSwitch::~KillSwitch() {
    tk::setAtomicWriteObserver(nullptr);
}

void KillSwitch::frameDrawn() {
    reached(Kind::Frame, ++frames_);
}

void KillSwitch::reached(Kind kind, uint64_t count) {
    if (kind != kind_ || count != point_) return;
    // The harness sees the stop and kills the process; on its own it would wait here for SIGCONT.
    ::raise(SIGSTOP);
}
