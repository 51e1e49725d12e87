/*
 * Turns a press with the chosen palette tool into a new control, and drags the painted window to a
 * new size. A press finds the tool's class, snaps the point, looks up the window and class that
 * will hold the control, and hands over to QXWS_AddControl before any follow-up. A user object is
 * checked first, which leaves a group lock and an instance on the painter until
 * QXWS_ReleasePlacingHold. Resizing runs as begin, steps and end: mouse capture ties them
 * together, and only the end records the size as properties.
 */
#include "surface/control_placing.h"

#include <algorithm>
#include <span>

#include "framework/controls/captions_status.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/geometry.h"
#include "framework/controls/hit_test.h"
#include "framework/controls/insert_commands.h"
#include "framework/controls/painter_kind_traits.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_order.h"
#include "framework/controls/tab_pages.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/command_ids.h"
#include "framework/types/name_atoms.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/control_adding.h"
#include "surface/objects/object_factory.h"
#include "surface/objects/object_root.h"
#include "surface/surface_mouse.h"
#include "surface/surface_objects.h"
#include "surface/surface_pending.h"
#include "surface/undo_group_scope.h"

namespace {

// The tools placing knows beside the Insert menu's controls: the form's report, the data store
// and the context menus' user object and ActiveX control.
constexpr QXWS_InsertCommand kPlacingOnlyTools[] = {
    {QXWS_CMD_TOOL_REPORT, "", QXVM_CLASS_ROWSHEET},
    {40045, "", QXVM_CLASS_DATASTORE},
    {40059, "", QXVM_CLASS_USEROBJECT},
    {QXWS_CMD_TOOL_ACTIVEX, "", QXVM_CLASS_OLECUSTOMCONTROL},
};

// The system class a tool places, or null for a command that places nothing.
const QXWS_InsertCommand* ToolClassOf(UINT tool) {
    const std::span<const QXWS_InsertCommand> tables[] = {QXWS_InsertControlTools(), kPlacingOnlyTools};
    for (std::span<const QXWS_InsertCommand> table : tables)
        for (const QXWS_InsertCommand& entry : table)
            if (entry.command == tool) return &entry;
    return nullptr;
}

// The cursor of a scope; the previous one comes back at its end.
class CursorScope {
public:
    // SetCursor may itself answer null when there was no cursor, so set_, not previous_, tells the
    // destructor whether there is something to restore.
    explicit CursorScope(bool wait) : previous_(wait ? SetCursor(LoadCursorA(nullptr, IDC_WAIT)) : nullptr), set_(wait) {}
    ~CursorScope() {
        if (set_) SetCursor(previous_);
    }
    CursorScope(const CursorScope&) = delete;
    CursorScope& operator=(const CursorScope&) = delete;

private:
    HCURSOR previous_;
    bool set_;
};

// A user object class named like the painted user object, itself or through an ancestor.
bool DefinesItself(CQXWS_ControlPainter* painter, TypeId classId) {
    const CQXWS_Object* main = painter->PaintedObject;
    if (main == nullptr) return false;
    ClassTableRecord* table = painter->Context->ClassTable;
    // Names alone are compared, class by class up the ancestors. With a painted object named a,
    // and c derived from b derived from a, placing c is refused at the third step.
    for (TypeId id = classId; !QXVM_IsNoneClass(id); id = QXVM_GetAncestorClass(table, id)) {
        const char* name = QXVM_GetClassName(table, id);
        if (name != nullptr && QX_StrICmp(name, main->Name()) == 0) return true;
    }
    return false;
}

// The answer is always FALSE, so that a check can return the refusal directly. PlacingClass is
// cleared too, as the release leaves it set.
int Refuse(CQXWS_ControlPainter* painter, UINT stringId, const char* name) {
    char title[260] = {};
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    QXSYS_MessageBoxFmt(painter->Context, painter->PainterWindow, title, MB_ICONEXCLAMATION,
                        g_qxwsProcess.workspaceInstance, stringId, name);
    QXWS_ReleasePlacingHold(painter);
    painter->PlacingClass = QXVM_NONE_ID;
    return FALSE;
}

// The OLE command after an OLE control was placed: insert an object, or open the one it holds.
UINT OleCommandOf(const CQXWS_Object* control) {
    auto* extension = static_cast<const OleDefinitionExtension2*>(control->Definition->Extension2);
    // Stays 0 for a control without the extension, which therefore gets the insert command.
    DWORD state = 0;
    if (extension != nullptr) QXVM_OleQueryState(extension->Object, &state);
    return state == 0 ? QXWS_CMD_OLE_INSERT : QXWS_CMD_OLE_OPEN;
}

// The follow-up of a placed control: a tab's first page, an OLE control's command.
void FollowUp(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    // Set even for null and for painter kinds without a follow-up, so a failed placing leaves no
    // earlier control current.
    painter->CurrentControl = control;
    if (!QXWS_PainterKindTraitsOf(painter).placingFollowUp || control == nullptr || control->Definition == nullptr) return;
    UINT command = 0;
    WORD code = QXWS_TypeCodeOf(control);
    if (code == QXVM_CLASS_OLECONTROL) {
        command = OleCommandOf(control);
    } else if (code == QXVM_CLASS_TAB) {
        // Only a tab that is neither inherited nor in a group gets a new page; another one just
        // shows its page at index 0.
        if ((control->BindingFlags & (QXWS_BIND_INHERITED | QXWS_BIND_IN_GROUP)) == 0)
            QXWS_InsertTabPage(painter, control, TRUE);
        else
            QXWS_SelectTabPage(painter, control->Definition->Window, 0);
    }
    // Set again because the page calls above may have made another control current.
    painter->CurrentControl = control;
    // Posted rather than sent, so the command runs from the message loop after the placing has
    // returned.
    if (command != 0) PostMessageA(painter->Context->FrameWindow, WM_COMMAND, command, 0);
}

constexpr LONG kMaximumUnits = 32767;

// The most pixels that stay within 32767 units (the pixel value of 32767 units is rounded and
// may be one more).
LONG MaximumPixels(int axis, int pixelCode) {
    LONG pixels = QXVM_PixelsToUnits(kMaximumUnits, pixelCode);
    while (pixels > 0 && QXVM_PixelsToUnits(pixels, axis) > kMaximumUnits) --pixels;
    return pixels;
}

// The edge coordinate beyond which the painted window would pass 32767 units.
LONG CapToUnits(LONG point, LONG edge, LONG size, int axis, int pixelCode) {
    // size + point - edge is the size the drag would give. With edge 500, size 400 and a maximum
    // of 8000 pixels, a point at 9000 would give 8900; the answer 8100 gives exactly 8000.
    if (point <= edge || QXVM_PixelsToUnits(size + point - edge, axis) <= kMaximumUnits) return point;
    return edge - size + MaximumPixels(axis, pixelCode);
}

SHORT WindowUnits(LONG pixels, int axis) {
    // The cap comes before the narrowing: 40000 units cast straight to SHORT would turn into
    // -25536.
    return static_cast<SHORT>(std::min<LONG>(QXVM_PixelsToUnits(pixels, axis), kMaximumUnits));
}

}  // namespace

