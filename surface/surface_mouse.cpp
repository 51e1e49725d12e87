/*
 * Turns presses, moves and releases of the mouse over the painter's surface into selecting,
 * moving, resizing, rubber-banding, placing and opening scripts. The painter's MouseMode carries a
 * gesture from one message to the next: a press or a hover sets it, each mouse move dispatches on
 * it, and the release ends it and puts it back to idle. DragOrigin holds the point that steps
 * measure from, and each control's CachedRect holds the outline being dragged. Steps change only
 * these outlines; the controls' properties are written at the end of the gesture, inside an undo
 * group. Outlines are drawn in XOR, so each must be drawn again unchanged before its rectangle
 * changes.
 */
#include "surface/surface_mouse.h"


#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "framework/controls/captions_status.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/geometry.h"
#include "framework/controls/hit_test.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_order.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "framework/types/name_atoms.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/control_placing.h"
#include "surface/objects/object_root.h"
#include "surface/painted_object_services.h"
#include "surface/surface_objects.h"
#include "surface/surface_pending.h"
#include "surface/surface_window.h"
#include "surface/undo_group_scope.h"

namespace {

// The halves are read as signed 16-bit values because a captured mouse reports points left of or
// above the window: a low word of 0xFFFB is x = -5, not 65531.
POINT Unpack(LPARAM point) { return POINT{static_cast<SHORT>(LOWORD(point)), static_cast<SHORT>(HIWORD(point))}; }

// The non-client messages carry screen coordinates in lParam where the client ones carry client
// coordinates, so SurfacePoint must tell them apart before it converts.
bool IsNonClient(UINT message) {
    return message == WM_NCLBUTTONDOWN || message == WM_NCRBUTTONDOWN || message == WM_NCMOUSEMOVE;
}
bool IsRightButton(UINT message) { return message == WM_RBUTTONDOWN || message == WM_NCRBUTTONDOWN; }

// The point of a message to the window, in surface coordinates.
POINT SurfacePoint(CQXWS_ControlPainter* painter, HWND window, UINT message, LPARAM lParam) {
    POINT point = Unpack(lParam);
    HWND surface = painter->SurfaceWindow;
    if (IsNonClient(message)) {
        ScreenToClient(surface, &point);
    } else if (window != nullptr && window != surface) {
        // A press on a control's own window arrives in that window's client coordinates; it goes
        // through screen coordinates to reach the surface's.
        ClientToScreen(window, &point);
        ScreenToClient(surface, &point);
    }
    return point;
}

// GetKeyState answers a negative value while a key is down, and it reports the keys as they were
// when the message being handled was posted, so a key let go since then still counts.
UINT KeyFlags() {
    UINT flags = 0;
    if (GetKeyState(VK_SHIFT) < 0) flags |= QXWS_KEY_SHIFT;
    if (GetKeyState(VK_CONTROL) < 0) flags |= QXWS_KEY_CONTROL;
    return flags;
}

// Comparing handles works because the system's predefined cursors are shared: loading one again
// gives the same handle.
bool IsCursor(HCURSOR cursor, LPCSTR id) { return cursor == LoadCursorA(nullptr, id); }

// The sizing cursors the surface's edges give its class (a class without a cursor has none).
bool IsSizingCursor(HCURSOR cursor) {
    return IsCursor(cursor, IDC_SIZENWSE) || IsCursor(cursor, IDC_SIZEWE) || IsCursor(cursor, IDC_SIZENS);
}

// Draws (or, drawn again, erases) an outline on the surface's window device context.
class OutlineCanvas {
public:
    // Prepares the device context for outlines that can be undone: the XOR mode restores the
    // pixels when the same shape is drawn twice, and the null brush leaves the inside of a
    // rectangle untouched. The previous pen and brush are kept for the destructor, which must
    // select them back before it releases the context; the pen stays the painter's.
    explicit OutlineCanvas(CQXWS_ControlPainter* painter) : surface_(painter->SurfaceWindow) {
        dc_ = GetWindowDC(surface_);
        SetROP2(dc_, R2_XORPEN);
        pen_ = SelectObject(dc_, painter->OutlinePen);
        brush_ = SelectObject(dc_, GetStockObject(NULL_BRUSH));
    }
    ~OutlineCanvas() {
        SelectObject(dc_, brush_);
        SelectObject(dc_, pen_);
        ReleaseDC(surface_, dc_);
    }
    // A copy would release the same device context a second time.
    OutlineCanvas(const OutlineCanvas&) = delete;
    OutlineCanvas& operator=(const OutlineCanvas&) = delete;

    // A line's outline holds its begin point then its end point.
    void Draw(const RECT& outline, bool line) {
        if (line) {
            const POINT points[] = {{outline.left, outline.top}, {outline.right, outline.bottom}};
            Polyline(dc_, points, 2);
        } else {
            Rectangle(dc_, outline.left, outline.top, outline.right, outline.bottom);
        }
    }

private:
    HWND surface_;
    HDC dc_ = nullptr;
    HGDIOBJ pen_ = nullptr;
    HGDIOBJ brush_ = nullptr;
};

// Draws each selected control at its CachedRect. A second call with the same selection and the
// same rectangles erases what the first one drew; a rectangle changed between the two leaves a
// stray outline behind.
void DrawOutlines(CQXWS_ControlPainter* painter, OutlineCanvas& canvas) {
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        canvas.Draw(control->CachedRect, QXWS_IsLine(control));
    }
}

void DrawOutlines(CQXWS_ControlPainter* painter) {
    OutlineCanvas canvas(painter);
    DrawOutlines(painter, canvas);
}

// The window whose client area holds the object: its parent control's, or the surface.
HWND ParentWindowOf(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    const CQXWS_Object* parent = control->ParentObject;
    // Children of the painted object lie directly on the surface. A parent without a definition or
    // a window falls back to the surface too, so callers get a window to map to either way.
    if (parent == nullptr || parent == painter->PaintedObject || parent->Definition == nullptr ||
        parent->Definition->Window == nullptr)
        return painter->SurfaceWindow;
    return parent->Definition->Window;
}

// Maps surface points into the window that holds a control (most often the surface itself).
void MapToParent(CQXWS_ControlPainter* painter, HWND parent, POINT* points, UINT count) {
    if (parent != painter->SurfaceWindow) MapWindowPoints(painter->SurfaceWindow, parent, points, count);
}

