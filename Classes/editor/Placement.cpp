#include "editor/Placement.h"

#include "editor/KeyPath.h"

namespace placements {

namespace {

double number(const tk::PlistMap& backRecord, const std::string& path) {
    const tk::PlistValue* value = KeyPath::find(backRecord, path);
    return value ? value->asDouble() : 0.0;
}

void addEach(std::vector<Placement>& out, const tk::PlistMap& backRecord, const std::string& arrayPath,
             const std::string& name, bool yOfWidth) {
    const tk::PlistValue* array = KeyPath::find(backRecord, arrayPath);
    if (!array || array->getType() != tk::PlistValue::Type::Array) return;
    for (size_t i = 0; i < array->asArray().size(); ++i) {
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

}  // namespace

std::vector<Placement> of(const tk::PlistMap& backRecord) {
    std::vector<Placement> out;
    addEach(out, backRecord, "labelSupplements.labels", "label", true);
    addEach(out, backRecord, "particles", "particles", false);
    const tk::PlistValue* piece = KeyPath::find(backRecord, "dragableSprite");
    if (piece && piece->getType() == tk::PlistValue::Type::Map && !piece->asMap().empty()) {
        out.push_back(
            {"piece start", "dragableSprite", "posX", "posY", "", "", Placement::Kind::Point, false});
        out.push_back({"piece goal", "dragableSprite", "goalX", "goalY", "goalWidth", "goalHeight",
                       Placement::Kind::Box, false});
    }
    return out;
}

AreaBox box(const tk::PlistMap& backRecord, const Placement& p, double aspect) {
    const std::string at = p.entry + ".";
    AreaBox box{number(backRecord, at + p.xKey), number(backRecord, at + p.yKey), 0, 0};
    if (p.yOfWidth && aspect > 0) box.y /= aspect;
    if (p.kind == Placement::Kind::Box) {
        box.width = number(backRecord, at + p.widthKey);
        box.height = number(backRecord, at + p.heightKey);
    }
    return box;
}

bool place(tk::PlistMap& backRecord, const Placement& p, const AreaBox& box, double aspect,
           std::string& why) {
    const tk::PlistValue* entry = KeyPath::find(backRecord, p.entry);
    if (!entry || entry->getType() != tk::PlistValue::Type::Map) {
        why = p.entry + " is not in the back's record";
        return false;
    }
    const std::string at = p.entry + ".";
    const double y = p.yOfWidth ? area_edit::rounded(box.y * aspect) : box.y;
    if (!KeyPath::set(backRecord, at + p.xKey, tk::PlistValue(box.x), why) ||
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
