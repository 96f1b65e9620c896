#pragma once

#include <functional>
#include <string>
#include <vector>

#include "editor/AreaBox.h"
#include "plist/PlistValue.h"

// What "back.plist" places at a spot of the view, and the keys that place it: the dial labels of
// "labelSupplements" (whose y, like their x, is a fraction of the view's width), the particle
// effects, the draggable piece's start and its goal rectangle, a slider's stops and a rotating
// picture's pivot (both fractions of the widget's own picture). The editor's second mode moves them.
struct Placement {
    enum class Kind { Point, Box };
    std::string name;   // "label 0", "particles 1", "piece start", "piece goal"
    std::string entry;  // the key path of the map that holds the keys ("labelSupplements.labels.0")
    std::string xKey, yKey, widthKey, heightKey;
    Kind kind = Kind::Point;
    bool yOfWidth = false;  // y is a fraction of the view's width, not of its height
    // The picture whose size the keys are fractions of (a slider's stops, a pivot); empty: the view.
    std::string picture;
};

// The size of a picture as a share of the view's: (picture width / view width, height / height).
// The room view's frames give it; (1, 1) when the picture is not known.
struct PictureShare {
    double x = 1, y = 1;
};
using PictureShares = std::function<PictureShare(const std::string& picture)>;

namespace placements {

std::vector<Placement> of(const tk::PlistMap& backRecord);
// Where it is, as fractions of the view (x of its width, y of its height; a point has no size).
// `aspect` is the view's height over its width.
AreaBox box(const tk::PlistMap& backRecord, const Placement& placement, double aspect,
            const PictureShares& shares = nullptr);
// Puts it there; false, with the reason, when the record has no such entry.
bool place(tk::PlistMap& backRecord, const Placement& placement, const AreaBox& box, double aspect,
           std::string& why, const PictureShares& shares = nullptr);

}  // namespace placements
