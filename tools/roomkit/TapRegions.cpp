/*
 * Reduces a list of overlapping areas to a few spots worth tapping. The edges of the areas cut the
 * unit square into a grid, and within a grid cell the same areas apply throughout, so its centre
 * can speak for the whole cell. The set of areas holding that centre is the key under which the
 * largest cell is kept.
 */
#include "TapRegions.h"

#include <algorithm>
#include <map>

namespace roomkit {

namespace {

std::vector<float> edges(const std::vector<Area>& areas, bool vertical) {
    // With 0 and 1 always present the grid covers the whole square; an area at x 0.2 of width 0.5
    // gives the cuts 0, 0.2, 0.7 and 1.
    std::vector<float> out{0.f, 1.f};
    for (const Area& a : areas) {
        const float lo = vertical ? a.y : a.x;
        const float hi = lo + (vertical ? a.height : a.width);
        out.push_back(std::clamp(lo, 0.f, 1.f));
        out.push_back(std::clamp(hi, 0.f, 1.f));
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

std::vector<TapRegion> TapRegions::of(const std::vector<Area>& areas) {
    const std::vector<float> xs = edges(areas, false);
    const std::vector<float> ys = edges(areas, true);
    std::map<std::vector<size_t>, TapRegion> best;
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            TapRegion cell;
            cell.width = xs[i + 1] - xs[i];
            cell.height = ys[j + 1] - ys[j];
            if (cell.width <= 0 || cell.height <= 0) continue;
            // The centre keeps clear of the edges, where Area::contains would also count a
            // neighbour that merely touches the cell.
            cell.x = (xs[i] + xs[i + 1]) / 2;
            cell.y = (ys[j] + ys[j + 1]) / 2;
            for (size_t a = 0; a < areas.size(); ++a) {
                if (areas[a].contains(cell.x, cell.y)) cell.areas.push_back(a);
            }
            // A cell that no area holds gives no region.
            if (cell.areas.empty()) continue;
            auto it = best.find(cell.areas);
            // Two full-height areas over x 0 to 0.6 and 0.4 to 1 give three regions, held by {0},
            // {0, 1} and {1}. On equal size the earlier cell stays.
            if (it == best.end() || it->second.width * it->second.height < cell.width * cell.height) {
                best[cell.areas] = cell;
            }
        }
    }
    std::vector<TapRegion> out;
    for (auto& [signature, cell] : best) out.push_back(std::move(cell));
    std::sort(out.begin(), out.end(),
              [](const TapRegion& a, const TapRegion& b) { return a.areas < b.areas; });
    return out;
}

}  // namespace roomkit
