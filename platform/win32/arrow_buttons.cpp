/*
 * Draws a button face with a filled triangle on it, sized from the box and moved one pixel right
 * and down while pressed.
 */
#include "platform/win32/arrow_buttons.h"

#include <algorithm>

namespace qxwin {
namespace {

// The triangle's three corners in a box centred on (x, y), `size` pixels from tip to base.
void Triangle(ArrowDirection direction, int x, int y, int size, POINT* corners) {
    switch (direction) {
    case ArrowDirection::Left:
        // With size 4 around (10, 10) the tip is (8, 10) and the base runs from (12, 6) to (12,
        // 14).
        corners[0] = {x - size / 2, y}, corners[1] = {x + size / 2, y - size}, corners[2] = {x + size / 2, y + size};
        break;
    case ArrowDirection::Right:
        corners[0] = {x + size / 2, y}, corners[1] = {x - size / 2, y - size}, corners[2] = {x - size / 2, y + size};
        break;
    case ArrowDirection::Up:
        corners[0] = {x, y - size / 2}, corners[1] = {x - size, y + size / 2}, corners[2] = {x + size, y + size / 2};
        break;
    case ArrowDirection::Down:
        corners[0] = {x, y + size / 2}, corners[1] = {x - size, y - size / 2}, corners[2] = {x + size, y - size / 2};
        break;
    }
}

}  // namespace

void DrawArrowButton(HDC dc, const RECT& box, ArrowDirection direction, bool pressed, bool enabled) {
    RECT face = box;
    FillRect(dc, &face, GetSysColorBrush(COLOR_3DFACE));
    DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    // A 16 by 20 box gives 4; a 3-pixel side would give 0 and collapse the triangle to a point,
    // hence the minimum of 1.
    int size = std::max(1, static_cast<int>(std::min(box.right - box.left, box.bottom - box.top)) / 4);
    int shift = pressed ? 1 : 0;
    POINT corners[3];
    Triangle(direction, (box.left + box.right) / 2 + shift, (box.top + box.bottom) / 2 + shift, size, corners);
    int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    HGDIOBJ brush = SelectObject(dc, GetSysColorBrush(colour));
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(colour));
    HGDIOBJ previousPen = SelectObject(dc, pen);
    Polygon(dc, corners, 3);
    // The pen must be out of the DC before it is deleted; the system colour brush is not ours to
    // delete.
    SelectObject(dc, previousPen);
    SelectObject(dc, brush);
    DeleteObject(pen);
}

}  // namespace qxwin
