/*
 * Keeps the state of device contexts and turns drawing calls into recorded operations. The GDI
 * functions look a DC up by its handle and read or change the attributes in dc->now, which SaveDC
 * copies onto a stack and RestoreDC puts back. A drawing operation reaches Record, which takes the
 * attributes of that moment, works out the pixels the clipping leaves and appends both to the
 * display list of the DC's surface. Positions pass from logical coordinates through ToDevice to
 * device pixels, and by adding surfaceOrigin to pixels of the target. Objects, origins and clip
 * regions therefore count only for operations recorded after they were set.
 */
#include "platform/win32/device_context.h"

#include <map>

#include "platform/win32/dc_table.h"
#include "platform/win32/gdi_object_table.h"
#include "platform/win32/kernel.h"
#include "platform/win32/system_metrics.h"

namespace qxwin::gdi {

namespace {

// A memory DC starts with a 1-by-1 monochrome bitmap that nobody can delete.
HBITMAP DefaultBitmap() {
    // Made on first use and kept, so the memory DCs created below all start with the same handle.
    static HBITMAP bitmap = [] {
        HBITMAP handle = NewBitmap(Image(1, 1, RGB(0, 0, 0), true));
        FindObject(handle, OBJ_BITMAP)->stock = true;
        return handle;
    }();
    return bitmap;
}

// The whole target in its own pixels. Without a surface the rectangle is empty, so the clip
// functions need no null check of their own.
RECT SurfaceRect(const DcAttributes& state) {
    return state.surface ? RECT{0, 0, state.surface->Width(), state.surface->Height()} : RECT{0, 0, 0, 0};
}

}  // namespace

DeviceContext& AddDC(HDC* handle) { return Contexts().AddNew(handle); }
void RemoveDC(HDC handle) { Contexts().Remove(handle); }

// Stock objects never change and are never deleted, so the state made of them is made once.
const DcAttributes& DefaultAttributes() {
    // The handles come first because the descriptions after them are looked up through those
    // handles. No bitmap is set here; CreateCompatibleDC adds it with SelectBitmap.
    static const DcAttributes defaults = [] {
        DcAttributes state;
        state.pen = GetStockObject(BLACK_PEN);
        state.brush = GetStockObject(WHITE_BRUSH);
        state.font = GetStockObject(SYSTEM_FONT);
        state.palette = GetStockObject(DEFAULT_PALETTE);
        state.penLog = FindObject(state.pen, OBJ_PEN)->As<LOGPEN>();
        state.brushLog = FindObject(state.brush, OBJ_BRUSH)->As<Brush>();
        state.fontLog = FindObject(state.font, OBJ_FONT)->As<LOGFONTA>();
        state.keptFont = qxwin::KeptFont(state.fontLog);
        return state;
    }();
    return defaults;
}

// Shifts only and never scales: with windowOrg (5, 5) and viewportOrg (100, 50), logical (10, 10)
// becomes (105, 55).
POINT ToDevice(const DeviceContext& dc, POINT logical) {
    const DcAttributes& s = dc.now;
    return POINT{logical.x - s.windowOrg.x + s.viewportOrg.x, logical.y - s.windowOrg.y + s.viewportOrg.y};
}

// The target's rectangle as seen from the DC: with surfaceOrigin (100, 50), a surface of 800 by
// 600 spans (-100, -50) to (700, 550). The visible region is in the same device pixels and can
// only narrow it.
Region DeviceBounds(const DeviceContext& dc) {
    Region bounds = Region(SurfaceRect(dc.now)).Offset(-dc.surfaceOrigin.x, -dc.surfaceOrigin.y);
    return dc.visible ? bounds.Intersect(*dc.visible) : bounds;
}

// No clip region means all of DeviceBounds; one that is set but empty leaves nothing to draw on.
Region DeviceClip(const DeviceContext& dc) {
    Region bounds = DeviceBounds(dc);
    return dc.now.clip ? bounds.Intersect(*dc.now.clip) : bounds;
}

namespace {

// The pixels of the target the DC's drawing reaches: DeviceClip on the target. A DC of one
// visible rectangle and no clip region of its own (most window DCs) reaches one rectangle.
Region PixelsReached(const DeviceContext& dc) {
    // Both cases can give more than one rectangle and need full region arithmetic. Otherwise the
    // bounds of dc.visible describe it exactly, and a single rectangle intersection is enough.
    if (dc.now.clip || (dc.visible && dc.visible->Complexity() == COMPLEXREGION))
        return DeviceClip(dc).Offset(dc.surfaceOrigin.x, dc.surfaceOrigin.y);
    const RECT target = SurfaceRect(dc.now);
    if (!dc.visible) return Region(target);
    // On a target of 100 by 80 with surfaceOrigin (20, 30), a visible rectangle (0, 0)-(90, 40)
    // moves to (20, 30)-(110, 70) and is cut to (20, 30)-(100, 70).
    return Region(RectIntersection(target, RectOffset(dc.visible->Bounds(), dc.surfaceOrigin.x, dc.surfaceOrigin.y)));
}

// Made again only when the clip region or the target changed since the last operation.
const Region& ClipToRecord(DeviceContext& dc) {
    // The DC must have a surface, which is read without a check below; Record tests that first.
    const DrawSurface* surface = dc.now.surface.get();
    std::optional<RecordedClip>& cached = dc.recordedClip;
    // The test for an empty cache guards the ones after it. dc.visible and dc.surfaceOrigin are
    // not compared, so code that changes them on a DC already drawn on must clear recordedClip.
    if (!cached || cached->surface != surface || cached->width != surface->Width() || cached->height != surface->Height() ||
        cached->programClip != dc.now.clip)
        cached = RecordedClip{surface, surface->Width(), surface->Height(), dc.now.clip, PixelsReached(dc)};
    return cached->pixels;
}

}  // namespace

// Answers false when the handle names no DC or the DC has no surface, and true when the operation
// was kept or had no pixel to reach. A brush that is not null replaces the selected one for this
// operation only.
bool Record(HDC handle, DrawOp&& op, const Brush* brush) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr || !dc->now.surface) return false;
    // An operation clipped to nothing (a window out of view) reaches no pixel: nothing to keep.
    if (ClipToRecord(*dc).Empty()) return true;
    const DcAttributes& s = dc->now;
    // Since ToDevice only shifts, mapping (0, 0) gives the whole shift. With viewportOrg (10, 10)
    // and surfaceOrigin (100, 50), the origin kept in the state is (110, 60).
    const POINT device = ToDevice(*dc, POINT{0, 0});
    // recordedClip has a value here because ClipToRecord has just run. Its pixels are in target
    // coordinates, like the origin beside them.
    const DrawStateView state{s.penLog,
                              brush != nullptr ? *brush : s.brushLog,
                              s.keptFont,
                              s.rop2,
                              s.bkMode,
                              s.bkColor,
                              s.textColor,
                              s.textAlign,
                              POINT{device.x + dc->surfaceOrigin.x, device.y + dc->surfaceOrigin.y},
                              dc->recordedClip->pixels};
    DisplayList& list = s.surface->List();
    // Equal states share one kept copy; the DC's later operations take its clip, so that each
    // is found equal by identity instead of rectangle by rectangle.
    dc->recordedClip->pixels = list.Append(std::move(op), state)->clip;
    return true;
}

}  // namespace qxwin::gdi

