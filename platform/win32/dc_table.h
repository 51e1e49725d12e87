// The table behind device-context handles, for the graphics code of the platform.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/win32/device_context.h"
#include "platform/win32/display_list.h"
#include "platform/win32/draw_surface.h"
#include "platform/win32/handle_table.h"

namespace qxwin::gdi {

// The state SaveDC saves and RestoreDC brings back. The DC keeps what it needs of each
// selected object, so deleting a selected object never leaves it without a pen or a font.
struct DcAttributes {
    HGDIOBJ pen = nullptr;
    HGDIOBJ brush = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    HGDIOBJ palette = nullptr;
    LOGPEN penLog{};
    Brush brushLog;
    LOGFONTA fontLog{};
    const LOGFONTA* keptFont = nullptr;  // the kept copy of fontLog that recorded operations point to
    SurfaceHold surface;
    int rop2 = R2_COPYPEN;
    int bkMode = OPAQUE;
    COLORREF bkColor = RGB(255, 255, 255);
    COLORREF textColor = RGB(0, 0, 0);
    UINT textAlign = TA_LEFT | TA_TOP;
    POINT viewportOrg{};
    POINT windowOrg{};
    POINT position{};
    std::optional<Region> clip;  // the program's clip region, in device pixels
};

// The clip an operation is recorded with, in pixels of the target, and what it was made from:
// the operations a DC draws with one clip share one region.
struct RecordedClip {
    const DrawSurface* surface = nullptr;
    int width = 0, height = 0;
    std::optional<Region> programClip;
    Region pixels;
};

// One device context. A memory DC draws on the bitmap selected into it; a DC of a window is
// given its surface, where its device pixel (0, 0) lies on it and the device pixels it may
// reach (the visible part of the window).
struct DeviceContext {
    DcAttributes now;
    std::vector<DcAttributes> saved;
    bool memory = false;
    HWND window = nullptr;  // the window a DC of GetDC, GetDCEx, GetWindowDC or BeginPaint belongs to
    POINT surfaceOrigin{};
    std::optional<Region> visible;
    std::optional<RecordedClip> recordedClip;  // made by the first operation recorded
};

// The device contexts by handle. Found in line: every drawing call looks its DC up.
inline HandleTable<HDC, DeviceContext>& Contexts() {
    static HandleTable<HDC, DeviceContext> contexts(0x10000000);
    return contexts;
}
inline DeviceContext* FindDC(HDC handle) { return Contexts().Find(handle); }
// A new DC in the table, to be filled in where it lies; its handle in `handle`.
DeviceContext& AddDC(HDC* handle);
void RemoveDC(HDC handle);
const DcAttributes& DefaultAttributes();  // the stock pen, brush, font and palette; no bitmap

POINT ToDevice(const DeviceContext& dc, POINT logical);
Region DeviceBounds(const DeviceContext& dc);  // the device pixels the DC reaches, before its clip region
Region DeviceClip(const DeviceContext& dc);    // with the clip region

// Appends an operation to the DC's surface with the DC's state filled in; with `brush`, the
// operation paints with that brush instead of the selected one. False for an unknown DC.
bool Record(HDC handle, DrawOp&& op, const Brush* brush = nullptr);

}  // namespace qxwin::gdi
