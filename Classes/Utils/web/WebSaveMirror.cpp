/*
 * Notes in one flag that an atomic write changed the folder, and passes that on to the page at the
 * next flush.
 */
#include "Utils/web/WebSaveMirror.h"

#include <emscripten.h>

#include "platform/AtomicWriteFaults.h"

namespace {

bool changed = false;

}  // namespace

void WebSaveMirror::install() {
    tk::setAtomicWriteObserver([](tk::AtomicWriteStep step) {
        if (step == tk::AtomicWriteStep::Rename || step == tk::AtomicWriteStep::Remove ||
            step == tk::AtomicWriteStep::SyncDirectory) {
            changed = true;
        }
    });
}

bool WebSaveMirror::flushIfChanged() {
    if (!changed) return false;
    // Many changes between two flushes lead to one store.
    changed = false;
    EM_ASM({
        if (Module.tamarkuSaves) Module.tamarkuSaves.store();
    });
    return true;
}
