// What device contexts record: every drawing call appends one operation, with the state of
// the device context it used, to the display list of the DC's target (a bitmap, or a window).
// Tests mark a point in a list and ask what was drawn after it; the raster renderer replays
// the operations into pixels.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win32/gdi_objects.h"
#include "platform/win32/raster_image.h"
#include "platform/win32/region.h"

namespace qxwin {

// A brush as drawing sees it: its LOGBRUSH and, for a pattern brush, a copy of the pattern.
struct Brush {
    LOGBRUSH log{BS_NULL, 0, 0};
    std::shared_ptr<const Image> pattern;
};

// The device-context state an operation used. Coordinates of the operation are logical; a
// logical point plus `origin` is a pixel of the target. `clip` is in pixels of the target.
// `brush` is the brush the operation painted with: the selected one, or the one given to
// FillRect and FrameRect.
inline constexpr LOGFONTA kNoFont{};

// The one kept copy of each font a drawing used: operations point to it rather than carry the
// font (a window's recorded drawing is mostly operations).
const LOGFONTA* KeptFont(const LOGFONTA& font);

struct DrawState {
    LOGPEN pen{};
    Brush brush;
    const LOGFONTA* font = &kNoFont;  // a kept font (or no font at all)
    int rop2 = 0;
    int bkMode = 0;
    COLORREF bkColor = 0;
    COLORREF textColor = 0;
    UINT textAlign = 0;
    POINT origin{};
    Region clip;
};

enum class DrawKind {
    Line,         // points: from, to (the end point is not drawn)
    Polyline,     // points
    Polygon,      // points
    Rectangle,    // rect
    RoundRect,    // rect, corner
    Ellipse,      // rect
    Arc,          // rect, points: start and end radials
    Pie,          // rect, points: start and end radials
    FillRect,     // rect, with state.brush
    FrameRect,    // rect, with state.brush
    InvertRect,   // rect
    PatBlt,       // rect, rop
    Blt,          // rect (destination), source (a copy of the source area), rop; BitBlt and StretchBlt
    SetPixel,     // points: the pixel; colour
    Text,         // points: the reference point; text, flags (ETO_), rect (ETO_ rectangle), dx
    FormattedText,  // DrawText: rect, text, flags (DT_)
    FocusRect,    // rect
    Edge,         // rect, edge (BDR_), flags (BF_)
};

struct DrawOp {
    DrawKind kind = DrawKind::Line;
    DrawState state;
    std::vector<POINT> points;
    RECT rect{};
    SIZE corner{};
    DWORD rop = 0;
    UINT flags = 0;
    UINT edge = 0;
    COLORREF colour = 0;
    std::string text;
    std::vector<INT> dx;
    std::shared_ptr<const Image> source;
    unsigned long long sequence = 0;  // when it was drawn, counted across every list
};

// The operations recorded for one target, in order. A mark counts the operations appended
// before it. An operation hides an earlier one when it paints over every pixel the earlier one
// could reach, whatever was there: a fill with a solid brush hides what lay inside its area, and
// an operation that ignores what is under it hides an earlier copy of itself (a frame drawn on
// every repaint). Hidden operations are dropped, so what a target keeps is bounded by what
// shows, not by how often it was redrawn. An operation shares its clip with the one before it
// when both have the same.
class DisplayList {
public:
    size_t Mark() const { return appended_; }
    void Append(DrawOp op);
    const std::vector<DrawOp>& Ops() const { return ops_; }
    // The operations kept of those appended at or after the mark.
    std::vector<const DrawOp*> Since(size_t mark, const std::function<bool(const DrawOp&)>& wanted = {}) const;

private:
    void DropHiddenBy(const DrawOp& cover);

    std::vector<DrawOp> ops_;
    std::vector<size_t> positions_;  // of each kept operation, counted in appends
    size_t appended_ = 0;
};

}  // namespace qxwin