using qxwin::Region;
using qxwin::gdi::DcAttributes;
using qxwin::gdi::DeviceContext;
using qxwin::gdi::FindDC;
using qxwin::gdi::FindObject;
using qxwin::gdi::GdiObject;

namespace {

// The look-up shared by the functions below: an unknown handle sets the last error here, and the
// caller answers its own failure value.
DeviceContext* DC(HDC handle) {
    DeviceContext* dc = FindDC(handle);
    if (dc == nullptr) SetLastError(ERROR_INVALID_HANDLE);
    return dc;
}

// Swaps one attribute of a DC for a new value and answers the old one, or `failure`.
template <typename T, typename U>
T Exchange(HDC handle, T DcAttributes::*field, U value, T failure) {
    // The value is stored unchecked, so callers with a limited range, such as SetROP2 and
    // SetBkMode, test it before they come here.
    DeviceContext* dc = DC(handle);
    if (dc == nullptr) return failure;
    T previous = dc->now.*field;
    dc->now.*field = static_cast<T>(value);
    return previous;
}

// `failure` should be a value the attribute cannot hold, such as 0 for a mix mode, since the modes
// start at 1.
template <typename T>
T Read(HDC handle, T DcAttributes::*field, T failure) {
    DeviceContext* dc = DC(handle);
    return dc == nullptr ? failure : dc->now.*field;
}

// `previous` may be null when the old origin is not wanted; otherwise it is filled before the
// field is overwritten.
BOOL SetOrigin(HDC handle, POINT DcAttributes::*field, int x, int y, LPPOINT previous) {
    DeviceContext* dc = DC(handle);
    if (dc == nullptr) return FALSE;
    if (previous != nullptr) *previous = dc->now.*field;
    dc->now.*field = POINT{x, y};
    return TRUE;
}

// Here the output pointer is required, and a null one makes the call fail.
BOOL GetOrigin(HDC handle, POINT DcAttributes::*field, LPPOINT origin) {
    DeviceContext* dc = DC(handle);
    if (dc == nullptr || origin == nullptr) return FALSE;
    *origin = dc->now.*field;
    return TRUE;
}

// The corners are mapped one by one. As the mapping only shifts, width and height stay as they
// were.
RECT DeviceRect(const DeviceContext& dc, int left, int top, int right, int bottom) {
    POINT a = qxwin::gdi::ToDevice(dc, POINT{left, top});
    POINT b = qxwin::gdi::ToDevice(dc, POINT{right, bottom});
    return RECT{a.x, a.y, b.x, b.y};
}

// Narrows the clip region by a rectangle: `mode` RGN_AND keeps it, RGN_DIFF cuts it out.
int CombineClip(HDC handle, int left, int top, int right, int bottom, int mode) {
    DeviceContext* dc = DC(handle);
    if (dc == nullptr) return RGN_ERROR;
    // Without a clip region the start is all the DC can reach, so that RGN_DIFF has something to
    // cut from. The result is stored in device pixels, and later changes of the origins do not
    // move it.
    Region current = dc->now.clip ? *dc->now.clip : qxwin::gdi::DeviceBounds(*dc);
    dc->now.clip = Region::Combine(current, Region(DeviceRect(*dc, left, top, right, bottom)), mode);
    // Describes what drawing can still reach, which may be simpler than the region just stored.
    return qxwin::gdi::DeviceClip(*dc).Complexity();
}

// Only memory DCs take a bitmap; another DC answers null and keeps its surface. Handle and surface
// change together, because GetCurrentObject answers the one and Record draws on the other.
HGDIOBJ SelectBitmap(DeviceContext& dc, HGDIOBJ handle, GdiObject& object) {
    if (!dc.memory) return nullptr;
    HGDIOBJ previous = dc.now.bitmap;
    dc.now.bitmap = handle;
    dc.now.surface = object.As<qxwin::gdi::BitmapData>().surface;
    return previous;
}

// Stores the handle for GetCurrentObject and beside it the description that Record uses, so that
// drawing needs no look-up by handle. The two must change together or they would disagree. A type
// without a case changes nothing and answers null; palettes are among these and go through
// SelectPalette.
HGDIOBJ SelectDrawingObject(DeviceContext& dc, HGDIOBJ handle, GdiObject& object) {
    DcAttributes& s = dc.now;
    HGDIOBJ previous = nullptr;
    switch (object.type) {
    case OBJ_PEN: previous = s.pen, s.pen = handle, s.penLog = object.As<LOGPEN>(); break;
    case OBJ_BRUSH: previous = s.brush, s.brush = handle, qxwin::gdi::ResolveBrush(handle, s.brushLog); break;
    // The commas run left to right, which matters here: keptFont is made from the fontLog set just
    // before it.
    case OBJ_FONT:
        previous = s.font, s.font = handle, s.fontLog = object.As<LOGFONTA>(), s.keptFont = qxwin::KeptFont(s.fontLog);
        break;
    case OBJ_BITMAP: previous = SelectBitmap(dc, handle, object); break;
    default: break;
    }
    return previous;
}

}  // namespace