void QXWS_PlaceNewControl(CQXWS_ControlPainter* painter, UINT keyFlags, LPARAM point) {
    UINT tool = painter->CurrentTool;
    // The sub-objects get the press first; when they place something themselves, nothing more is
    // done here.
    if (QXWS_SubObjectsOf(painter).PlaceWithTool(painter, tool, keyFlags, point)) return;
    const QXWS_InsertCommand* entry = ToolClassOf(tool);
    CQXWS_Object* main = painter->PaintedObject;
    if (entry == nullptr || main == nullptr) return;
    ClassTableRecord* table = painter->Context->ClassTable;
    TypeId classId = QXVM_NONE_ID;
    TypeId containerClass = QXVM_NONE_ID;
    BOOL isNew = TRUE;
    WORD typeCode = entry->typeCode;
    CursorScope cursor(tool == QXWS_CMD_TOOL_GRAPH);
    if (tool == QXWS_CMD_TOOL_USER_OBJECT) {
        // Checked again at every press, since the hold is given up below and Shift can keep the
        // tool for another press. A failed check drops the tool even with Shift held.
        if (!QXWS_PrepareUserObjectForPlacing(painter, painter->PlacingUserObject, TRUE)) {
            QXWS_BackToPointer(painter);
            QXWS_UtilStatusReset(painter);
            return;
        }
        classId = painter->PlacingClass;
        typeCode = static_cast<WORD>(QXVM_GetClassTypeCode(table, classId));
        // The class and its type code are already copied, so the lock and the instance can go
        // before the control is added.
        QXWS_ReleasePlacingHold(painter);
        isNew = FALSE;
    }
    // The low word is the group and the high word the type code: group 1 and type code 5 give
    // 0x00050001.
    if (QXVM_IsNoneClass(classId)) classId = MAKELONG(table->SystemGroup, typeCode);
    // The cast to SHORT keeps the sign: a low word of 0xFFFE means -2, not 65534.
    LONG x = static_cast<SHORT>(LOWORD(point));
    LONG y = static_cast<SHORT>(HIWORD(point));
    RECT place{x, y, x, y};
    QXWS_UtilSnapToGrid(painter, &place, FALSE, typeCode);
    x = place.left;
    y = place.top;
    // On a tab page, x and y come back in that page's coordinates and containerClass is the page's
    // class. Null means the point can't take a control; returning before the tool is reset lets
    // the user press again elsewhere, unless the lookup itself refused the page and reset the
    // tool.
    HWND container = QXWS_FindPlacingParent(painter, &x, &y, &containerClass);
    if (container == nullptr) return;
    if ((keyFlags & QXWS_KEY_SHIFT) == 0) QXWS_BackToPointer(painter);
    QXWS_UtilDeselectAll(painter, FALSE);
    // The lookup fills in the class only for a tab page; directly on the surface the painted
    // object is the parent.
    if (QXVM_IsNoneClass(containerClass)) containerClass = main->ClassId;
    CQXWS_Object* control =
        QXWS_AddControl(painter, x, y, classId, containerClass, container, {.isNew = isNew != FALSE}, nullptr, 0, nullptr);
    FollowUp(painter, control);
}

