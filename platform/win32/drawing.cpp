/*
 * Turns GDI drawing calls into DrawOps and passes them to Record; no pixel is painted here. Shapes
 * are built by RectOp, PointsOp and ArcOp, while BitBlt and StretchBlt share Blt, which also
 * copies the source pixels. The current position lives in the device context, where MoveToEx sets
 * it and LineTo both uses and moves it. GetPixel and the blits that need a source read a surface
 * through Pixels(), which first replays what was recorded on it.
 */
#include "platform/win32/drawing.h"

#include "platform/win32/dc_table.h"
#include "platform/win32/gdi_object_table.h"
#include "platform/win32/kernel.h"

using qxwin::DrawKind;
using qxwin::DrawOp;
using qxwin::gdi::DeviceContext;
using qxwin::gdi::FindDC;
using qxwin::gdi::Record;

namespace {

// The corners are stored as given, in logical coordinates and without sorting them.
DrawOp RectOp(DrawKind kind, int left, int top, int right, int bottom) {
    DrawOp op;
    op.kind = kind;
    op.rect = RECT{left, top, right, bottom};
    return op;
}

DrawOp PointsOp(DrawKind kind, const POINT* points, int count) {
    DrawOp op;
    op.kind = kind;
    // Copies the points, so the caller's array need not outlive the call; `count` must not be
    // negative.
    op.SetPoints(std::vector<POINT>(points, points + count));
    return op;
}

DrawOp ArcOp(DrawKind kind, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye) {
    DrawOp op = RectOp(kind, left, top, right, bottom);
    // The order matters: the start radial comes first, then the end radial.
    op.SetPoints({POINT{xs, ys}, POINT{xe, ye}});
    return op;
}

// A raster operation reads the source when its result differs between a set and a clear
// source bit.
bool UsesSource(DWORD rop) { return (((rop >> 2) ^ rop) & 0x330000) != 0; }

// The source pixels a blit reads, copied now so that later drawing on the source changes
// nothing already drawn. Colour pixels going to a monochrome target turn white where they
// have the source's background colour and black elsewhere, as on Windows.
std::shared_ptr<const qxwin::Image> SourcePixels(DeviceContext& source, const RECT& area, bool monochromeTarget) {
    POINT a = qxwin::gdi::ToDevice(source, POINT{area.left, area.top});
    // Two steps lead to a pixel of the surface: ToDevice maps the logical point, then
    // surfaceOrigin shifts it to where this context lies on the surface. Only the top left corner
    // is mapped; the width and height are taken over unchanged.
    RECT onSurface{a.x + source.surfaceOrigin.x, a.y + source.surfaceOrigin.y, 0, 0};
    onSurface.right = onSurface.left + (area.right - area.left);
    onSurface.bottom = onSurface.top + (area.bottom - area.top);
    // Pixels() brings the picture up to date before the crop, so the copy holds everything drawn
    // on the source so far, even when source and target share a surface.
    qxwin::Image pixels = source.now.surface->Pixels().Crop(onSurface);
    if (!monochromeTarget || pixels.Monochrome()) return std::make_shared<qxwin::Image>(std::move(pixels));
    // Starts all black, so the loop needs to set only the pixels that match the background colour.
    qxwin::Image mono(pixels.Width(), pixels.Height(), RGB(0, 0, 0), true);
    for (int y = 0; y < pixels.Height(); ++y)
        for (int x = 0; x < pixels.Width(); ++x)
            if (pixels.At(x, y) == (source.now.bkColor & 0xFFFFFF)) mono.Set(x, y, RGB(255, 255, 255));
    return std::make_shared<qxwin::Image>(std::move(mono));
}

BOOL Blt(HDC dc, const RECT& target, HDC source, const RECT& area, DWORD rop) {
    DeviceContext* to = FindDC(dc);
    if (to == nullptr || !to->now.surface) return FALSE;
    DrawOp op = RectOp(DrawKind::Blt, target.left, target.top, target.right, target.bottom);
    op.rop = rop;
    // The source handle is looked at only when the rop needs it, so it may be null otherwise. For
    // SRCCOPY the byte 0xCC shifted by two is 0x33, the two differ by 0xFF, and masking with 0x33
    // leaves 0x33: a source is needed. For PATCOPY 0xF0 and 0x3C differ by 0xCC, and the mask
    // leaves 0.
    if (UsesSource(rop)) {
        DeviceContext* from = FindDC(source);
        if (from == nullptr || !from->now.surface) return FALSE;
        op.SetSource(SourcePixels(*from, area, to->now.surface->Monochrome()));
    }
    return Record(dc, std::move(op));
}

}  // namespace

BOOL WINAPI MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr) return FALSE;
    // The old position must be handed out before the next line overwrites it.
    if (previous != nullptr) *previous = dc->now.position;
    dc->now.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI GetCurrentPositionEx(HDC handle, LPPOINT position) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || position == nullptr) return FALSE;
    *position = dc->now.position;
    return TRUE;
}

