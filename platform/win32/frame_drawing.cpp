#include "platform/win32/frame_drawing.h"

#include "platform/win32/dc_table.h"
#include "platform/win32/icon_pictures.h"
#include "platform/win32/kernel.h"

using qxwin::DrawKind;
using qxwin::DrawOp;

// BF_ADJUST leaves in the rectangle what is inside the edge.
BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    if (rect == nullptr) return FALSE;
    DrawOp op;
    op.kind = DrawKind::Edge;
    op.rect = *rect;
    op.SetEdge(edge);
    op.flags = flags;
    if (!qxwin::gdi::Record(dc, std::move(op))) return FALSE;
    if (flags & BF_ADJUST) *rect = qxwin::EdgeBandsOf(*rect, edge, flags).inside;
    return TRUE;
}

// Drawn by inverting, so a second call with the same rectangle removes it.
BOOL WINAPI DrawFocusRect(HDC dc, const RECT* rect) {
    if (rect == nullptr) return FALSE;
    DrawOp op;
    op.kind = DrawKind::FocusRect;
    op.rect = *rect;
    return qxwin::gdi::Record(dc, std::move(op));
}

// A module's icon draws its picture, transparent where the picture is; a system icon has no
// picture, and the call fails.
BOOL WINAPI DrawIcon(HDC dc, int x, int y, HICON icon) {
    qxwin::Image pixels;
    std::vector<bool> transparent;
    if (!qxwin::IconPicture(icon, &pixels, &transparent)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    qxwin::DrawMaskedPicture(dc, x, y, pixels, transparent);
    return TRUE;
}