// The window that takes the capture for a press on the control.
HWND CaptureWindowOf(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    // Drawing objects and form objects take the capture on the surface, other controls on their
    // own window. The end of a move or a resize compares the window it is given with the capture,
    // so the release has to come through the window chosen here.
    if (QXWS_IsDrawingObject(control) || QXWS_IsSubObject(control) || control->Definition == nullptr ||
        control->Definition->Window == nullptr)
        return painter->SurfaceWindow;
    return control->Definition->Window;
}

bool AnyTabPageSelected(const CQXWS_ControlPainter* painter) {
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next)
        if (QXWS_IsTabPage(static_cast<CQXWS_Object*>(node->item))) return true;
    return false;
}

bool AnyDrawingObjectSelected(const CQXWS_ControlPainter* painter) {
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next)
        if (QXWS_IsDrawingObject(static_cast<CQXWS_Object*>(node->item))) return true;
    return false;
}

// A grid form's rowsheet control pressed in its header band.
bool InHeaderBand(const CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    if (!QXWS_IsGridHolder(painter, control) || control->Definition == nullptr) return false;
    // The buffer starts zeroed, so when no band is written the text is empty and the answer is
    // false. Only the part before the first tab is compared, without regard to case: "Header", a
    // tab and "1" count as the header.
    char band[128] = {};
    QXRSE_GetBandAtPointer(control->Definition->Window, band, sizeof band);
    char* tab = std::strchr(band, '\t');
    if (tab != nullptr) *tab = '\0';
    return _stricmp(band, "header") == 0;
}

// Lowers |delta| so that the edge at position plus delta stays within 0 and limit - keep.
LONG ClampDelta(LONG delta, LONG position, LONG limit, LONG keep) {
    // With limit 100 and keep 8, position 90 and delta 20 give 118, over the limit, so delta
    // becomes 100 - 90 - 8 = 2. Position 10 with delta -15 gives -10, which stops at 0. An edge
    // that already lies outside is brought back even by a delta of 0: position -4 gives 4.
    if (position + delta < 0) delta = -position;
    if (position + delta + keep > limit) delta = limit - position - keep;
    return delta;
}

// Axis 1 is horizontal and 2 vertical: callers pair 1 with x and width, 2 with y and height. The
// two must not be mixed, and the result is cut to 16 bits.
SHORT Units(LONG pixels, int axis) { return static_cast<SHORT>(QXVM_PixelsToUnits(pixels, axis)); }

// The property names a line's begin and end point are written to.
struct PointNames {
    QXWS_PropertyAtom beginX, beginY, endX, endY;
};
constexpr PointNames kLinePoints{QXWS_PropertyAtom::BeginX, QXWS_PropertyAtom::BeginY, QXWS_PropertyAtom::EndX,
                                 QXWS_PropertyAtom::EndY};
constexpr PointNames kFormLinePoints{QXWS_PropertyAtom::X1, QXWS_PropertyAtom::Y1, QXWS_PropertyAtom::X2,
                                     QXWS_PropertyAtom::Y2};

void WritePoints(CQXWS_Object* control, const PointNames& names, POINT begin, POINT end) {
    control->SetIntegerProperty(QXWS_Atom(names.beginX), Units(begin.x, 1));
    control->SetIntegerProperty(QXWS_Atom(names.beginY), Units(begin.y, 2));
    control->SetIntegerProperty(QXWS_Atom(names.endX), Units(end.x, 1));
    control->SetIntegerProperty(QXWS_Atom(names.endY), Units(end.y, 2));
}

// The two kinds of line keep their end points under different property names; the type code
// decides which set a write uses.
const PointNames& PointNamesOf(const CQXWS_Object* control) {
    return QXWS_TypeCodeOf(control) == QXVM_CLASS_LINE ? kLinePoints : kFormLinePoints;
}

// The outline in the client coordinates of the window that holds the control; a form object's
// from the top of its band, as its definition and its rowsheet keep it.
RECT OutlineInParent(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    // Works on a copy: CachedRect itself stays in surface coordinates, because the outline drawing
    // and the next step of a drag need it there.
    RECT outline = control->CachedRect;
    if (QXWS_IsSubObject(control)) {
        const POINT origin = QXWS_SubObjectsOf(painter).Origin(painter, control);
        OffsetRect(&outline, -origin.x, -origin.y);
        return outline;
    }
    // The rectangle is passed as two separate points. This also suits a line, whose right or
    // bottom may be smaller than its left or top.
    MapToParent(painter, ParentWindowOf(painter, control), reinterpret_cast<POINT*>(&outline), 2);
    return outline;
}

// Snaps the outline to the grid; a form object's to the grid of its band, whose top its place
// counts from, so that what the rowsheet keeps lies on the grid.
void SnapOutline(CQXWS_ControlPainter* painter, const CQXWS_Object* control, RECT* outline, bool moving) {
    // The outline is shifted to count from the band's origin, snapped, and shifted back. With a
    // band origin at y = 50, an outline at y = 67 is snapped as 17, so the grid starts at the
    // band's top and not at the surface's. Other controls have a zero origin and are snapped in
    // surface coordinates.
    const POINT origin = QXWS_IsSubObject(control) ? QXWS_SubObjectsOf(painter).Origin(painter, control) : POINT{};
    OffsetRect(outline, -origin.x, -origin.y);
    QXWS_UtilSnapToGrid(painter, outline, moving ? TRUE : FALSE, QXWS_TypeCodeOf(control));
    OffsetRect(outline, origin.x, origin.y);
}

// Moves the control to its outline: X and Y, or a line's points keeping its extent.
void CommitMove(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    // Writes the dragged outline into the control's properties, so CachedRect must still hold the
    // dragged place when this is called. The caller opens the undo group, so that a whole
    // selection is undone as one step.
    RECT outline = OutlineInParent(painter, control);
    control->BeginMoveSize();
    if (QXWS_IsLine(control)) {
        // For a line, the definition's Width and Height hold the end point and not an extent. With
        // X 10, Width 60 and an outline starting at 30, the end goes to 30 + (60 - 10) = 80. Both
        // points are worked out before the first write, so that a write cannot alter the extent
        // they are derived from.
        const ControlDefinition* definition = control->Definition;
        POINT begin{outline.left, outline.top};
        POINT end{outline.left + (definition->Width - definition->X), outline.top + (definition->Height - definition->Y)};
        WritePoints(control, PointNamesOf(control), begin, end);
    } else {
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), Units(outline.left, 1));
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Y), Units(outline.top, 2));
    }
    control->EndMoveSize();
    painter->Modified = 1;
}

