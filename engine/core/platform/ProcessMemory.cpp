#include "platform/ProcessMemory.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tk {

void ProcessMemory::giveBackLargeBlocks() {
#if defined(__GLIBC__)
    // A threshold set by hand is no longer raised (nor is the heap's trim threshold).
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
#endif
}

}  // namespace tk