BOOL QXWS_PrepareUserObjectForPlacing(CQXWS_ControlPainter* painter, const char* name, BOOL forPlacing) {
    if (name == nullptr || name[0] == '\0') return FALSE;
    CursorScope cursor(true);
    ClassTableRecord* table = painter->Context->ClassTable;
    // An earlier check's lock and instance are given back first, as the painter has room for one
    // of each.
    QXWS_ReleasePlacingHold(painter);
    painter->PlacingClass = QXVM_NONE_ID;
    WORD group = QXVM_FindGroup(table, nullptr, name, QXVM_CLASS_USEROBJECT);
    // When no group is found, PlacingClass stays none and control falls through to the load error
    // below.
    if (group != 0xFFFF) painter->PlacingClass = QXVM_FindClassInGroup(table, group, name);
    TypeId classId = painter->PlacingClass;
    if (!QXVM_IsNoneClass(classId)) {
        if (QXWS_IsNonVisualClass(painter->Context, classId)) return Refuse(painter, QXWS_IDS_PLACING_CLASS_DEFINITION, name);
        if (forPlacing && QXWS_PainterKindTraitsOf(painter).refusesPlacingItself && DefinesItself(painter, classId))
            return Refuse(painter, QXWS_IDS_PLACING_RECURSIVE, name);
        if (forPlacing) {
            if (QXVM_IsGroupLocked(table, group)) return Refuse(painter, QXWS_IDS_PLACING_OPEN_ELSEWHERE, name);
            // The group is noted only once the lock is taken, so the release unlocks just what was
            // locked here.
            if (QXVM_LockGroup(table, group, 0)) painter->PlacingGroup = group;
        }
        painter->PlacingInstance = QXVM_CreateInstance(table, classId);
        if (painter->PlacingInstance != nullptr) return TRUE;
    }
    // Reached both when the class wasn't found and when its instance couldn't be created; in the
    // second case a lock may already be held, hence the release.
    QXLIB_ReportLoadError(painter->Context, 0xF, painter->PainterWindow, name, "");
    QXWS_ReleasePlacingHold(painter);
    return FALSE;
}

void QXWS_SurfaceBeginWindowResize(CQXWS_ControlPainter* painter, HWND window, LPARAM) {
    // The steps ignore a window without the capture, so the drag depends on this call; it also
    // keeps mouse messages coming when the pointer leaves the window.
    SetCapture(window);
    painter->MouseMode = QXWS_MOUSE_SIZING_WINDOW;
}

