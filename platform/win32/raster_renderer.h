// The software renderer: replays recorded operations into a 32-bit picture, honouring the
// mix modes (ROP2) and raster operations (ROP3), pens, brushes, hatches and the built-in
// bitmap font.
#pragma once

#include <algorithm>

#include "platform/win32/display_list.h"
#include "platform/win32/raster_image.h"
#include "platform/win32/text_layout.h"

namespace qxwin {

void Replay(const DrawOp& op, Image& image);

// An operation's rectangle in target pixels, its corners in order.
inline RECT PixelRectOf(const DrawOp& op) {
    const RECT r = RectOffset(op.rect, op.State().origin.x, op.State().origin.y);
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right), std::max(r.top, r.bottom)};
}

// The box of target pixels an operation drawn by its points or its text can change.
RECT FigureReachOf(const DrawOp& op);

// The box of target pixels an operation can change (its clip cuts it further). Most kinds
// reach their rectangle alone, worked out in line: a display list asks this of every
// operation a fill meets.
inline RECT ReachOf(const DrawOp& op) {
    constexpr auto bit = [](DrawKind kind) { return 1u << unsigned(kind); };
    constexpr unsigned kByFigures = bit(DrawKind::Line) | bit(DrawKind::Polyline) | bit(DrawKind::Polygon) |
                                    bit(DrawKind::SetPixel) | bit(DrawKind::Text);
    const bool byFigures = ((kByFigures >> unsigned(op.kind)) & 1u) != 0 ||
                           (op.kind == DrawKind::FormattedText && (op.flags & DT_NOCLIP) != 0);
    return byFigures ? FigureReachOf(op) : PixelRectOf(op);
}
// How the pixels an operation changes depend on what the picture held there: not at all (no mix
// mode or raster operation of it reads the target), by a toggle (each pixel becomes itself XOR a
// value of the operation's own: drawn twice it leaves the picture as it was, and it gives the
// same picture drawn before or after any other toggle), or otherwise.
enum class TargetUse : unsigned char { Ignored, Toggled, Mixed };
// Of the kinds with a mix mode or a raster operation (and the focus rectangle).
TargetUse TargetUseOfMixingKind(const DrawOp& op);
// Fills, frames, pixels, texts and edges set what they reach outright, told in line: a display
// list asks this of every operation appended. (Only kinds without a mix table may be listed.)
inline TargetUse TargetUseOf(const DrawOp& op) {
    constexpr auto bit = [](DrawKind kind) { return 1u << unsigned(kind); };
    constexpr unsigned kSettingOutright = bit(DrawKind::FillRect) | bit(DrawKind::FrameRect) | bit(DrawKind::SetPixel) |
                                          bit(DrawKind::Text) | bit(DrawKind::FormattedText) | bit(DrawKind::Edge);
    return ((kSettingOutright >> unsigned(op.kind)) & 1u) != 0 ? TargetUse::Ignored : TargetUseOfMixingKind(op);
}

// What the binary mix modes give for a pen (or brush) colour over a target colour.
COLORREF MixPen(int rop2, COLORREF pen, COLORREF target);
// What a ternary raster operation gives for pattern, source and target colours.
COLORREF MixRaster(DWORD rop, COLORREF pattern, COLORREF source, COLORREF target);

}  // namespace qxwin
