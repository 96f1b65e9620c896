/*
 * Distributes trimmed images over one or more atlases with stb's rectangle packer. Indices of the
 * images are sorted by size and checked against the atlas size, then offered to one atlas after
 * another, with those that found no room carried on to the next. Placements refer to the images by
 * index, so the result is only meaningful together with the same list.
 */
#include "AtlasPacker.h"

#include <algorithm>
#include <numeric>

#include "stb_rect_pack.h"

namespace atlas {

AtlasPacker::AtlasPacker(int atlasCount, int maxSize, int padding)
    : atlasCount_(atlasCount), maxSize_(maxSize), padding_(padding) {}

PackResult AtlasPacker::pack(const std::vector<TrimmedImage>& images) const {
    PackResult result;
    std::vector<size_t> waiting(images.size());
    std::iota(waiting.begin(), waiting.end(), 0);
    // Taller first, then wider, then by name. The name settles ties, because std::sort does not
    // keep equal elements in their input order.
    std::sort(waiting.begin(), waiting.end(), [&](size_t a, size_t b) {
        const TrimmedImage& l = images[a];
        const TrimmedImage& r = images[b];
        if (l.height != r.height) return l.height > r.height;
        if (l.width != r.width) return l.width > r.width;
        return l.name < r.name;
    });
    // Without this check the open-ended loop below might never finish. Padding counts even for a
    // lone frame: with a maximum of 100 and padding of 2, a width of 98 passes and 99 does not.
    for (size_t i : waiting) {
        if (images[i].width + padding_ > maxSize_ || images[i].height + padding_ > maxSize_) {
            result.error = images[i].name + " is larger than an atlas";
            return result;
        }
    }

    // With no count, atlases are begun while frames wait; every frame fits an empty atlas.
    for (int atlasIndex = 0; atlasCount_ > 0 ? atlasIndex < atlasCount_ : atlasIndex == 0 || !waiting.empty();
         ++atlasIndex) {
        int usedW = 0;
        int usedH = 0;
        if (!waiting.empty()) {
            // With as many nodes as the atlas is wide, stb does not have to round widths up.
            std::vector<stbrp_node> nodes(static_cast<size_t>(maxSize_));
            stbrp_context context;
            stbrp_init_target(&context, maxSize_, maxSize_, nodes.data(), static_cast<int>(nodes.size()));
            stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BL_sortHeight);
            std::vector<stbrp_rect> rects(waiting.size());
            for (size_t k = 0; k < waiting.size(); ++k) {
                rects[k].id = static_cast<int>(k);
                // Padding is added on the right and bottom only, and the used size below leaves it
                // out, so the outermost frames do not enlarge the picture.
                rects[k].w = images[waiting[k]].width + padding_;
                rects[k].h = images[waiting[k]].height + padding_;
            }
            stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));
            std::vector<size_t> left;  // stbrp keeps the rects in their given order
            for (const stbrp_rect& r : rects) {
                size_t image = waiting[static_cast<size_t>(r.id)];
                if (!r.was_packed) {
                    left.push_back(image);
                    continue;
                }
                result.placements.push_back({image, atlasIndex, r.x, r.y});
                usedW = std::max(usedW, r.x + images[image].width);
                usedH = std::max(usedH, r.y + images[image].height);
            }
            waiting = std::move(left);
        }
        // An atlas that holds nothing still gets a small picture, so all of them load.
        result.widths.push_back(std::max(4, (usedW + 3) / 4 * 4));
        // A used height of 10 becomes (10 + 3) / 4 * 4 = 12, and 0 becomes 4.
        result.heights.push_back(std::max(4, (usedH + 3) / 4 * 4));
    }
    // Only a fixed count can end the loop with frames left. The placements of those that did fit
    // stay in the result beside the error.
    if (!waiting.empty()) {
        result.error = std::to_string(waiting.size()) + " frames do not fit into " + std::to_string(atlasCount_) +
                       " atlases of " + std::to_string(maxSize_) + " x " + std::to_string(maxSize_);
    }
    std::sort(result.placements.begin(), result.placements.end(),
              [&](const Placement& a, const Placement& b) { return images[a.image].name < images[b.image].name; });
    return result;
}

}  // namespace atlas