void QXWS_SurfaceWindowResizeStep(CQXWS_ControlPainter* painter, HWND window, LPARAM packed) {
    CQXWS_Object* main = painter->PaintedObject;
    HWND surface = painter->SurfaceWindow;
    if (main == nullptr || window == nullptr || GetCapture() != window) return;
    RECT bounds{};
    GetWindowRect(surface, &bounds);
    POINT point{static_cast<SHORT>(LOWORD(packed)), static_cast<SHORT>(HIWORD(packed))};
    ClientToScreen(window, &point);
    point.x = CapToUnits(point.x, bounds.right, main->Main().FrameWidth, 1, 3);
    point.y = CapToUnits(point.y, bounds.bottom, main->Main().FrameHeight, 2, 4);
    LONG width = point.x - bounds.left;
    LONG height = point.y - bounds.top;
    // The surface's class cursor tells which edge is dragged: the vertical arrows keep the width,
    // the horizontal ones the height, and with another cursor both follow the pointer.
    HCURSOR edge = reinterpret_cast<HCURSOR>(GetClassLongPtrA(surface, GCLP_HCURSOR));
    if (edge == LoadCursorA(nullptr, IDC_SIZENS)) width = bounds.right - bounds.left;
    if (edge == LoadCursorA(nullptr, IDC_SIZEWE)) height = bounds.bottom - bounds.top;
    HWND view = painter->SurfaceHost;
    if (view != nullptr) {
        RECT stale{};
        GetClientRect(view, &stale);
        POINT newCorner{bounds.left + width, bounds.top + height};
        ScreenToClient(view, &newCorner);
        // Shrinking uncovers part of the host, so only the strip beyond the new edge is repainted:
        // a new bottom at 400 with a border of 1 starts it at 401. When neither side shrinks, the
        // whole client area stays marked.
        if (height < bounds.bottom - bounds.top)
            stale.top = newCorner.y + GetSystemMetrics(SM_CYBORDER);
        else if (width < bounds.right - bounds.left)
            stale.left = newCorner.x + GetSystemMetrics(SM_CXBORDER);
        InvalidateRect(view, &stale, FALSE);
    }
    // A pointer dragged past the left or top edge gives a negative size; the system's caption
    // button size is the least allowed.
    width = std::max<LONG>(width, GetSystemMetrics(SM_CXSIZE));
    height = std::max<LONG>(height, GetSystemMetrics(SM_CYSIZE));
    // The bounds are in screen coordinates, but MoveWindow places a child in its parent's client
    // coordinates.
    POINT place{bounds.left, bounds.top};
    ScreenToClient(GetParent(surface), &place);
    MoveWindow(surface, place.x, place.y, width, height, TRUE);
    // For these kinds the object's own window fills the surface, so it and the size in its
    // definition must follow the surface's new client area.
    if ((main->FrameFlags & (QXWS_FRAME_STANDARD_VISUAL | QXWS_FRAME_TAB | QXWS_FRAME_EXTERNAL_VISUAL)) != 0 &&
        main->Definition != nullptr && main->Definition->Window != nullptr) {
        RECT client{};
        GetClientRect(surface, &client);
        main->Definition->Width = client.right;
        main->Definition->Height = client.bottom;
        MoveWindow(main->Definition->Window, 0, 0, client.right, client.bottom, TRUE);
        InvalidateRect(main->Definition->Window, kWholeClientArea, kEraseBackground);
        if (QXWS_TypeCodeOf(main) == QXVM_CLASS_TAB) QXWS_UtilLayoutTabPages(painter, main, main->Definition);
        QXWS_UtilStatusReset(painter);
    }
    painter->Modified = 1;
    UpdateWindow(surface);
}

void QXWS_SurfaceEndWindowResize(CQXWS_ControlPainter* painter, HWND window, BOOL) {
    // The capture is released only if this window still holds it, so as not to take it from
    // another one.
    if (window != nullptr && GetCapture() == window) ReleaseCapture();
    painter->MouseMode = QXWS_MOUSE_IDLE;
    CQXWS_Object* main = painter->PaintedObject;
    if (main == nullptr) return;
    // The steps set no properties; setting both here makes the whole drag one undo group.
    CQXWS_UndoGroupScope group(painter, QXWS_IDS_SIZE_MOVE);
    main->BeginMoveSize();
    main->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), WindowUnits(main->Main().FrameWidth, 1));
    main->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height), WindowUnits(main->Main().FrameHeight, 2));
    main->EndMoveSize();
}

// May be called at any time and repeatedly: 0xFFFF and null mark nothing held, and both are
// restored here. PlacingClass is left as it is.
void QXWS_ReleasePlacingHold(CQXWS_ControlPainter* painter) {
    ClassTableRecord* table = painter->Context->ClassTable;
    if (painter->PlacingGroup != 0xFFFF) QXVM_UnlockGroup(table, painter->PlacingGroup);
    painter->PlacingGroup = 0xFFFF;
    if (painter->PlacingInstance != nullptr)
        QXVM_DestroyInstance(table, static_cast<RuntimeInstance*>(painter->PlacingInstance));
    painter->PlacingInstance = nullptr;
}

void QXWS_BackToPointer(CQXWS_ControlPainter* painter) {
    QXSYS_UpdateToolbars(painter->Context, painter->PainterWindow);
    painter->MouseMode = QXWS_MOUSE_IDLE;
    painter->CurrentTool = QXWS_CMD_TOOL_SELECTION;
}
