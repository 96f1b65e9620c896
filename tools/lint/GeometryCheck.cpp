/*
 * Walks the tap areas of every back and of every item's close-up and reports those that are empty,
 * stick out of their view, are smaller than a finger or lie under earlier ones. run() gathers the
 * areas into Spot lists in their listed order, and check() judges each list; the order matters
 * because an entry is compared only with those before it. Areas and finger sizes are both
 * fractions of the view, so one check() serves both kinds of view, and pixel sizes serve only the
 * message text.
 */
#include "GeometryCheck.h"

#include <algorithm>
#include <cstdio>

#include "FingerSize.h"

namespace roomlint {

using roomkit::Area;

namespace {

// Tolerance in view fractions, 1 pixel of a back 1000 wide, so that rounding at an edge raises no
// finding.
constexpr double kSlack = 0.001;

bool overlapsOpen(double x0, double y0, double x1, double y1, const Area& b) {
    return x0 < b.x + b.width && b.x < x1 && y0 < b.y + b.height && b.y < y1;
}

// Scales by the finger, so half a finger's fraction gives 0.5 x 7 = "3.5"; this works for the
// view's width, its height and the frame alike.
std::string millimetres(double fraction, double fingerFraction) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", fraction / fingerFraction * FingerSize::kMillimetres);
    return text;
}

}  // namespace

// A free rectangle can be slid towards smaller x and y until it meets the area's edge or a
// blocker's far edge, so trying those corners is enough. With an area from 0 to 1 and a blocker
// over x 0 to 0.8, the corners are x = 0 and 0.8, and a finger of 0.102 fits at 0.8.
bool GeometryCheck::hasFreeSquare(const Area& area, const std::vector<Area>& blockers, double fw, double fh) {
    std::vector<double> xs{area.x}, ys{area.y};
    for (const Area& b : blockers) {
        xs.push_back(b.x + b.width);
        ys.push_back(b.y + b.height);
    }
    for (double x : xs) {
        if (x < area.x || x + fw > area.x + area.width + kSlack) continue;
        for (double y : ys) {
            if (y < area.y || y + fh > area.y + area.height + kSlack) continue;
            const bool free = std::none_of(blockers.begin(), blockers.end(), [&](const Area& b) {
                return overlapsOpen(x, y, x + fw, y + fh, b);
            });
            if (free) return true;
        }
    }
    return false;
}

// Cuts the area along the blockers' edges; no edge crosses a cell, so the cell's centre answers
// for all of it. This finds areas hidden by several blockers together, such as one over each half.
// An area without size has no cells and would count as covered, so check() drops those first.
bool GeometryCheck::coveredBy(const Area& area, const std::vector<Area>& blockers) {
    std::vector<double> xs{area.x, area.x + area.width}, ys{area.y, area.y + area.height};
    for (const Area& b : blockers) {
        for (double x : {static_cast<double>(b.x), static_cast<double>(b.x) + b.width}) {
            if (x > area.x && x < area.x + area.width) xs.push_back(x);
        }
        for (double y : {static_cast<double>(b.y), static_cast<double>(b.y) + b.height}) {
            if (y > area.y && y < area.y + area.height) ys.push_back(y);
        }
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            // Blockers that share an edge put it in the list twice, and the empty cell between the
            // two has no inside to test.
            if (xs[i + 1] - xs[i] < 1e-6 || ys[j + 1] - ys[j] < 1e-6) continue;
            const float cx = static_cast<float>((xs[i] + xs[i + 1]) / 2),
                        cy = static_cast<float>((ys[j] + ys[j + 1]) / 2);
            if (std::none_of(blockers.begin(), blockers.end(),
                             [&](const Area& b) { return b.contains(cx, cy); })) {
                return false;
            }
        }
    }
    return true;
}