// A null handle is allowed. One that is given is only checked: the new DC starts from the defaults
// and takes none of its attributes.
HDC WINAPI CreateCompatibleDC(HDC dc) {
    if (dc != nullptr && FindDC(dc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    GdiObject* bitmap = FindObject(qxwin::gdi::DefaultBitmap(), OBJ_BITMAP);
    HDC handle = nullptr;
    DeviceContext& memory = qxwin::gdi::AddDC(&handle);
    // SelectBitmap refuses a DC without this flag, so it is set first. The defaults also have to
    // come before SelectBitmap, because they replace the whole state and would wipe out the
    // bitmap.
    memory.memory = true;
    memory.now = qxwin::gdi::DefaultAttributes();
    SelectBitmap(memory, qxwin::gdi::DefaultBitmap(), *bitmap);
    return handle;
}

// The look-up makes an unknown handle fail with the last error set, before RemoveDC is reached.
BOOL WINAPI DeleteDC(HDC dc) {
    if (DC(dc) == nullptr) return FALSE;
    qxwin::gdi::RemoveDC(dc);
    return TRUE;
}

// The answer is the new depth of the stack: the first save gives 1, which leaves 0 to mean
// failure.
int WINAPI SaveDC(HDC handle) {
    DeviceContext* dc = DC(handle);
    if (dc == nullptr) return 0;
    dc->saved.push_back(dc->now);
    return static_cast<int>(dc->saved.size());
}

// A positive level restores the state SaveDC answered with that level; a negative one counts
// back from the latest save.
BOOL WINAPI RestoreDC(HDC handle, int saved) {
    DeviceContext* dc = DC(handle);
    if (dc == nullptr) return FALSE;
    int count = static_cast<int>(dc->saved.size());
    // With three saves, -1 gives level 3, the latest, and -3 gives level 1; -4 gives 0 and is
    // refused by the next test.
    int level = saved < 0 ? count + 1 + saved : saved;
    if (saved == 0 || level < 1 || level > count) return FALSE;
    dc->now = dc->saved[static_cast<size_t>(level - 1)];
    // The restored level goes too, along with those above it: after restoring level 2 of three,
    // one save is left and the next SaveDC answers 2.
    dc->saved.resize(static_cast<size_t>(level - 1));
    return TRUE;
}

// A memory DC holding a monochrome bitmap makes monochrome bitmaps, as on Windows.
HBITMAP WINAPI CreateCompatibleBitmap(HDC handle, int width, int height) {
    DeviceContext* dc = DC(handle);
    if (dc == nullptr) return nullptr;
    if (width <= 0 || height <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A new memory DC still holds the monochrome default bitmap, so a bitmap made from it is
    // monochrome as well. A caller who wants colour passes a window's DC or a memory DC holding a
    // colour bitmap.
    bool monochrome = dc->memory && dc->now.surface && dc->now.surface->Monochrome();
    return qxwin::gdi::NewBitmap(qxwin::Image(width, height, RGB(0, 0, 0), monochrome));
}

// A region is selected as the clip region, and the answer is its complexity.
HGDIOBJ WINAPI SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = DC(handle);
    // Type 0 leaves the type open; found->type then chooses between clipping and the drawing
    // objects.
    GdiObject* found = FindObject(object, 0);
    if (dc == nullptr || found == nullptr) return nullptr;
    if (found->type == OBJ_REGION)
        return reinterpret_cast<HGDIOBJ>(static_cast<INT_PTR>(SelectClipRgn(handle, static_cast<HRGN>(object))));
    return SelectDrawingObject(*dc, object, *found);
}

HGDIOBJ WINAPI GetCurrentObject(HDC handle, UINT type) {
    static const std::pair<UINT, HGDIOBJ DcAttributes::*> kFields[] = {
        {OBJ_PEN, &DcAttributes::pen},       {OBJ_BRUSH, &DcAttributes::brush}, {OBJ_FONT, &DcAttributes::font},
        {OBJ_BITMAP, &DcAttributes::bitmap}, {OBJ_PAL, &DcAttributes::palette},
    };
    DeviceContext* dc = DC(handle);
    if (dc == nullptr) return nullptr;
    // A type that is not in the table, a region for example, falls through to null.
    for (auto [kind, field] : kFields)
        if (kind == type) return dc->now.*field;
    return nullptr;
}

HPALETTE WINAPI SelectPalette(HDC handle, HPALETTE palette, BOOL) {
    // Checked before the swap, so that a handle of another type leaves the DC as it was.
    if (FindObject(palette, OBJ_PAL) == nullptr) return nullptr;
    return Exchange<HGDIOBJ>(handle, &DcAttributes::palette, palette, nullptr);
}

// The display has true colour: realising a palette maps no entries.
UINT WINAPI RealizePalette(HDC handle) { return DC(handle) == nullptr ? GDI_ERROR : 0; }

int WINAPI SetROP2(HDC dc, int mode) {
    // The mix modes run without gaps from 1 to 16, so two comparisons cover them, and 0 is free to
    // report failure.
    if (mode < R2_BLACK || mode > R2_WHITE) return 0;
    return Exchange(dc, &DcAttributes::rop2, mode, 0);
}
int WINAPI GetROP2(HDC dc) { return Read(dc, &DcAttributes::rop2, 0); }

int WINAPI SetBkMode(HDC dc, int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) return 0;
    return Exchange(dc, &DcAttributes::bkMode, mode, 0);
}
int WINAPI GetBkMode(HDC dc) { return Read(dc, &DcAttributes::bkMode, 0); }

// COLORREF is spelled out so that the type of the CLR_INVALID constant plays no part in choosing
// T.
COLORREF WINAPI SetBkColor(HDC dc, COLORREF c) { return Exchange<COLORREF>(dc, &DcAttributes::bkColor, c, CLR_INVALID); }
COLORREF WINAPI GetBkColor(HDC dc) { return Read<COLORREF>(dc, &DcAttributes::bkColor, CLR_INVALID); }
COLORREF WINAPI SetTextColor(HDC dc, COLORREF c) { return Exchange<COLORREF>(dc, &DcAttributes::textColor, c, CLR_INVALID); }
COLORREF WINAPI GetTextColor(HDC dc) { return Read<COLORREF>(dc, &DcAttributes::textColor, CLR_INVALID); }
UINT WINAPI SetTextAlign(HDC dc, UINT align) { return Exchange<UINT>(dc, &DcAttributes::textAlign, align, GDI_ERROR); }
UINT WINAPI GetTextAlign(HDC dc) { return Read<UINT>(dc, &DcAttributes::textAlign, GDI_ERROR); }

BOOL WINAPI SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &DcAttributes::viewportOrg, x, y, previous);
}
BOOL WINAPI GetViewportOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &DcAttributes::viewportOrg, origin); }
BOOL WINAPI SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous) {
    return SetOrigin(dc, &DcAttributes::windowOrg, x, y, previous);
}
BOOL WINAPI GetWindowOrgEx(HDC dc, LPPOINT origin) { return GetOrigin(dc, &DcAttributes::windowOrg, origin); }

