// Which pixels a shape touches and in what colour, before the mix mode is applied: each
// shape is first laid into a coverage, so a pixel is mixed once however many strokes cross
// it (an XOR shape drawn twice leaves no trace).
#pragma once

#include <functional>
#include <vector>

#include "platform/win32/display_list.h"

namespace qxwin {

// The pixels of one shape inside a box (wide enough for the shape and its pen).
class Coverage {
public:
    explicit Coverage(const RECT& box);
    void Set(LONG x, LONG y, COLORREF colour);
    void ForEach(const std::function<void(LONG, LONG, COLORREF)>& visit) const;

private:
    static constexpr int64_t kNone = -1;
    RECT box_;
    std::vector<int64_t> pixels_;
};

RECT PointsBox(const std::vector<POINT>& points, int margin);

// The colour a brush gives a pixel (in target pixels); false where it leaves the pixel alone.
bool BrushColour(const DrawState& state, const Brush& brush, LONG x, LONG y, COLORREF& colour);

// Shapes in target pixels. Brushes are laid first, pens over them.
void AddPenLine(Coverage& out, const DrawState& state, POINT from, POINT to);
void AddPenPolyline(Coverage& out, const DrawState& state, const std::vector<POINT>& points, bool closed);
void AddPolygonFill(Coverage& out, const DrawState& state, const std::vector<POINT>& points);
void AddBrushRect(Coverage& out, const DrawState& state, const Brush& brush, const RECT& rect);

// An area shape: a test of whether a pixel is inside, given the shape's box shrunk by `inset`.
using ShapeTest = std::function<bool(LONG x, LONG y, int inset)>;
ShapeTest RectangleShape(const RECT& box);
ShapeTest EllipseShape(const RECT& box);
ShapeTest RoundRectShape(const RECT& box, SIZE corner);
// Fills the inside (inset by the pen's width) with the brush and the ring with the pen.
void AddOutlinedShape(Coverage& out, const DrawState& state, const RECT& box, const ShapeTest& inside, bool fill);

// An arc of the ellipse in `box` counter-clockwise from the start radial to the end radial;
// a pie also fills its sector and strokes both radii.
void AddArc(Coverage& out, const DrawState& state, const RECT& box, POINT start, POINT end, bool pie);

}  // namespace qxwin
