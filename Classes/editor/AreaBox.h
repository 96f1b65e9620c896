#pragma once

// A touch area as "touch.plist" keeps it: left, bottom, width and height as fractions of the room
// view (origin at the bottom-left corner), and the editor's handles on it.
struct AreaBox {
    double x = 0, y = 0, width = 0, height = 0;

    bool contains(double px, double py) const {
        return px >= x && px <= x + width && py >= y && py <= y + height;
    }
    bool operator==(const AreaBox&) const = default;
};

// What a press on an area grabs: a corner resizes, the body moves.
enum class AreaHandle { None, Body, BottomLeft, BottomRight, TopLeft, TopRight };

namespace area_edit {

// The smallest side an edit leaves, as a fraction of the view.
constexpr double kMinSide = 0.01;
// Fractions are kept to four decimals, as the room's files write them.
double rounded(double fraction);

// The handle under (px, py): a corner within (grabX, grabY) of it, else the body, else None.
AreaHandle handleAt(const AreaBox& box, double px, double py, double grabX, double grabY);
// The box after its handle moved by (dx, dy): moved or resized, kept inside the view, never smaller
// than kMinSide, with rounded fractions.
AreaBox dragged(const AreaBox& start, AreaHandle handle, double dx, double dy);
// The box between two corners, kept inside the view.
AreaBox spanning(double x1, double y1, double x2, double y2);

}  // namespace area_edit
