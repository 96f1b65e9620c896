#pragma once

namespace tk {

// How the process's allocator treats large blocks. A program calls it once, first thing.
class ProcessMemory {
public:
    // Blocks of 128 KB and more (a band of a picture, a label's pixels, a software renderer's
    // scratch picture) are mapped on their own and given back to the system when freed. glibc's
    // allocator raises that threshold after each large block freed, up to 32 MB, so that later
    // ones are carved from its heap and stay resident once freed. Nothing where the allocator is
    // another.
    static void giveBackLargeBlocks();

    static constexpr int kLargeBlockBytes = 128 * 1024;
};

}  // namespace tk