// The rectangle is in logical coordinates and CombineClip maps it, whereas SelectClipRgn takes its
// region as it is.
int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    return CombineClip(dc, left, top, right, bottom, RGN_AND);
}
int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    return CombineClip(dc, left, top, right, bottom, RGN_DIFF);
}

// The region is copied (in device pixels); no region removes the clip region.
int WINAPI SelectClipRgn(HDC handle, HRGN region) {
    DeviceContext* dc = DC(handle);
    if (dc == nullptr) return RGN_ERROR;
    if (region == nullptr) {
        dc->now.clip.reset();
    } else {
        const Region* found = qxwin::gdi::FindRegion(region);
        // Fails before the assignment, so an unknown region leaves the old clip region in force.
        if (found == nullptr) return RGN_ERROR;
        dc->now.clip = *found;
    }
    return qxwin::gdi::DeviceClip(*dc).Complexity();
}

// The smallest rectangle round the pixels drawing can reach, in logical coordinates.
int WINAPI GetClipBox(HDC handle, LPRECT box) {
    DeviceContext* dc = DC(handle);
    if (dc == nullptr || box == nullptr) return RGN_ERROR;
    Region clip = qxwin::gdi::DeviceClip(*dc);
    // The shift from logical to device is taken off again: with viewportOrg (10, 20), the device
    // box (10, 20)-(110, 70) is answered as (0, 0)-(100, 50).
    POINT shift = qxwin::gdi::ToDevice(*dc, POINT{0, 0});
    *box = qxwin::RectOffset(clip.Bounds(), -shift.x, -shift.y);
    return clip.Complexity();
}

int WINAPI GetDeviceCaps(HDC handle, int index) {
    if (DC(handle) == nullptr) return 0;
    int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    // The sizes in millimetres follow from 96 pixels to an inch of 25.4 mm, written as 254/960 to
    // stay in whole numbers: 1920 pixels give 508.
    const std::pair<int, int> kCaps[] = {
        {TECHNOLOGY, DT_RASDISPLAY}, {HORZSIZE, MulDiv(width, 254, 960)}, {VERTSIZE, MulDiv(height, 254, 960)},
        {HORZRES, width},            {VERTRES, height},                   {BITSPIXEL, 32},
        {PLANES, 1},                 {NUMCOLORS, -1},                     {RASTERCAPS, RC_BITBLT | RC_STRETCHBLT},
        {LOGPIXELSX, 96},            {LOGPIXELSY, 96},                    {SIZEPALETTE, 0},
    };
    // An index without an entry answers 0, the same as an unknown handle.
    for (auto [cap, value] : kCaps)
        if (cap == index) return value;
    return 0;
}
