/*
 * Turns a back's record into a flat list of the spots it places, and converts each spot between
 * the record's own units and fractions of the view. of() copies no coordinates: it gives the path
 * of a map and the names of its keys, so box() and place() look the entry up again in the record
 * they are given. place() undoes the scaling of box(), so the two need the same aspect and picture
 * shares. Entry paths hold array positions, so a list goes stale once the record's arrays change.
 */
#include "editor/Placement.h"

#include "editor/KeyPath.h"

namespace placements {

namespace {

// A missing key reads as 0 instead of failing, so an entry without a position still gets a box.
double number(const tk::PlistMap& backRecord, const std::string& path) {
    const tk::PlistValue* value = KeyPath::find(backRecord, path);
    return value ? value->asDouble() : 0.0;
}

void addEach(std::vector<Placement>& out, const tk::PlistMap& backRecord, const std::string& arrayPath,
             const std::string& name, bool yOfWidth) {
    const tk::PlistValue* array = KeyPath::find(backRecord, arrayPath);
    if (!array || array->getType() != tk::PlistValue::Type::Array) return;
    for (size_t i = 0; i < array->asArray().size(); ++i) {
        // Entries that are not maps are skipped, but the numbering keeps the array position: if
        // entry 1 is skipped, the next is still "label 2" with a path ending in ".2".
        if (array->asArray()[i].getType() != tk::PlistValue::Type::Map) continue;
        Placement p;
        p.name = name + " " + std::to_string(i);
        p.entry = arrayPath + "." + std::to_string(i);
        p.xKey = "x";
        p.yKey = "y";
        p.yOfWidth = yOfWidth;
        out.push_back(std::move(p));
    }
}

// Without a picture or a share function the share is (1, 1), which leaves the keys as fractions of
// the view.
PictureShare shareOf(const Placement& p, const PictureShares& shares) {
    return p.picture.empty() || !shares ? PictureShare{} : shares(p.picture);
}

}  // namespace

// The order of the pushes is part of the contract: callers select a placement by its index in this
// list, so a new kind put in the middle shifts the ones after it.
std::vector<Placement> of(const tk::PlistMap& backRecord) {
    std::vector<Placement> out;
    addEach(out, backRecord, "labelSupplements.labels", "label", true);
    addEach(out, backRecord, "particles", "particles", false);
    const tk::PlistValue* piece = KeyPath::find(backRecord, "dragableSprite");
    // An empty map counts as no piece, so neither its start nor its goal is listed.
    if (piece && piece->getType() == tk::PlistValue::Type::Map && !piece->asMap().empty()) {
        out.push_back(
            {"piece start", "dragableSprite", "posX", "posY", "", "", Placement::Kind::Point, false, ""});
        out.push_back({"piece goal", "dragableSprite", "goalX", "goalY", "goalWidth", "goalHeight",
                       Placement::Kind::Box, false, ""});
    }
    // Each stop of each slider, and each rotating picture's pivot, in its picture's own fractions.
    const tk::PlistValue* sliders = KeyPath::find(backRecord, "sliderSprites.sprites");
    if (sliders && sliders->getType() == tk::PlistValue::Type::Array) {
        for (size_t i = 0; i < sliders->asArray().size(); ++i) {
            const tk::PlistValue& slider = sliders->asArray()[i];
            const size_t stops = slider["positions"].asArray().size();
            for (size_t k = 0; k < stops; ++k) {
                // The path goes through two arrays: stop 1 of slider 0 is
                // "sliderSprites.sprites.0.positions.1".
                out.push_back(
                    {"slider " + std::to_string(i) + " stop " + std::to_string(k),
                     "sliderSprites.sprites." + std::to_string(i) + ".positions." + std::to_string(k), "x",
                     "y", "", "", Placement::Kind::Point, false, slider["name"].asString()});
            }
        }
    }
    const tk::PlistValue* rotates = KeyPath::find(backRecord, "rotateSprites.sprites");
    if (rotates && rotates->getType() == tk::PlistValue::Type::Array) {
        for (size_t i = 0; i < rotates->asArray().size(); ++i) {
            out.push_back({"pivot " + std::to_string(i), "rotateSprites.sprites." + std::to_string(i),
                           "anchor_x", "anchor_y", "", "", Placement::Kind::Point, false,
                           rotates->asArray()[i]["name"].asString()});
        }
    }
    return out;
}

AreaBox box(const tk::PlistMap& backRecord, const Placement& p, double aspect, const PictureShares& shares) {
    const std::string at = p.entry + ".";
    const PictureShare share = shareOf(p, shares);
    AreaBox box{number(backRecord, at + p.xKey) * share.x, number(backRecord, at + p.yKey) * share.y, 0, 0};
    // A label's y is stored against the width, so dividing by height over width gives a fraction
    // of the height: 0.3 at aspect 0.75 becomes 0.4.
    if (p.yOfWidth && aspect > 0) box.y /= aspect;
    if (p.kind == Placement::Kind::Box) {
        box.width = number(backRecord, at + p.widthKey);
        box.height = number(backRecord, at + p.heightKey);
    }
    return box;
}

// The keys are written one after another, so a failure part way leaves the earlier ones changed;
// pass a copy when the record must stay whole.
bool place(tk::PlistMap& backRecord, const Placement& p, const AreaBox& box, double aspect, std::string& why,
           const PictureShares& shares) {
    const tk::PlistValue* entry = KeyPath::find(backRecord, p.entry);
    if (!entry || entry->getType() != tk::PlistValue::Type::Map) {
        why = p.entry + " is not in the back's record";
        return false;
    }
    const std::string at = p.entry + ".";
    // Back from the view's fractions to the keys' own.
    const PictureShare share = shareOf(p, shares);
    // With a share of 0.2, a view position of 0.1 is stored as 0.5. A share of 1 skips the
    // division and its rounding, and a share of 0 is never divided by.
    const double x = share.x > 0 && share.x != 1 ? area_edit::rounded(box.x / share.x) : box.x;
    double y = share.y > 0 && share.y != 1 ? area_edit::rounded(box.y / share.y) : box.y;
    // The reverse of the division in box(): 0.4 of the height at aspect 0.75 is stored as 0.3.
    if (p.yOfWidth) y = area_edit::rounded(y * aspect);
    if (!KeyPath::set(backRecord, at + p.xKey, tk::PlistValue(x), why) ||
        !KeyPath::set(backRecord, at + p.yKey, tk::PlistValue(y), why))
        return false;
    if (p.kind == Placement::Kind::Box) {
        if (!KeyPath::set(backRecord, at + p.widthKey, tk::PlistValue(box.width), why) ||
            !KeyPath::set(backRecord, at + p.heightKey, tk::PlistValue(box.height), why))
            return false;
    }
    return true;
}

}  // namespace placements
