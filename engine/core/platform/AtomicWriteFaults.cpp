#include "platform/AtomicWriteFaults.h"

namespace tk {

namespace {
std::optional<AtomicWriteStep>& failingStep() {
    static std::optional<AtomicWriteStep> step;
    return step;
}
std::function<void(AtomicWriteStep)>& observer() {
    static std::function<void(AtomicWriteStep)> o;
    return o;
}
}  // namespace

const char* atomicWriteStepName(AtomicWriteStep step) {
    switch (step) {
        case AtomicWriteStep::CreateTemporary:
            return "create temporary file";
        case AtomicWriteStep::WriteData:
            return "write";
        case AtomicWriteStep::SyncData:
            return "fsync";
        case AtomicWriteStep::CloseTemporary:
            return "close";
        case AtomicWriteStep::Rename:
            return "rename";
        case AtomicWriteStep::SyncDirectory:
            return "fsync of the folder";
        case AtomicWriteStep::Remove:
            return "remove";
    }
    return "?";
}

void setAtomicWriteFailure(std::optional<AtomicWriteStep> step) {
    failingStep() = step;
}
std::optional<AtomicWriteStep> atomicWriteFailure() {
    return failingStep();
}

void setAtomicWriteObserver(std::function<void(AtomicWriteStep)> o) {
    observer() = std::move(o);
}

void notifyAtomicWriteObserver(AtomicWriteStep step) {
    if (observer()) observer()(step);
}

}  // namespace tk