// Whether the resized outline differs from where the definition has the control.
bool ResizeChanges(const CQXWS_Object* control, const RECT& outline) {
    // A line's right and bottom are compared with Width and Height directly, since those hold its
    // end point; other controls compare extents. A control with X 10 and Width 40 is unchanged at
    // left 10 and right 50, while for a line the same right edge is compared with 40.
    const ControlDefinition* definition = control->Definition;
    if (QXWS_IsLine(control))
        return outline.left != definition->X || outline.top != definition->Y || outline.right != definition->Width ||
               outline.bottom != definition->Height;
    return outline.left != definition->X || outline.top != definition->Y ||
           outline.right - outline.left != definition->Width || outline.bottom - outline.top != definition->Height;
}

void CommitResize(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    RECT outline = OutlineInParent(painter, control);
    // A resize that ends where it began leaves no undo group and does not mark the painter as
    // modified, which is why this test stands before the group is opened.
    if (control->Definition == nullptr || !ResizeChanges(control, outline)) return;
    CQXWS_UndoGroupScope group(painter, QXWS_IDS_SIZE_MOVE);
    control->BeginMoveSize();
    if (QXWS_IsLine(control)) {
        WritePoints(control, PointNamesOf(control), POINT{outline.left, outline.top}, POINT{outline.right, outline.bottom});
    } else {
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), Units(outline.left, 1));
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Y), Units(outline.top, 2));
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), Units(outline.right - outline.left, 1));
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height), Units(outline.bottom - outline.top, 2));
    }
    control->EndMoveSize();
    painter->Modified = 1;
}

// The handle zone of a point: its cursor and resize mode (0 for none).
struct HandleZone {
    // The modes run down the left side (1 top-left, 2 left, 3 bottom-left), then 4 top, down the
    // right side (5 top-right, 6 right, 7 bottom-right), and 8 bottom. The same numbers are stored
    // in MouseMode and index kResizeEdges, so the three must stay in step.
    LPCSTR cursor;
    LONG mode;
};

// Expects a point that is not strictly inside the inner rectangle; HandleZoneOf has ruled that
// out. With an inner rectangle of 10..90 by 10..50, the point (5, 30) gives mode 2, (95, 55) gives
// 7 and (50, 8) gives 4.
HandleZone ZoneOf(POINT point, const RECT& inner) {
    if (point.x <= inner.left) {
        if (point.y <= inner.top) return {IDC_SIZENWSE, 1};
        if (point.y >= inner.bottom) return {IDC_SIZENESW, 3};
        return {IDC_SIZEWE, 2};
    }
    if (point.x >= inner.right) {
        if (point.y <= inner.top) return {IDC_SIZENESW, 5};
        if (point.y >= inner.bottom) return {IDC_SIZENWSE, 7};
        return {IDC_SIZEWE, 6};
    }
    // Here x lies between the left and right edges, so the point can only be at or above the top,
    // or at or below the bottom.
    return {IDC_SIZENS, point.y <= inner.top ? 4 : 8};
}

// A line keeps only the two corners of its diagonal: mode 1 moves its begin point, 7 its end.
HandleZone LineZoneOf(const ControlDefinition* line, LONG cornerMode) {
    // Translates a rectangle corner into the end of the line that lies there. A line from (80, 10)
    // to (20, 60) begins at corner 5 and ends at corner 3, so a press at the top right gives mode
    // 1 and one at the bottom left gives mode 7, both with the north-east to south-west cursor.
    // The other two corners give no zone. Modes 1 and 7 fit because a line's outline keeps its
    // begin point in left and top and its end point in right and bottom.
    LONG beginX = line->X, beginY = line->Y, endX = line->Width, endY = line->Height;
    // The corner (by its rectangle mode: 1 top-left, 3 bottom-left, 5 top-right, 7 bottom-right)
    // where the begin and the end point lie.
    LONG beginCorner = beginX <= endX ? (beginY <= endY ? 1 : 3) : (beginY < endY ? 5 : 7);
    LONG endCorner = beginX <= endX ? (beginY <= endY ? 7 : 5) : (beginY < endY ? 3 : 1);
    LPCSTR cursor = beginCorner == 1 || beginCorner == 7 ? IDC_SIZENWSE : IDC_SIZENESW;
    if (cornerMode == beginCorner) return {cursor, 1};
    if (cornerMode == endCorner) return {cursor, 7};
    return {nullptr, 0};
}

// Inside includes the edges and StrictlyInside leaves them out, so a point exactly on the inner
// rectangle's edge still belongs to the handle frame.
bool Inside(POINT point, const RECT& rect) {
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}
bool StrictlyInside(POINT point, const RECT& rect) {
    return point.x > rect.left && point.x < rect.right && point.y > rect.top && point.y < rect.bottom;
}

// Needs a control with a definition; QXWS_SurfaceHover skips those without one. The handle zone is
// the frame between an outer and an inner rectangle, and a point outside that frame gives mode 0.
HandleZone HandleZoneOf(CQXWS_ControlPainter* painter, CQXWS_Object* control, POINT point) {
    RECT bounds{};
    QXWS_UtilGetObjectRect(painter, control, control->Definition, &bounds);
    LONG hw = static_cast<LONG>(painter->HandleWidth);
    LONG hh = static_cast<LONG>(painter->HandleHeight);
    bool windowed = !QXWS_IsDrawingObject(control) && !QXWS_IsSubObject(control);
    RECT outer = bounds;
    RECT inner = bounds;
    // A control with a window has its frame inside its bounds, the others around them. With bounds
    // starting at x = 100 and handles 5 wide, the left zone is 100 to 105 for the first and 95 to
    // 100 for the second. When a windowed control is narrower than two handles, the inner edges
    // cross; no point is then strictly inside, and the left zone is tested before the right.
    if (windowed)
        InflateRect(&inner, -hw, -hh);
    else
        InflateRect(&outer, hw, hh);
    if (!Inside(point, outer) || StrictlyInside(point, inner)) return {nullptr, 0};
    HandleZone zone = ZoneOf(point, inner);
    if (!QXWS_IsLine(control)) return zone;
    // A line has handles only at its ends, so the four side zones are dropped and a corner counts
    // only where an end point lies.
    bool corner = zone.mode == 1 || zone.mode == 3 || zone.mode == 5 || zone.mode == 7;
    return corner ? LineZoneOf(control->Definition, zone.mode) : HandleZone{nullptr, 0};
}

// Deltas of the outline's left, top, right and bottom edge by resize mode.
struct EdgeDeltas {
    bool left, top, right, bottom;
};
constexpr EdgeDeltas kResizeEdges[] = {
    {false, false, false, false},  // 0: moving
    {true, true, false, false},    {true, false, false, false}, {true, false, false, true},
    {false, true, false, false},   {false, true, true, false},  {false, false, true, false},
    {false, false, true, true},    {false, false, false, true},
};

