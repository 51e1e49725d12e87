/*
 * Turns lines, polygons, rectangles, ellipses and arcs into a Coverage: a box of pixels, each
 * either untouched or holding the colour to be drawn there. The drawing functions write through
 * Set, which drops points outside the box and lets a later write replace an earlier one. ForEach
 * then hands the touched pixels to the caller. Brushes get their colour from BrushColour, lines
 * are built from Stamp, and outlined shapes ask a ShapeTest twice, at the edge and inset by the
 * pen's width, to tell outline from interior.
 */
#include "platform/win32/raster_coverage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/win32/device_context.h"

namespace qxwin {

Coverage::Coverage(const RECT& box)
    : box_(box), pixels_(RectIsEmpty(box) ? 0 : static_cast<size_t>(box.right - box.left) * (box.bottom - box.top), kNone) {}

void Coverage::Set(LONG x, LONG y, COLORREF colour) {
    if (x < box_.left || x >= box_.right || y < box_.top || y >= box_.bottom) return;
    // Rows are stored one after another from the box's top left. In a box 20 wide starting at (10,
    // 5), the point (12, 7) has index 2 * 20 + 2 = 42, which ForEach turns back with % and /.
    pixels_[static_cast<size_t>(y - box_.top) * (box_.right - box_.left) + (x - box_.left)] = colour & 0xFFFFFF;
}

void Coverage::ForEach(const std::function<void(LONG, LONG, COLORREF)>& visit) const {
    LONG width = box_.right - box_.left;
    // An empty box has no pixels, so the divisions by width are not reached with a zero width.
    for (size_t i = 0; i < pixels_.size(); ++i)
        if (pixels_[i] != kNone)
            visit(box_.left + static_cast<LONG>(i % width), box_.top + static_cast<LONG>(i / width),
                  static_cast<COLORREF>(pixels_[i]));
}

RECT PointsBox(const std::vector<POINT>& points, int margin) {
    if (points.empty()) return RECT{0, 0, 0, 0};
    RECT box{points[0].x, points[0].y, points[0].x, points[0].y};
    for (const POINT& p : points)
        box.left = std::min(box.left, p.x), box.top = std::min(box.top, p.y), box.right = std::max(box.right, p.x),
        box.bottom = std::max(box.bottom, p.y);
    // The right and bottom of a RECT are exclusive, hence the extra 1: the single point (3, 4)
    // with margin 2 gives {1, 2, 6, 7}.
    return RECT{box.left - margin, box.top - margin, box.right + margin + 1, box.bottom + margin + 1};
}

namespace {

// The C++ remainder keeps the sign of the value; this brings -3 to 5, so patterns run on unbroken
// across zero.
LONG Mod8(LONG value) { return ((value % 8) + 8) % 8; }

// Hatch lines repeat every 8 pixels and are anchored to the coordinate origin, not to the shape,
// so neighbouring shapes hatch without a seam.
bool HatchInk(ULONG_PTR hatch, LONG x, LONG y) {
    bool horizontal = Mod8(y) == 0, vertical = Mod8(x) == 0;
    bool forward = Mod8(x - y) == 0, backward = Mod8(x + y) == 0;
    switch (hatch) {
    case HS_HORIZONTAL: return horizontal;
    case HS_VERTICAL: return vertical;
    case HS_FDIAGONAL: return forward;
    case HS_BDIAGONAL: return backward;
    case HS_CROSS: return horizontal || vertical;
    default: return forward || backward;
    }
}

// Dash patterns of the styled pens, in pixels: on, off, on, off...
const std::vector<int>& DashPattern(UINT style) {
    static const std::map<UINT, std::vector<int>> kPatterns = {
        {PS_DASH, {18, 6}}, {PS_DOT, {3, 3}}, {PS_DASHDOT, {9, 6, 3, 6}}, {PS_DASHDOTDOT, {9, 3, 3, 3, 3, 3}},
    };
    static const std::vector<int> kSolid;
    auto it = kPatterns.find(style);
    return it == kPatterns.end() ? kSolid : it->second;
}

// Walks the pattern until the step falls into one of its lengths; even entries are ink, odd ones
// gaps. With {18, 6}, step 20 leaves 2 after the first entry and falls into the gap. The pattern
// must not be empty, which Stamp checks first.
bool DashOn(const std::vector<int>& pattern, int step) {
    int period = 0;
    for (int length : pattern) period += length;
    int at = step % period;
    for (size_t i = 0; i < pattern.size(); at -= pattern[i], ++i)
        if (at < pattern[i]) return i % 2 == 0;
    return true;
}

// 0 stands for no pen at all, while a pen of width 0 draws one pixel wide.
int PenWidth(const DrawState& state) {
    if ((state.pen.lopnStyle & PS_STYLE_MASK) == PS_NULL) return 0;
    return std::max<LONG>(1, state.pen.lopnWidth.x);
}

// One pen stamp: a square of the pen's width round the point, or a dash step.
void Stamp(Coverage& out, const DrawState& state, LONG x, LONG y, int step) {
    int width = PenWidth(state);
    const std::vector<int>& dashes = DashPattern(state.pen.lopnStyle & PS_STYLE_MASK);
    // Only pens one pixel wide are dashed; wider ones draw solid. A gap takes the background
    // colour in opaque mode and is left untouched otherwise.
    if (width == 1 && !dashes.empty() && !DashOn(dashes, step)) {
        if (state.bkMode == OPAQUE) out.Set(x, y, state.bkColor);
        return;
    }
    // Width 3 covers -1 to 1 round the point; width 4 covers -1 to 2, the extra pixel going right
    // and down.
    LONG from = -(width - 1) / 2;
    for (LONG dy = from; dy < from + width; ++dy)
        for (LONG dx = from; dx < from + width; ++dx) out.Set(x + dx, y + dy, state.pen.lopnColor);
}

// The y difference is reversed because y grows downwards, so angles increase counter-clockwise on
// the screen.
double Angle(double x, double y, double cx, double cy) { return std::atan2(cy - y, x - cx); }

bool WithinSweep(double angle, double start, double sweep) {
    // Both angles come from atan2, so adding 4 pi keeps the value positive and fmod yields an
    // offset from 0 up to 2 pi. A sweep of 0, with start and end in one direction, counts as the
    // whole ellipse.
    double offset = std::fmod(angle - start + 4 * M_PI, 2 * M_PI);
    return sweep <= 0 || offset <= sweep;
}

}  // namespace

// False means that the brush leaves the pixel untouched, and the caller then must not use the
// colour.
bool BrushColour(const DrawState& state, const Brush& brush, LONG x, LONG y, COLORREF& colour) {
    switch (brush.log.lbStyle) {
    case BS_SOLID: colour = brush.log.lbColor; return true;
    case BS_HATCHED:
        if (HatchInk(brush.log.lbHatch, x, y)) {
            colour = brush.log.lbColor;
            return true;
        }
        colour = state.bkColor;
        return state.bkMode == OPAQUE;
    case BS_PATTERN: {
        if (!brush.pattern || brush.pattern->Width() == 0) return false;
        const Image& p = *brush.pattern;
        // Tiles the pattern from the origin, negative coordinates included: with a width of 8, x =
        // -3 reads column 5.
        COLORREF c = p.At(((x % p.Width()) + p.Width()) % p.Width(), ((y % p.Height()) + p.Height()) % p.Height());
        // A monochrome pattern carries no colours of its own: black becomes the text colour, the
        // rest the background colour.
        colour = !p.Monochrome() ? c : c == RGB(0, 0, 0) ? state.textColor : state.bkColor;
        return true;
    }
    default: return false;
    }
}

// Bresenham's line, without its end point.
void AddPenLine(Coverage& out, const DrawState& state, POINT from, POINT to) {
    if (PenWidth(state) == 0) return;
    // dy is kept negative so that one error term serves both axes. From (0, 0) to (3, 1) the error
    // starts at 3 - 1 = 2, and the pixels stamped are (0, 0), (1, 0) and (2, 1).
    LONG dx = std::abs(to.x - from.x), dy = -std::abs(to.y - from.y);
    LONG sx = from.x < to.x ? 1 : -1, sy = from.y < to.y ? 1 : -1;
    LONG error = dx + dy, x = from.x, y = from.y;
    for (int step = 0; x != to.x || y != to.y; ++step) {
        Stamp(out, state, x, y, step);
        LONG twice = 2 * error;
        if (twice >= dy) error += dy, x += sx;
        if (twice <= dx) error += dx, y += sy;
    }
}

void AddPenPolyline(Coverage& out, const DrawState& state, const std::vector<POINT>& points, bool closed) {
    // Each segment leaves out its end point, which the next one draws as its start; the last point
    // of an open polyline stays undrawn. Dashes start afresh with every segment.
    for (size_t i = 0; i + 1 < points.size(); ++i) AddPenLine(out, state, points[i], points[i + 1]);
    if (closed && points.size() > 2) AddPenLine(out, state, points.back(), points.front());
}

// Even-odd fill of the pixels whose centres are inside.
void AddPolygonFill(Coverage& out, const DrawState& state, const std::vector<POINT>& points) {
    if (points.size() < 3) return;
    LONG top = points[0].y, bottom = points[0].y;
    for (const POINT& p : points) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    for (LONG y = top; y < bottom; ++y) {
        double cy = y + 0.5;
        std::vector<double> crossings;
        for (size_t i = 0; i < points.size(); ++i) {
            POINT a = points[i], b = points[(i + 1) % points.size()];
            // Skips edges that do not cross this row's centre line. Horizontal edges are among
            // them, so the division below has no zero divisor.
            if ((a.y <= cy) == (b.y <= cy)) continue;
            crossings.push_back(a.x + (cy - a.y) * (b.x - a.x) / static_cast<double>(b.y - a.y));
        }
        std::sort(crossings.begin(), crossings.end());
        // Sorted crossings pair up into inside spans, and rounding picks the pixels whose centres
        // lie in them: crossings at 2.0 and 5.0 fill x = 2, 3 and 4.
        for (size_t i = 0; i + 1 < crossings.size(); i += 2)
            for (auto x = static_cast<LONG>(std::ceil(crossings[i] - 0.5)); x + 0.5 < crossings[i + 1]; ++x) {
                COLORREF colour;
                if (BrushColour(state, state.brush, x, y, colour)) out.Set(x, y, colour);
            }
    }
}

// Takes the brush as an argument and does not look at the one selected in the state.
void AddBrushRect(Coverage& out, const DrawState& state, const Brush& brush, const RECT& rect) {
    for (LONG y = rect.top; y < rect.bottom; ++y)
        for (LONG x = rect.left; x < rect.right; ++x) {
            COLORREF colour;
            if (BrushColour(state, brush, x, y, colour)) out.Set(x, y, colour);
        }
}

ShapeTest RectangleShape(const RECT& box) {
    // The box is captured by value, so the test may outlive the caller's rectangle.
    return [box](LONG x, LONG y, int inset) {
        return x >= box.left + inset && x < box.right - inset && y >= box.top + inset && y < box.bottom - inset;
    };
}

ShapeTest EllipseShape(const RECT& box) {
    return [box](LONG x, LONG y, int inset) {
        double a = (box.right - box.left) / 2.0 - inset, b = (box.bottom - box.top) / 2.0 - inset;
        // An inset that uses up the ellipse leaves no interior, so a small shape under a thick pen
        // is drawn as outline throughout.
        if (a <= 0 || b <= 0) return false;
        double dx = (x + 0.5 - (box.left + box.right) / 2.0) / a, dy = (y + 0.5 - (box.top + box.bottom) / 2.0) / b;
        return dx * dx + dy * dy <= 1.0;
    };
}

ShapeTest RoundRectShape(const RECT& box, SIZE corner) {
    return [box, corner](LONG x, LONG y, int inset) {
        RECT r{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
        if (x < r.left || x >= r.right || y < r.top || y >= r.bottom) return false;
        double a = std::max(0.0, corner.cx / 2.0 - inset), b = std::max(0.0, corner.cy / 2.0 - inset);
        if (a <= 0 || b <= 0) return true;
        // Clamping finds the nearest centre of a corner ellipse; beside a straight edge the
        // distance along that edge is 0. In a box of 20 by 20 with corner 8 by 8, pixel (0, 0)
        // measures about 1.53 and is outside, (1, 1) about 0.78 and inside.
        double cx = std::clamp(x + 0.5, r.left + a, r.right - a), cy = std::clamp(y + 0.5, r.top + b, r.bottom - b);
        double dx = (x + 0.5 - cx) / a, dy = (y + 0.5 - cy) / b;
        return dx * dx + dy * dy <= 1.0;
    };
}

// Without a pen the brush covers the box less its right column and bottom row, as on Windows.
void AddOutlinedShape(Coverage& out, const DrawState& state, const RECT& box, const ShapeTest& inside, bool fill) {
    int width = PenWidth(state);
    bool styled = width == 1 && !DashPattern(state.pen.lopnStyle & PS_STYLE_MASK).empty();
    for (LONG y = box.top; y < box.bottom; ++y)
        for (LONG x = box.left; x < box.right; ++x) {
            if (!inside(x, y, 0)) continue;
            // The outline grows inwards from the shape's edge: pixels inside the shape but no
            // longer inside it when inset by the pen's width.
            bool ring = width > 0 && !inside(x, y, width);
            COLORREF colour;
            if (ring && !styled)
                out.Set(x, y, state.pen.lopnColor);
            else if (ring)
                Stamp(out, state, x, y, static_cast<int>(x - box.left + y - box.top));
            else if (fill && (width > 0 || (x < box.right - 1 && y < box.bottom - 1)) &&
                     BrushColour(state, state.brush, x, y, colour))
                out.Set(x, y, colour);
        }
}

void AddArc(Coverage& out, const DrawState& state, const RECT& box, POINT start, POINT end, bool pie) {
    double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
    double from = Angle(start.x, start.y, cx, cy);
    // The arc runs counter-clockwise from start to end: from the right of the centre to straight
    // above it is a quarter turn.
    double sweep = std::fmod(Angle(end.x, end.y, cx, cy) - from + 4 * M_PI, 2 * M_PI);
    ShapeTest ellipse = EllipseShape(box);
    // At least 1 even without a pen, so the rim pixels of a pie are then left untouched instead of
    // being filled by the brush.
    int width = std::max(1, PenWidth(state));
    for (LONG y = box.top; y < box.bottom; ++y)
        for (LONG x = box.left; x < box.right; ++x) {
            if (!ellipse(x, y, 0) || !WithinSweep(Angle(x + 0.5, y + 0.5, cx, cy), from, sweep)) continue;
            COLORREF colour;
            if (!ellipse(x, y, width)) {
                if (PenWidth(state) > 0) out.Set(x, y, state.pen.lopnColor);
            } else if (pie && BrushColour(state, state.brush, x, y, colour)) {
                out.Set(x, y, colour);
            }
        }
    if (!pie) return;
    auto radial = [&](double angle) {
        double a = (box.right - box.left) / 2.0, b = (box.bottom - box.top) / 2.0;
        return POINT{static_cast<LONG>(std::lround(cx + a * std::cos(angle))),
                     static_cast<LONG>(std::lround(cy - b * std::sin(angle)))};
    };
    POINT centre{static_cast<LONG>(cx), static_cast<LONG>(cy)};
    // The two straight sides come after the fill, so that the pen lies over the brush.
    AddPenLine(out, state, centre, radial(from));
    AddPenLine(out, state, centre, radial(from + sweep));
}

}  // namespace qxwin