void GeometryCheck::run() {
    for (const auto& [id, back] : model_.backs()) {
        std::vector<Spot> spots;
        // An area lets a tap through only if it is marked so and can be refused; without a refusal
        // the tap ends there.
        for (const roomkit::TouchRecord& t : back.touches)
            spots.push_back({t.where, t.area, t.touchThrough && t.canBeRefused()});
        check(spots, FingerSize::viewWidth(), FingerSize::viewHeight(), "the view", 1000, 1100);
    }
    for (const auto& [id, item] : model_.items()) {
        std::vector<Spot> spots;
        for (const roomkit::PopupTouch& t : item.touches) {
            // A change that needs neither items nor angles is taken as one that cannot fail, so
            // its area blocks the ones after it even when marked touchThrough.
            const bool canFail = !t.change || t.change->needItemIDs || t.change->needAngles;
            spots.push_back({t.where, t.area, t.touchThrough && canFail});
        }
        // The frame is measured by one fraction both ways, 12.8 % for a finger.
        check(spots, FingerSize::frame(), FingerSize::frame(), "the close-up frame", 400, 400);
    }
    for (const auto& [id, panel] : model_.panels()) {
        if (panel.x < -kSlack || panel.y < -kSlack || panel.x + panel.width > 1 + kSlack ||
            panel.width <= 0) {
            out_.warning(panel.where, "the panel advertisement does not lie inside the view");
        }
    }
}

void GeometryCheck::check(const std::vector<Spot>& spots, double fw, double fh, const char* view,
                          double pixelsWide, double pixelsHigh) {
    for (size_t i = 0; i < spots.size(); ++i) {
        const Spot& s = spots[i];
        const Area& a = s.area;
        // Skips the other tests, so an empty area gets one finding instead of several.
        if (a.width <= 0 || a.height <= 0) {
            out_.error(s.where, "the area has no width or height: it can never be tapped");
            continue;
        }
        if (a.x < -kSlack || a.y < -kSlack || a.x + a.width > 1 + kSlack || a.y + a.height > 1 + kSlack) {
            out_.error(s.where, std::string("the area does not lie inside ") + view + " (0 to 1)");
        }
        if (a.width + kSlack < fw || a.height + kSlack < fh) {
            char text[200];
            std::snprintf(text, sizeof text,
                          "the area is %.0f x %.0f pixels of a view drawn %.0f x %.0f (%s x %s mm on a "
                          "5.5-inch phone): "
                          "smaller than a %.0f mm finger",
                          a.width * pixelsWide, a.height * pixelsHigh, pixelsWide, pixelsHigh,
                          millimetres(a.width, fw).c_str(), millimetres(a.height, fh).c_str(),
                          FingerSize::kMillimetres);
            out_.warning(s.where, text);
        }
        std::vector<Area> blockers;
        std::vector<size_t> blocking;
        // Later areas are left out, since an earlier one gets the tap first.
        for (size_t j = 0; j < i; ++j) {
            const Area& b = spots[j].area;
            if (spots[j].letsThrough || !overlapsOpen(a.x, a.y, a.x + a.width, a.y + a.height, b)) continue;
            blockers.push_back(b);
            blocking.push_back(j);
        }
        if (blockers.empty()) continue;
        std::string list;
        for (size_t j : blocking) list += (list.empty() ? "" : ", ") + spots[j].where.path;
        // Full cover is an error and partial cover at most a warning. The finger is cut down to
        // the area's own size below, so an area that is merely small is not called hidden as well.
        if (coveredBy(a, blockers)) {
            out_.error(s.where,
                       "hidden under " + list +
                           ", listed before it, which take or end every tap there: it can never be tapped");
        } else if (!hasFreeSquare(a, blockers, std::min<double>(fw, a.width),
                                  std::min<double>(fh, a.height))) {
            out_.warning(s.where, "mostly hidden under " + list +
                                      ", listed before it: no finger-sized part of it is left");
        }
    }
}

}  // namespace roomlint