bool IsDropDown(const CQXWS_Object* control) {
    WORD code = QXWS_TypeCodeOf(control);
    return code == QXVM_CLASS_DROPDOWNLISTBOX || code == QXVM_CLASS_DROPDOWNPICTURELISTBOX;
}

// Also guards the index into kResizeEdges, which has rows for 0 to 8.
bool IsResizeMode(LONG mode) { return mode >= 1 && mode <= 8; }

// What a press on the control (the one under the pointer, or null) selects and answers, as
// QXWS_SurfaceSelectAtPoint describes.
CQXWS_Object* SelectPressed(CQXWS_ControlPainter* painter, UINT message, UINT keyFlags, CQXWS_Object* control);

// MouseMode 1 to 8 alone does not mean that a resize is under way: hovering over a handle sets it
// as well. The RESIZING flag, set by the press and cleared by the release, tells the two apart.
CQXWS_Object* ResizingTarget(const CQXWS_ControlPainter* painter) {
    CQXWS_Object* target = painter->DragObject;
    return target != nullptr && (target->AttributeFlags & QXWS_ATTR_RESIZING) != 0 ? target : nullptr;
}

}  // namespace

// The tests run from the most special state to the plainest: tab order, placing a new control, the
// surface's own edge, a handle, then the object under the pointer. A null answer means the press
// was used up here or hit nothing; otherwise the answer is the control it acts on. With noDrag the
// control is selected, but no move starts.
CQXWS_Object* QXWS_SurfaceMouseDown(CQXWS_ControlPainter* painter, HWND window, UINT message, LPARAM lParam,
                                    BOOL noDrag) {
    if (painter == nullptr || painter->SurfaceWindow == nullptr) return nullptr;
    CQXWS_PaintBatch batch(painter);
    HWND surface = painter->SurfaceWindow;
    UINT keys = KeyFlags();
    POINT point = SurfacePoint(painter, window, message, lParam);
    // The point is packed again in surface coordinates, so the helpers below can unpack it without
    // knowing which window the message came to.
    LPARAM packed = MAKELPARAM(point.x, point.y);
    if (GetFocus() != surface) SetFocus(surface);
    if (painter->TabOrderMode != 0) {
        QXWS_UtilTabOrderClick(painter);
        return nullptr;
    }
    if (painter->MouseMode == QXWS_MOUSE_PLACING) {
        if (!IsRightButton(message)) {
            QXWS_PlaceNewControl(painter, keys, packed);
            return nullptr;
        }
        // A right press while placing gives up the tool and then goes on as an ordinary press.
        QXWS_BackToPointer(painter);
    }
    auto classCursor = reinterpret_cast<HCURSOR>(GetClassLongPtrA(surface, GCLP_HCURSOR));
    // Both tests are needed: the class must have a sizing cursor, and that cursor must be the one
    // now shown. Over a control's handle the hover may have set another one.
    if (IsSizingCursor(classCursor) && classCursor == GetCursor()) {
        QXWS_SurfaceBeginWindowResize(painter, surface, packed);
        return nullptr;
    }
    if (IsResizeMode(painter->MouseMode)) {
        // The hover does not reset the mode when the pointer leaves a handle; it only puts the
        // cross back in CrossCursor. A resize mode with the cross showing is therefore a leftover,
        // and the press goes on to select after the mode is set to idle. A right press does the
        // same even on a handle.
        if (!IsCursor(painter->CrossCursor, IDC_CROSS) && painter->CrossCursor != nullptr && !IsRightButton(message)) {
            QXWS_SurfaceBeginResize(painter, packed);
            return nullptr;
        }
        painter->MouseMode = QXWS_MOUSE_IDLE;
        painter->CurrentTool = QXWS_CMD_TOOL_SELECTION;
    }
    CQXWS_Object* main = painter->PaintedObject;
    if (main == nullptr) return nullptr;
    if ((main->FrameFlags & (QXWS_FRAME_STANDARD_VISUAL | QXWS_FRAME_EXTERNAL_VISUAL)) != 0) {
        QXWS_UtilDeselectAll(painter, TRUE);
        return nullptr;
    }
    // One hit test serves the press: nothing between it and the selection moves a control.
    CQXWS_Object* control = QXWS_UtilHitTest(painter, point.x, point.y, {.visibleOnly = true});
    if (control == nullptr) return nullptr;
    QXWS_SubObjectsOf(painter).SetCurrentHolder(painter, control);
    // HitObject names only objects drawn without a window of their own; a press on any other
    // control clears it.
    painter->HitObject = QXWS_IsDrawingObject(control) || QXWS_IsSubObject(control) ? control : nullptr;
    if (control == main && (main->FrameFlags & QXWS_FRAME_TAB) != 0) {
        QXWS_UtilDeselectAll(painter, TRUE);
        return nullptr;
    }
    // A grid's header band belongs to the rowsheet (its column edges); elsewhere a press beside
    // the form's objects starts a rubber band, as on a free form.
    bool gridHeader = QXWS_IsGridHolder(painter, control) && InHeaderBand(painter, control);
    // A press on empty ground: CONTROL keeps the current selection, and without it the selection
    // is cleared. ClearingSelection is raised just around that and must be lowered on both paths.
    if (control == main || (QXWS_HoldsSubObjects(control) && !gridHeader)) {
        painter->ClearingSelection = 1;
        if ((keys & QXWS_KEY_CONTROL) == 0) {
            QXWS_UtilUpdateScriptCommand(painter);
            QXWS_UtilDeselectAll(painter, TRUE);
        }
        painter->ClearingSelection = 0;
        // Only a left press in the client area starts a rubber band. SurfaceButtonFlag holds the
        // band back for a single press, so it is cleared whether or not it was set.
        if (message == WM_LBUTTONDOWN && painter->SurfaceButtonFlag == 0) QXWS_SurfaceBeginBand(painter, packed);
        painter->SurfaceButtonFlag = 0;
        return nullptr;
    }
    painter->SurfaceButtonFlag = 0;
    CQXWS_Object* selected = SelectPressed(painter, message, keys, control);
    // An object within a grid form is not dragged by itself: the grid is answered in its place and
    // no move starts.
    if (selected != nullptr && QXWS_IsSubObject(selected) && QXWS_IsGridHolder(painter, selected->ParentObject))
        return selected->ParentObject;
    if (selected != nullptr && !noDrag) {
        QXWS_SurfaceBeginMove(painter, selected, point.x, point.y);
        // The mode is still idle when QXWS_SurfaceBeginMove declined, as it does in a header band
        // or with a tab page selected. No drag will repaint the control then, so the new selection
        // is shown here.
        if (painter->MouseMode == QXWS_MOUSE_IDLE)
            QXWS_InvalidateObject(painter, selected, {.hideSelection = !QXWS_IsSubObject(selected), .updateNow = true});
    }
    return selected;
}

