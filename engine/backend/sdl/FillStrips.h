#pragma once

#include <vector>

struct SDL_Vertex;

namespace tk {

// SDL's software renderer fills two triangles of one colour that share the rectangle's diagonal
// from its top-left corner as a rectangle. Split along the other diagonal, it blends each triangle
// through a scratch picture of the triangle's bounding box, made and freed for each triangle: 8 MB
// for each half of a full-screen layer at 1080 x 1920. Such a rectangle is therefore handed to it
// as strips of whole pixel rows, each with the rectangle's corners in the same order. The cuts lie
// on whole pixel rows, between pixel centres, so the strips' triangles cover the same pixels once
// each and blend them the same way. A strip's scratch picture stays under kScratchBytes, below the
// size from which blocks are mapped on their own (ProcessMemory), so it is taken from the heap
// again each time rather than mapped and faulted in afresh.
class FillStrips {
public:
    static constexpr int kScratchBytes = 64 * 1024;
    static constexpr int kMaxRows = 64;
    // The rows of a strip of a rectangle `width` pixels wide.
    static int rowsFor(float width);

    // Appends the strips of `vertices` (two triangles in renderer pixels) to `out`. False, with
    // nothing appended, when they are not one colour, not an axis-aligned rectangle split along
    // the diagonal from its top-right corner, or not taller than a strip.
    static bool cut(const SDL_Vertex* vertices, int count, std::vector<SDL_Vertex>& out);
};

}  // namespace tk
