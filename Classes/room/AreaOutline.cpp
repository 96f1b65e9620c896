/*
 * Draws a rectangle's outline from four thin colour layers and puts a caption in its top-left
 * corner. All children are built once in init from the values given; a changed state needs a new
 * node, since nothing here recolours an existing one.
 */
#include "room/AreaOutline.h"

#include <algorithm>

#include "scene/Label.h"
#include "scene/LayerColor.h"

namespace {

const tk::Color4B kAccepted(40, 220, 60, 255);
const tk::Color4B kRefused(230, 40, 40, 255);

}  // namespace

AreaOutline* AreaOutline::create(const tk::Rect& box, const std::string& label, bool accepted,
                                 const std::string& refusingKey, float fontSize) {
    return tk::createAutoreleased<AreaOutline>(box, label, accepted, refusingKey, fontSize);
}

bool AreaOutline::init(const tk::Rect& box, const std::string& label, bool accepted,
                       const std::string& refusingKey, float fontSize) {
    if (!Node::init()) return false;
    indexText_ = label;
    accepted_ = accepted;
    box_ = box;
    const tk::Color4B colour = accepted ? kAccepted : kRefused;
    // An eighth of the font size, but at least 1 unit: size 32 gives 4, size 6 gives 1 and not
    // 0.75.
    const float w = box.size.width, h = box.size.height, line = std::max(1.f, fontSize / 8.f);
    // The bars lie inside the box, so neighbouring areas do not draw over each other's edges. The
    // order is bottom, top, left, right, as y grows upwards.
    const tk::Rect edges[] = {
        {box.origin.x, box.origin.y, w, line},
        {box.origin.x, box.origin.y + h - line, w, line},
        {box.origin.x, box.origin.y, line, h},
        {box.origin.x + w - line, box.origin.y, line, h},
    };
    for (const tk::Rect& edge : edges) {
        tk::LayerColor* bar = tk::LayerColor::create(colour, edge.size.width, edge.size.height);
        bar->setPosition(edge.origin);
        addChild(bar);
    }
    const std::string text = refusingKey.empty() ? label : label + " " + refusingKey;
    label_ = tk::Label::createWithSystemFont(text, "", fontSize);
    // Without a label the outline is still valid, and getLabel then returns null.
    if (label_) {
        label_->setTextColor(colour);
        label_->setAnchorPoint(tk::Vec2(0.f, 1.f));
        label_->setPosition(box.origin.x + line * 2, box.origin.y + h - line * 2);
        addChild(label_);
    }
    return true;
}