CQXWS_Object* QXWS_SurfaceSelectAtPoint(CQXWS_ControlPainter* painter, UINT message, UINT keyFlags, LONG x, LONG y) {
    return SelectPressed(painter, message, keyFlags, QXWS_UtilHitTest(painter, x, y, {.visibleOnly = true}));
}

namespace {

// The answer is the control a drag may start from, or null when the press must not start one. A
// plain press on an unselected control replaces the selection; on a selected one it keeps the
// whole selection, so that a group can be dragged by any member. With CONTROL the press toggles
// the control and answers null, except that a right press on a selected control leaves it selected
// and answers it.
CQXWS_Object* SelectPressed(CQXWS_ControlPainter* painter, UINT message, UINT keyFlags, CQXWS_Object* control) {
    if (control == nullptr) return nullptr;
    bool control_down = (keyFlags & QXWS_KEY_CONTROL) != 0;
    bool selected = QXWS_UtilIsSelected(painter, control);
    CQXWS_Object* main = painter->PaintedObject;
    // In a painted tab object, a press on a control of the same class as that object answers the
    // control without selecting it.
    if ((main->FrameFlags & QXWS_FRAME_TAB) != 0 && QXWS_SameClass(control->ClassId, main->ClassId)) {
        if (!control_down) QXWS_UtilDeselectAll(painter, FALSE);
        QXWS_UtilStatusReset(painter);
        return control;
    }
    if (!control_down) {
        if (!selected) {
            QXWS_UtilDeselectAll(painter, FALSE);
            QXWS_UtilSelectObject(painter, control, {.select = true, .updateStatus = true});
            return control;
        }
        QXWS_UtilStatusReset(painter);
        return control;
    }
    if (!selected) {
        QXWS_UtilSelectObject(painter, control, {.select = true, .updateStatus = true});
        QXWS_InvalidateObject(painter, control, {.handlesOnly = true, .updateNow = true});
        QXWS_UtilStatusReset(painter);
        return nullptr;
    }
    if (IsRightButton(message)) {
        QXWS_UtilStatusReset(painter);
        return control;
    }
    QXWS_InvalidateObject(painter, control,
                          {.erase = true, .handlesOnly = true, .hideSelection = true, .updateNow = true});
    QXWS_UtilSelectObject(painter, control, {.select = false, .updateStatus = true});
    if (QXWS_SelectedCount(painter) == 0) QXWS_UtilUpdateScriptCommand(painter);
    QXWS_UtilStatusReset(painter);
    return nullptr;
}

}  // namespace

// Starts moving the whole selection; the control given decides only the header band test and which
// window takes the capture. Tab pages cannot be moved: a single one is dragged to a script
// instead, and a larger selection that includes one does nothing.
void QXWS_SurfaceBeginMove(CQXWS_ControlPainter* painter, CQXWS_Object* control, LONG x, LONG y) {
    if (InHeaderBand(painter, control)) return;
    if (AnyTabPageSelected(painter)) {
        if (QXWS_SelectedCount(painter) == 1) QXWS_SurfaceDragToScript(painter);
        return;
    }
    SetCapture(CaptureWindowOf(painter, control));
    painter->DragOrigin = POINT{x, y};
    painter->MouseMode = QXWS_MOUSE_MOVING;
    // A tick of 0 would read as a move already started.
    painter->ButtonDownTime = std::max<DWORD>(GetTickCount(), 1);
    // Pending painting must finish before the outlines are drawn. A paint that came later would
    // wipe them, and the next XOR draw would then leave marks where it should erase.
    UpdateWindow(painter->SurfaceWindow);
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next) {
        auto* selected = static_cast<CQXWS_Object*>(node->item);
        // Refreshes CachedRect, which may still hold the outline of an earlier drag; every step of
        // the move builds on it.
        QXWS_UtilUpdateObjectRect(painter, selected, selected->Definition);
    }
    DrawOutlines(painter);
}

// One step of a move: measures the way from DragOrigin, limits it so that the whole selection
// fits, and redraws the outlines at their new places. The controls themselves stay put until
// QXWS_SurfaceEndMove.
void QXWS_SurfaceMoveStep(CQXWS_ControlPainter* painter, HWND, LPARAM packed) {
    POINT point = Unpack(packed);
    LONG dx = point.x - painter->DragOrigin.x;
    LONG dy = point.y - painter->DragOrigin.y;
    if (dx == 0 && dy == 0) return;
    if (QXWS_SelectedCount(painter) == 1 && painter->SurfaceHost != nullptr) {
        POINT screen = point;
        ClientToScreen(painter->SurfaceWindow, &screen);
        RECT view{};
        GetWindowRect(painter->SurfaceHost, &view);
        // A single control dragged out of the host window becomes a drag to a script. The outlines
        // are erased and the mode set to idle first, so the release that follows commits no move.
        if (!PtInRect(&view, screen)) {
            ReleaseCapture();
            QXWS_SurfaceEraseMoveOutlines(painter, nullptr);
            painter->MouseMode = QXWS_MOUSE_IDLE;
            QXWS_SurfaceDragToScript(painter);
            return;
        }
    }
    // A nonzero ButtonDownTime means the press may still be a click. The move starts once the
    // pointer is further away than the system's drag distance (with a distance of 4, five pixels
    // start it and four do not) or has been held longer than the double-click time. DragOrigin is
    // left alone until then, so the first step covers the full way. QXWS_SurfaceEndMove reads the
    // zero as "moved".
    if (painter->ButtonDownTime != 0) {
        bool started = std::abs(dx) > GetSystemMetrics(SM_CXDRAG) || std::abs(dy) > GetSystemMetrics(SM_CYDRAG) ||
                       GetTickCount() > painter->ButtonDownTime + GetDoubleClickTime();
        if (!started) return;
        painter->ButtonDownTime = 0;
    }
    LONG checkWidth = g_qxwsProcess.handleWidth;
    LONG checkHeight = g_qxwsProcess.handleHeight;
    HWND clientOf = nullptr;  // the parent whose client area `client` holds
    RECT client{};
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        HWND parent = ParentWindowOf(painter, control);
        POINT topLeft{control->CachedRect.left, control->CachedRect.top};
        MapToParent(painter, parent, &topLeft, 1);
        if (parent != clientOf) {
            GetClientRect(parent, &client);
            clientOf = parent;
        }
        // A form object stays below the top of its band, where its place counts from.
        const LONG bandTop = QXWS_IsSubObject(control) ? QXWS_SubObjectsOf(painter).BandTop(control) : 0;
        // Each control narrows the same pair of deltas, so the selection keeps its arrangement and
        // the tightest member limits it. A handle's width stays within the client area: in a
        // client 300 wide with handles of 6, a control at 280 dragged by 30 moves 300 - 280 - 6 =
        // 14.
        dx = ClampDelta(dx, topLeft.x, client.right, checkWidth);
        // Taking the band's top from both position and limit moves only the upper bound. With the
        // band at 40 and the object at 45, a delta of -10 is cut to -5, and the object stops at
        // 40.
        dy = ClampDelta(dy, topLeft.y - bandTop, client.bottom - bandTop, checkHeight);
    }
    if (dx == 0 && dy == 0) return;
    // The origin advances by the way actually moved, not to the pointer. If a pointer 50 to the
    // right moved the outlines by only 20, the other 30 stay owed, and the outlines do not turn
    // back until the pointer has come back past that point.
    painter->DragOrigin.x += dx;
    painter->DragOrigin.y += dy;
    {
        // One canvas erases the outlines and draws them moved: nothing on the surface changes between.
        OutlineCanvas canvas(painter);
        DrawOutlines(painter, canvas);
        bool first = true;
        for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next) {
            auto* control = static_cast<CQXWS_Object*>(node->item);
            OffsetRect(&control->CachedRect, dx, dy);
            SnapOutline(painter, control, &control->CachedRect, first);
            first = false;
        }
        DrawOutlines(painter, canvas);
    }
    QXWS_UtilStatusReset(painter);
}