BOOL WINAPI LineTo(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr) return FALSE;
    POINT line[2] = {dc->now.position, POINT{x, y}};
    // Moved before recording, so the position has changed even when Record fails. The next LineTo
    // starts at this point.
    dc->now.position = line[1];
    return Record(handle, PointsOp(DrawKind::Line, line, 2));
}

BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
    // Fewer than two points make no line; the test also keeps a zero or negative count away from
    // PointsOp.
    if (points == nullptr || count < 2) return FALSE;
    return Record(dc, PointsOp(DrawKind::Polyline, points, count));
}

BOOL WINAPI Polygon(HDC dc, const POINT* points, int count) {
    if (points == nullptr || count < 2) return FALSE;
    return Record(dc, PointsOp(DrawKind::Polygon, points, count));
}

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    return Record(dc, RectOp(DrawKind::Rectangle, left, top, right, bottom));
}

BOOL WINAPI RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height) {
    DrawOp op = RectOp(DrawKind::RoundRect, left, top, right, bottom);
    op.SetCorner(SIZE{width, height});
    return Record(dc, std::move(op));
}

BOOL WINAPI Ellipse(HDC dc, int left, int top, int right, int bottom) {
    return Record(dc, RectOp(DrawKind::Ellipse, left, top, right, bottom));
}

BOOL WINAPI Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return Record(dc, ArcOp(DrawKind::Arc, left, top, right, bottom, xStart, yStart, xEnd, yEnd));
}

BOOL WINAPI Pie(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd) {
    return Record(dc, ArcOp(DrawKind::Pie, left, top, right, bottom, xStart, yStart, xEnd, yEnd));
}

// FillRect and FrameRect paint with the brush given, which may be (HBRUSH)(COLOR_x + 1).
int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    qxwin::Brush paint;
    // Resolves the handle into `paint`, which Record then takes in place of the brush selected
    // into the context. A brush that cannot be resolved records nothing.
    if (rect == nullptr || !qxwin::gdi::ResolveBrush(brush, paint)) return FALSE;
    return Record(dc, RectOp(DrawKind::FillRect, rect->left, rect->top, rect->right, rect->bottom), &paint);
}

int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    qxwin::Brush paint;
    if (rect == nullptr || !qxwin::gdi::ResolveBrush(brush, paint)) return FALSE;
    return Record(dc, RectOp(DrawKind::FrameRect, rect->left, rect->top, rect->right, rect->bottom), &paint);
}

BOOL WINAPI InvertRect(HDC dc, const RECT* rect) {
    if (rect == nullptr) return FALSE;
    return Record(dc, RectOp(DrawKind::InvertRect, rect->left, rect->top, rect->right, rect->bottom));
}

BOOL WINAPI PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    // Sizes become edges: x 10 with width 30 gives left 10 and right 40.
    DrawOp op = RectOp(DrawKind::PatBlt, x, y, x + width, y + height);
    op.rop = rop;
    return Record(dc, std::move(op));
}

BOOL WINAPI BitBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource, DWORD rop) {
    // Both rectangles get the same width and height, so nothing is scaled.
    return Blt(dc, RECT{x, y, x + width, y + height}, source, RECT{xSource, ySource, xSource + width, ySource + height},
               rop);
}

// Mirroring by negative sizes is not supported: such a call fails.
BOOL WINAPI StretchBlt(HDC dc, int x, int y, int width, int height, HDC source, int xSource, int ySource,
                       int widthSource, int heightSource, DWORD rop) {
    // Only negative sizes are turned away; a size of zero goes on to Blt.
    if (width < 0 || height < 0 || widthSource < 0 || heightSource < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return Blt(dc, RECT{x, y, x + width, y + height}, source,
               RECT{xSource, ySource, xSource + widthSource, ySource + heightSource}, rop);
}

// Answers the colour set (the nearest the target holds), or CLR_INVALID.
COLORREF WINAPI SetPixel(HDC handle, int x, int y, COLORREF colour) {
    DrawOp op;
    op.kind = DrawKind::SetPixel;
    op.SetPoints({POINT{x, y}});
    // Drops the high byte, so that only the red, green and blue parts are recorded.
    op.SetColour(colour & 0xFFFFFF);
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || !Record(handle, std::move(op))) return CLR_INVALID;
    // A monochrome target answers the colour it can hold, not the one asked for.
    return dc->now.surface->Monochrome() ? qxwin::NearestMonochrome(colour) : colour & 0xFFFFFF;
}

// CLR_INVALID for a pixel outside the clip region.
COLORREF WINAPI GetPixel(HDC handle, int x, int y) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || !dc->now.surface) return CLR_INVALID;
    POINT device = qxwin::gdi::ToDevice(*dc, POINT{x, y});
    // The clip is tested in device coordinates, before surfaceOrigin is added for the read below.
    if (!qxwin::gdi::DeviceClip(*dc).Contains(device.x, device.y)) return CLR_INVALID;
    return dc->now.surface->Pixels().At(device.x + dc->surfaceOrigin.x, device.y + dc->surfaceOrigin.y);
}
