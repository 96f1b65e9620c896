/*
 * Builds an SVG picture of the room as one string. It first gathers arrows and warps as links,
 * then gives each back a column by its distance from the start and a row within that column, and
 * last writes lines, labels and boxes. Links whose target is no back get a box too, so each link
 * has two ends to be drawn between. The layout must be complete before drawing starts, because the
 * picture's size and the line ends come from it.
 */
#include "MapWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <map>
#include <set>
#include <vector>

namespace roomlint {

namespace {

// A move from one back ID to another; "to" may name a back that does not exist. The flag "arrow"
// picks a solid line over a dashed one.
struct Link {
    int from, to;
    std::string label;
    bool arrow;
};

// Replaces character by character, so an "&" it has just written is not escaped again: "a<b"
// becomes "a&lt;b".
std::string escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&') {
            out += "&amp;";
        } else if (c == '<') {
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += c;
        }
    }
    return out;
}

std::string number(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", v);
    return text;
}

}  // namespace

// Works in passes over the same link list: collect, place, draw. An empty model still gives a
// valid picture with only the legend.
std::string MapWriter::svg(const roomkit::RoomModel& model) {
    std::vector<Link> links;
    std::set<int> missing;
    for (const auto& [id, back] : model.backs()) {
        for (int a = 0; a < 3; ++a) {
            if (back.arrows[a]) links.push_back({id, back.arrows[a]->warpID, roomkit::arrowWord(a), true});
        }
        for (const roomkit::TouchRecord& t : back.touches) {
            const std::string area = "#" + std::to_string(t.index);
            // A plain warp ID of 0 means no warp, while the other two kinds are optional records.
            // One area can therefore add up to three links, told apart by their labels.
            if (t.warpID > 0) links.push_back({id, t.warpID, area, false});
            if (t.priorityWarp) links.push_back({id, t.priorityWarp->warp, area + " priority", false});
            if (t.warpWithFlags) links.push_back({id, t.warpWithFlags->warp, area + " with flags", false});
        }
    }
    for (const Link& l : links) {
        if (!model.back(l.to)) missing.insert(l.to);
    }
    // Columns by distance from the start.
    std::map<int, int> column;
    std::deque<int> queue;
    // A breadth-first search from the start back. Without that back the queue stays empty and
    // every box lands in column 1.
    if (model.back(roomkit::RoomModel::kStartBack)) {
        column[roomkit::RoomModel::kStartBack] = 0;
        queue.push_back(roomkit::RoomModel::kStartBack);
    }
    while (!queue.empty()) {
        const int b = queue.front();
        queue.pop_front();
        for (const Link& l : links) {
            // The first visit is along a shortest way, so a column once given is kept; this also
            // ends the search when links form a circle. With links 4 to 5 and 5 to 6 the columns
            // are 0, 1 and 2.
            if (l.from == b && model.back(l.to) && !column.count(l.to)) {
                column[l.to] = column[b] + 1;
                queue.push_back(l.to);
            }
        }
    }
    int last = 0;
    for (const auto& [b, c] : column) last = std::max(last, c);
    // Backs not reached and missing backs share one extra column to the right of the last one
    // reached.
    for (const auto& [id, back] : model.backs()) {
        if (!column.count(id)) column[id] = last + 1;
    }
    for (int b : missing) column[b] = last + 1;
    std::map<int, int> rows;
    std::map<int, std::pair<double, double>> at;
    const double boxW = 120, boxH = 56, gapX = 110, gapY = 44, margin = 40;
    int maxRows = 0;
    for (const auto& [b, c] : column) {
        // The map is sorted by ID, so each column fills from the top by rising ID. Column 1, row 2
        // lands at x = 40 + 230 = 270 and y = 40 + 200 = 240.
        const int row = rows[c]++;
        maxRows = std::max(maxRows, row + 1);
        at[b] = {margin + c * (boxW + gapX), margin + row * (boxH + gapY)};
    }
    int columns = 0;
    for (const auto& [c, n] : rows) columns = std::max(columns, c + 1);
    const double width = 2 * margin + columns * (boxW + gapX);
    // The extra 30 makes room for the legend under the boxes.
    const double height = 2 * margin + maxRows * (boxH + gapY) + 30;

    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + number(width) + "\" height=\"" +
           number(height) + "\" viewBox=\"0 0 " + number(width) + " " + number(height) +
           "\" font-family=\"sans-serif\" font-size=\"12\">\n";
    out +=
        "<defs><marker id=\"head\" viewBox=\"0 0 10 10\" refX=\"10\" refY=\"5\" markerWidth=\"8\" "
        "markerHeight=\"8\" "
        "orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" fill=\"#555\"/></marker></defs>\n";
    out += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    out += "<text x=\"" + number(margin) + "\" y=\"" + number(height - 14) +
           "\" fill=\"#555\">solid: arrows; dashed: warps of touch areas (#index); green: back 4, where the "
           "game starts; "
           "gold: a back that ends the game</text>\n";
    // Counts links per pair of backs with the smaller ID first, so both directions share one count
    // and their lines do not coincide.
    std::map<std::pair<int, int>, int> drawn;
    for (const Link& l : links) {
        const auto [x0, y0] = at[l.from];
        const auto [x1, y1] = at[l.to];
        // Links between the same two backs fan out so their labels do not overlap.
        const int fan = drawn[{std::min(l.from, l.to), std::max(l.from, l.to)}]++;
        // Shifts alternate around the middle: the first link gets 0, then 6, -6, 12, -12.
        const double dy = (fan % 2 ? 1 : -1) * 6.0 * ((fan + 1) / 2);
        double ax = x0 + boxW / 2, ay = y0 + boxH / 2 + dy, bx = x1 + boxW / 2, by = y1 + boxH / 2 + dy;
        // A link to its own back has no direction for edge() to follow, so it becomes a small loop
        // at the box's right side, without a label.
        if (l.from == l.to) {
            out += "<path d=\"M" + number(ax + boxW / 2) + "," + number(ay) +
                   " c 30,-30 30,30 0,10\" fill=\"none\" stroke=\"#555\"/>\n";
            continue;
        }
        // From box edge to box edge.
        auto edge = [&](double cx, double cy, double tx, double ty) {
            const double ddx = tx - cx, ddy = ty - cy;
            // The factor that brings the line to the box's side or to its top or bottom; the
            // smaller one is met first. For a target 230 to the right at equal height it is 60 /
            // 230, which ends 60 from the centre. The huge value stands in where a division by
            // zero would occur.
            const double sx = ddx == 0 ? 1e9 : (boxW / 2) / std::abs(ddx),
                         sy = ddy == 0 ? 1e9 : (boxH / 2) / std::abs(ddy);
            const double s = std::min(sx, sy);
            return std::make_pair(cx + ddx * s, cy + ddy * s);
        };
        const auto [sx, sy] = edge(ax, ay, bx, by);
        const auto [ex, ey] = edge(bx, by, ax, ay);
        out += "<line x1=\"" + number(sx) + "\" y1=\"" + number(sy) + "\" x2=\"" + number(ex) + "\" y2=\"" +
               number(ey) + "\" stroke=\"" + (model.back(l.to) ? "#555" : "#c00") + "\"" +
               (l.arrow ? "" : " stroke-dasharray=\"5,4\"") + " marker-end=\"url(#head)\"/>\n";
        out += "<text x=\"" + number((sx + ex) / 2) + "\" y=\"" + number((sy + ey) / 2 - 3) +
               "\" text-anchor=\"middle\" fill=\"#333\" font-size=\"10\">" + escape(l.label) + "</text>\n";
    }
    // Boxes come after the lines, so they are painted over any line that crosses them.
    for (const auto& [b, pos] : at) {
        const roomkit::BackRecord* back = model.back(b);
        std::string fill = "#eef3ff", stroke = "#336";
        if (!back) {
            fill = "#fdd";
            stroke = "#c00";
        } else if (b == roomkit::RoomModel::kStartBack) {
            fill = "#e3f7e3";
        } else if (back->customActionKey == "clear") {
            fill = "#fff1c2";
        }
        out += "<rect x=\"" + number(pos.first) + "\" y=\"" + number(pos.second) + "\" width=\"" +
               number(boxW) + "\" height=\"" + number(boxH) + "\" rx=\"6\" fill=\"" + fill + "\" stroke=\"" +
               stroke + "\"/>\n";
        out += "<text x=\"" + number(pos.first + boxW / 2) + "\" y=\"" + number(pos.second + 22) +
               "\" text-anchor=\"middle\" font-weight=\"bold\">back " + std::to_string(b) + "</text>\n";
        const std::string detail =
            back ? std::to_string(back->touches.size()) + " touch areas" : "not in back.plist";
        out += "<text x=\"" + number(pos.first + boxW / 2) + "\" y=\"" + number(pos.second + 40) +
               "\" text-anchor=\"middle\" fill=\"#555\" font-size=\"10\">" + detail + "</text>\n";
    }
    out += "</svg>\n";
    return out;
}

}  // namespace roomlint