// The outlines disappear only if every CachedRect is still as it was last drawn, so this must run
// before anything updates them. The flag pointer may be null when the caller does not need it.
void QXWS_SurfaceEraseMoveOutlines(CQXWS_ControlPainter* painter, BOOL* drawingObject) {
    DrawOutlines(painter);
    if (drawingObject != nullptr) *drawingObject = AnyDrawingObjectSelected(painter) ? TRUE : FALSE;
}

void QXWS_SurfaceEndMove(CQXWS_ControlPainter* painter, HWND window, BOOL fromMouse) {
    // A release passed on by a window that does not hold the capture does not belong to this move.
    if (window != nullptr && fromMouse && GetCapture() != window) return;
    BOOL drawingObject = FALSE;
    bool counts = true;
    if (fromMouse) {
        CQXWS_Object* first = QXWS_FirstSelected(painter);
        // A mouse move counts only if it got past the click threshold and the first selected
        // control ended somewhere new. The others were moved by the same delta, so the first
        // stands for them all.
        counts = painter->ButtonDownTime == 0 && first != nullptr;
        if (counts) {
            RECT outline = first->CachedRect;
            // The update overwrites CachedRect with the control's present place for the
            // comparison. The dragged outline is put back afterwards, because both the erasing and
            // CommitMove need it.
            QXWS_UtilUpdateObjectRect(painter, first, first->Definition);
            counts = !EqualRect(&outline, &first->CachedRect);
            first->CachedRect = outline;
        }
        ReleaseCapture();
        QXWS_SurfaceEraseMoveOutlines(painter, &drawingObject);
    } else {
        // Without the mouse there are no outlines to erase and the move always counts; CommitMove
        // takes each CachedRect as it stands, so the caller must have set them.
        drawingObject = AnyDrawingObjectSelected(painter) ? TRUE : FALSE;
    }
    if (counts) {
        CQXWS_UndoGroupScope group(painter, QXWS_IDS_SIZE_MOVE);
        for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next) {
            auto* control = static_cast<CQXWS_Object*>(node->item);
            if (!QXWS_IsTabPage(control)) CommitMove(painter, control);
        }
        // A control moved in a window of its own is repainted whole by the move, handles and
        // all (or, not moved, shows what it did); the others are repainted here.
        for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next) {
            auto* control = static_cast<CQXWS_Object*>(node->item);
            if (QXWS_HandlesAloneShowSelection(painter, control)) continue;
            QXWS_InvalidateObject(painter, control,
                                  {.erase = true, .handlesOnly = !QXWS_IsDrawingObject(control), .hideSelection = true});
        }
        UpdateWindow(painter->SurfaceWindow);
    } else {
        // The press was only a click or led back to its start: nothing is written, and just the
        // handles are repainted.
        for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next)
            QXWS_InvalidateObject(painter, static_cast<CQXWS_Object*>(node->item),
                                  {.handlesOnly = true, .hideSelection = true});
        UpdateWindow(painter->SurfaceWindow);
    }
    painter->MouseMode = QXWS_MOUSE_IDLE;
    // Drawing objects have no window that repaints itself, so the whole surface is painted again,
    // without erasing its background.
    if (drawingObject) {
        InvalidateRect(painter->SurfaceWindow, kWholeClientArea, kKeepBackground);
        UpdateWindow(painter->SurfaceWindow);
    }
    QXWS_UtilStatusReset(painter);
}

// Looks for a handle under the pointer among the selected controls only; the first in list order
// whose zone holds the point wins. It leaves the control in DragObject and the zone in MouseMode
// for the press that may follow. When no zone matches, both keep their values and only the cursor
// returns to the cross.
void QXWS_SurfaceHover(CQXWS_ControlPainter* painter, HWND, LPARAM packed) {
    if (painter->TabOrderMode != 0 || QXWS_HoldsNoPlacedControls(painter->PaintedObject)) return;
    POINT point = Unpack(packed);
    HCURSOR cursor = LoadCursorA(nullptr, IDC_CROSS);
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        if (control->Definition == nullptr || QXWS_IsTabPage(control)) continue;
        if (QXWS_IsSubObject(control) && QXWS_IsGridHolder(painter, control->ParentObject)) continue;
        HandleZone zone = HandleZoneOf(painter, control, point);
        if (zone.cursor == nullptr) continue;
        cursor = LoadCursorA(nullptr, zone.cursor);
        painter->DragObject = control;
        painter->MouseMode = zone.mode;
        break;
    }
    painter->CrossCursor = cursor;
    SetCursor(cursor);
}

// Relies on the DragObject and MouseMode that the hover left behind. The flag set here makes the
// following mouse moves resize steps rather than hovers, and the cursor stays confined to the
// surface's window until QXWS_SurfaceEndResize frees it.
void QXWS_SurfaceBeginResize(CQXWS_ControlPainter* painter, LPARAM packed) {
    CQXWS_Object* target = painter->DragObject;
    if (target == nullptr || target->Definition == nullptr) return;
    SetCapture(CaptureWindowOf(painter, target));
    target->AttributeFlags |= QXWS_ATTR_RESIZING;
    QXWS_InvalidateObject(painter, target, {.erase = true, .handlesOnly = true, .updateNow = true});
    RECT bounds{};
    GetWindowRect(painter->SurfaceWindow, &bounds);
    ClipCursor(&bounds);
    painter->DragOrigin = Unpack(packed);
    RECT outline{};
    QXWS_UtilGetObjectRect(painter, target, target->Definition, &outline);
    // The edges are swapped so that left and top hold the line's begin point. For a line from (80,
    // 10) to (20, 60), bounds of 20..80 become left 80 and right 20; mode 1 then moves the begin
    // point whichever way the line runs.
    if (QXWS_IsLine(target)) {
        if (target->Definition->X > target->Definition->Width) std::swap(outline.left, outline.right);
        if (target->Definition->Y > target->Definition->Height) std::swap(outline.top, outline.bottom);
    }
    target->CachedRect = outline;
    OutlineCanvas(painter).Draw(outline, QXWS_IsLine(target));
}

// One step of a resize: the mode picks which edges follow the pointer. Width and height are judged
// separately, so a corner drag may be refused in one direction and still go on in the other.
void QXWS_SurfaceResizeStep(CQXWS_ControlPainter* painter, HWND, LPARAM packed) {
    CQXWS_Object* target = ResizingTarget(painter);
    if (target == nullptr || !IsResizeMode(painter->MouseMode)) return;
    POINT point = Unpack(packed);
    LONG dx = point.x - painter->DragOrigin.x;
    LONG dy = point.y - painter->DragOrigin.y;
    const EdgeDeltas& edges = kResizeEdges[painter->MouseMode];
    LONG left = edges.left ? dx : 0, right = edges.right ? dx : 0;
    LONG top = edges.top ? dy : 0, bottom = edges.bottom ? dy : 0;
    bool line = QXWS_IsLine(target);
    RECT& outline = target->CachedRect;
    bool refused = false;
    if (!line) {
        LONG minimumWidth = GetSystemMetrics(SM_CXSIZE) / 2;
        LONG minimumHeight = GetSystemMetrics(SM_CYSIZE) / 2 * (IsDropDown(target) ? 2 : 1);
        // Only a step that shrinks the control is refused, so one already below the minimum can
        // still be enlarged. With a minimum width of 18, an outline 20 wide whose right edge moves
        // by -5 would be 15 wide, and the step is dropped. A drop-down needs twice the minimum
        // height. Lines have no minimum, as their points may pass each other.
        bool narrows = right < 0 || left > 0;
        if ((outline.right + right) - (outline.left + left) < minimumWidth && narrows) {
            left = right = 0;
            refused = true;
        }
        bool lowers = bottom < 0 || top > 0;
        if ((outline.bottom + bottom) - (outline.top + top) < minimumHeight && lowers) {
            top = bottom = 0;
            refused = true;
        }
    }
    // The origin follows the pointer only along an axis that moved. After a refusal it keeps its
    // old value there, and the pointer is set back to it, so pointer and edge do not drift apart.
    if (left != 0 || right != 0) painter->DragOrigin.x = point.x;
    if (top != 0 || bottom != 0) painter->DragOrigin.y = point.y;
    if (refused) {
        POINT anchor = painter->DragOrigin;
        ClientToScreen(painter->SurfaceWindow, &anchor);
        SetCursorPos(anchor.x, anchor.y);
    }
    if (left != 0 || right != 0 || top != 0 || bottom != 0 || line) {
        OutlineCanvas canvas(painter);
        // Erases the old outline; this must come before the edges change, and the draw at the end
        // shows the new one.
        canvas.Draw(outline, line);
        outline.left += left;
        outline.top += top;
        outline.right += right;
        outline.bottom += bottom;
        SnapOutline(painter, target, &outline, true);
        outline.left = std::max<LONG>(outline.left, 0);
        outline.top = std::max<LONG>(outline.top, 0);
        canvas.Draw(outline, line);
    }
    QXWS_UtilStatusReset(painter);
}

void QXWS_SurfaceEraseResizeOutline(CQXWS_ControlPainter* painter, CQXWS_Object* control, BOOL* drawingObject) {
    OutlineCanvas(painter).Draw(control->CachedRect, QXWS_IsLine(control));
    if (drawingObject != nullptr) *drawingObject = QXWS_IsDrawingObject(control) ? TRUE : FALSE;
}

void QXWS_SurfaceEndResize(CQXWS_ControlPainter* painter, HWND window, BOOL fromMouse) {
    // As at the end of a move, a release from a window without the capture is ignored.
    if (window != nullptr && fromMouse && GetCapture() != window) return;
    // A keyboard resize names its control in DragObject without a handle drag under way.
    CQXWS_Object* target = fromMouse ? ResizingTarget(painter) : painter->DragObject;
    if (target == nullptr || target->Definition == nullptr) return;
    BOOL drawingObject = FALSE;
    if (fromMouse) {
        ReleaseCapture();
        ClipCursor(nullptr);
        // The outline is erased while CachedRect is still as last drawn. CommitResize then takes
        // the same rectangle as the new size, so in a keyboard resize the caller must have put the
        // outline there beforehand.
        QXWS_SurfaceEraseResizeOutline(painter, target, &drawingObject);
    } else {
        drawingObject = QXWS_IsDrawingObject(target) ? TRUE : FALSE;
    }
    target->AttributeFlags &= ~QXWS_ATTR_RESIZING;
    CommitResize(painter, target);
    painter->MouseMode = QXWS_MOUSE_IDLE;
    if (drawingObject) {
        InvalidateRect(painter->SurfaceWindow, kWholeClientArea, kKeepBackground);
        UpdateWindow(painter->SurfaceWindow);
    }
    QXWS_UtilStatusReset(painter);
}

// The band starts as an empty rectangle at the press and nothing is drawn yet; the first step
// therefore has nothing to erase. Capture and cursor clipping last until QXWS_SurfaceEndBand.
void QXWS_SurfaceBeginBand(CQXWS_ControlPainter* painter, LPARAM packed) {
    HWND surface = painter->SurfaceWindow;
    painter->MouseMode = QXWS_MOUSE_RUBBER_BAND;
    SetCapture(surface);
    RECT bounds{};
    GetWindowRect(surface, &bounds);
    ClipCursor(&bounds);
    POINT point = Unpack(packed);
    painter->DragOrigin = point;
    painter->RubberBand = RECT{point.x, point.y, point.x, point.y};
}

void QXWS_SurfaceBandStep(CQXWS_ControlPainter* painter, HWND, LPARAM packed) {
    if (painter->TabOrderMode != 0 || GetCapture() != painter->SurfaceWindow) return;
    POINT point = Unpack(packed);
    OutlineCanvas canvas(painter);
    if (!IsRectEmpty(&painter->RubberBand)) canvas.Draw(painter->RubberBand, false);
    POINT origin = painter->DragOrigin;
    // The band is kept with its edges in order whichever way the pointer went: from an origin of
    // (100, 80) to a pointer at (60, 120) it becomes 60, 80, 100, 120.
    painter->RubberBand = RECT{std::min(origin.x, point.x), std::min(origin.y, point.y), std::max(origin.x, point.x),
                               std::max(origin.y, point.y)};
    canvas.Draw(painter->RubberBand, false);
}

void QXWS_SurfaceEndBand(CQXWS_ControlPainter* painter, HWND, BOOL) {
    if (painter->TabOrderMode != 0 || GetCapture() != painter->SurfaceWindow) return;
    // The last outline has to go before the selection changes what the surface shows. A press
    // without a drag leaves the band empty, and then there is nothing to erase.
    if (!IsRectEmpty(&painter->RubberBand)) OutlineCanvas(painter).Draw(painter->RubberBand, false);
    ReleaseCapture();
    ClipCursor(nullptr);
    painter->MouseMode = QXWS_MOUSE_IDLE;
    // StatusHeld is raised while the toolbars and the selection are updated and lowered before the
    // one status reset at the end; that order must be kept.
    painter->StatusHeld = 1;
    QXSYS_UpdateToolbars(painter->Context, painter->PainterWindow);
    RECT band = painter->RubberBand;
    QXWS_UtilSelectInRect(painter, &band);
    painter->StatusHeld = 0;
    QXWS_UtilStatusReset(painter);
}

// Offers the class of the first selected control to the drag service, as a link only. Without a
// selection, a service container or the service, nothing happens, and the resulting effect is not
// looked at.
void QXWS_SurfaceDragToScript(CQXWS_ControlPainter* painter) {
    CQXWS_Object* first = QXWS_FirstSelected(painter);
    if (first == nullptr || painter->serviceContainer == nullptr) return;
    QXWS_DragItem item{};
    item.ClassId = first->ClassId;
    item.RoutineNumber = 0xFFFF;
    item.ViewCode = "WSS";
    item.EventListFlag = 1;
    void* found = nullptr;
    if (FAILED(painter->serviceContainer->QueryService(IID_IQXWS_DragDropService, &found)) || found == nullptr) return;
    CQX_IfacePtr<IQXWS_DragDropService> service;
    service.Attach(static_cast<IQXWS_DragDropService*>(found));
    DWORD effect = 0;
    service->DoDragDrop(1, &item, 0, QXDEV_DROPEFFECT_LINK, &effect);
}

void QXWS_SurfaceMouseMove(CQXWS_ControlPainter* painter, HWND window, LPARAM lParam, UINT message) {
    if (painter == nullptr || painter->SurfaceWindow == nullptr) return;
    CQXWS_PaintBatch batch(painter);
    // Without a window the point is taken to be in surface coordinates already.
    POINT point = window != nullptr ? SurfacePoint(painter, window, message, lParam) : Unpack(lParam);
    LPARAM packed = MAKELPARAM(point.x, point.y);
    LONG mode = painter->MouseMode;
    if (mode == QXWS_MOUSE_IDLE) {
        QXWS_SurfaceHover(painter, window, packed);
    } else if (mode == QXWS_MOUSE_MOVING) {
        QXWS_SurfaceMoveStep(painter, window, packed);
    } else if (IsResizeMode(mode)) {
        // A resize mode without a drag under way means the pointer was last seen on a handle, so
        // the hover runs again to follow it to another handle or off it.
        if (ResizingTarget(painter) != nullptr)
            QXWS_SurfaceResizeStep(painter, window, packed);
        else
            QXWS_SurfaceHover(painter, window, packed);
    } else if (mode == QXWS_MOUSE_RUBBER_BAND) {
        QXWS_SurfaceBandStep(painter, window, packed);
    } else if (mode == QXWS_MOUSE_SIZING_WINDOW) {
        QXWS_SurfaceWindowResizeStep(painter, window != nullptr ? window : painter->SurfaceWindow, packed);
    }
}

// The mode set by the press decides which gesture ends; in idle mode a release does nothing. A
// release on a handle that was only hovered over reaches QXWS_SurfaceEndResize, which finds no
// resizing target and returns. With fromMouse false the same routines commit a keyboard move or
// resize.
void QXWS_SurfaceMouseUp(CQXWS_ControlPainter* painter, HWND window, BOOL fromMouse) {
    if (painter == nullptr || painter->SurfaceWindow == nullptr) return;
    CQXWS_PaintBatch batch(painter);
    LONG mode = painter->MouseMode;
    if (mode == QXWS_MOUSE_MOVING)
        QXWS_SurfaceEndMove(painter, window, fromMouse);
    else if (IsResizeMode(mode))
        QXWS_SurfaceEndResize(painter, window, fromMouse);
    else if (mode == QXWS_MOUSE_RUBBER_BAND)
        QXWS_SurfaceEndBand(painter, window, fromMouse);
    else if (mode == QXWS_MOUSE_SIZING_WINDOW)
        QXWS_SurfaceEndWindowResize(painter, window, fromMouse);
}

void QXWS_SurfaceDoubleClick(CQXWS_ControlPainter* painter, HWND) {
    if (painter == nullptr || painter->TabOrderMode != 0 || painter->SurfaceWindow == nullptr) return;
    // The point comes from the cursor's present position, not from the message. Invisible controls
    // can be hit only while ShowInvisibles is on.
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(painter->SurfaceWindow, &point);
    CQXWS_Object* control =
        QXWS_UtilHitTest(painter, point.x, point.y, {.visibleOnly = painter->ShowInvisibles == 0});
    // A double click that hits nothing opens the script of the painted object itself.
    if (control == nullptr) {
        QXWS_UtilOpenScript(painter, painter->PaintedObject);
        return;
    }
    // Form objects and the controls that hold them open no script here, and CurrentControl is left
    // as it was.
    if (QXWS_IsSubObject(control) || QXWS_HoldsSubObjects(control)) return;
    painter->CurrentControl = control;
    QXWS_UtilOpenScript(painter, control);
}

BOOL QXWS_SurfaceTextEditHook(CQXWS_ControlPainter*, CQXWS_Object*, BOOL) { return TRUE; }
