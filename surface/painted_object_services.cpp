/*
 * Picks, prepares and shows the context menu for a right click on the painted object, and offers
 * services for scripts, colours, window styles and window searches. A click runs from the hit test
 * to QXWS_ControlMenuAt, where a Choose function leaves its menu in painter->PopupMenu; the items
 * are then grayed for the hit control and the popup is tracked. The menus stay in the painter's
 * slots between clicks, so item states are set again at each showing, and QXWS_DestroyPainterMenus
 * frees them. CurrentControl carries the clicked control on to later steps such as
 * QXWS_ScriptInvoke.
 */
#include "surface/painted_object_services.h"

#include <cstring>

#include "framework/controls/captions_status.h"
#include "framework/controls/clip_header.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/geometry.h"
#include "framework/controls/hit_test.h"
#include "framework/controls/painter_kind_traits.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_order.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/qx_string.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter_factory.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/surface_objects.h"
#include "surface/surface_pending.h"

namespace {

// The painter's menu caches (SurfaceMenus), one per kind of context menu; the tab page's menu
// is kept in FurtherPopups[0] (FurtherPopups[1] is the menu painter's).
enum MenuSlot : int {
    // The values index SurfaceMenus directly, so a new slot needs room in that array. Several
    // types of control share one slot when they use the same menu.
    kControlSlot,
    kDrawingSlot,
    kFormObjectSlot,
    kRowsheetSlot,
    kRowsheetSecondSlot,
    kSurfaceSlot,
    kOleSlot,
    kTabSlot,
};

// Items grayed on an inherited control, or on every control of a painted standard control.
constexpr UINT kInheritedGrayItems[] = {QXWS_CMD_DUPLICATE, QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK,
                                        QXWS_CMD_DELETE,    QXWS_CMD_CUT,            QXWS_CMD_COPY};
// The tab page menu has its own command ids for cut, delete and copy, so graying the general edit
// items does not reach them and they need this separate list.
constexpr UINT kInheritedTabPageItems[] = {QXWS_CMD_TAB_PAGE_CUT, QXWS_CMD_TAB_PAGE_DELETE, QXWS_CMD_TAB_PAGE_COPY};

// The painted object's kinds (FrameFlags) that make a hit on it a hit on the surface.
constexpr DWORD kSurfaceKinds = 0x31300 | 0xD;
// The types whose context menu is the plain control menu.
constexpr WORD kPlainControlTypes[] = {
    QXVM_CLASS_PICTURE,        QXVM_CLASS_STATICTEXT,    QXVM_CLASS_CHECKBOX,       QXVM_CLASS_DROPDOWNLISTBOX,
    QXVM_CLASS_DROPDOWNPICTURELISTBOX, QXVM_CLASS_GRAPH, QXVM_CLASS_GROUPBOX,       QXVM_CLASS_HPROGRESSBAR,
    QXVM_CLASS_HSCROLLBAR,     QXVM_CLASS_HTRACKBAR,     QXVM_CLASS_LISTBOX,        QXVM_CLASS_PICTURELISTBOX,
    QXVM_CLASS_LISTVIEW,       QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_RADIOBUTTON,    QXVM_CLASS_RICHTEXTEDIT,
    QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_STATICHYPERLINK, QXVM_CLASS_TREEVIEW,     QXVM_CLASS_VPROGRESSBAR,
    QXVM_CLASS_VSCROLLBAR,     QXVM_CLASS_VTRACKBAR,     QXVM_CLASS_EDITMASK,       QXVM_CLASS_PICTUREHYPERLINK,
};
constexpr WORD kDrawingTypes[] = {QXVM_CLASS_LINE, QXVM_CLASS_OVAL, QXVM_CLASS_RECTANGLE, QXVM_CLASS_ROUNDRECTANGLE};

template <size_t N>
bool Contains(const WORD (&codes)[N], WORD code) {
    for (WORD listed : codes)
        if (listed == code) return true;
    return false;
}

HMENU LoadContextMenu(CQXWS_ControlPainter* painter, UINT id) {
    return LoadMenuA(painter->Instance, MAKEINTRESOURCEA(id));
}

// The cached menu of the slot, loaded once.
HMENU CachedMenu(CQXWS_ControlPainter* painter, HMENU& cache, UINT id, bool* loadedNow = nullptr) {
    // Must be read before the load below fills the slot. A load that fails leaves the slot null,
    // so the next call tries again and reports a new load again.
    if (loadedNow != nullptr) *loadedNow = cache == nullptr;
    // The id counts only while the slot is empty; a filled slot returns the menu it already holds,
    // whatever id is passed.
    if (cache == nullptr) cache = LoadContextMenu(painter, id);
    return cache;
}

// A menu loaded anew, the slot's previous copy destroyed first.
HMENU FreshMenu(CQXWS_ControlPainter* painter, HMENU& cache, UINT id) {
    // PopupMenu may still hold the handle destroyed here, so the caller has to store the returned
    // menu in PopupMenu before anything else uses it.
    if (cache != nullptr) DestroyMenu(cache);
    cache = LoadContextMenu(painter, id);
    return cache;
}

void GrayItem(HMENU menu, UINT item, bool gray) {
    // A search by command also looks into submenus, so callers may pass either the loaded menu bar
    // or its popup. An id that the menu lacks changes nothing.
    EnableMenuItem(menu, item, MF_BYCOMMAND | (gray ? MF_GRAYED : MF_ENABLED));
}

// The clip of this process holds objects that may be pasted here.
bool ClipOffered(bool tabPage) {
    // The header pointer alone is not enough: another program may have replaced the clipboard's
    // contents since the copy, which the format test detects.
    const ClipHeader* clip = g_qxwsProcess.controlClip;
    if (clip == nullptr || !IsClipboardFormatAvailable(CQXWS_Painter::ClipFormats().controls)) return false;
    // A tab page goes only into a tab and other objects only onto the surface. A clip with both
    // SingleObject and SingleTabPage set is therefore offered for a tab but not for the surface.
    return tabPage ? clip->SingleTabPage != 0 : clip->SingleObject != 0 && clip->SingleTabPage == 0;
}

// The first extension record of a rowsheet control names its data object.
bool NamesDataObject(const ControlDefinition* definition) {
    // Extension1 is read as a pointer to a record whose first field is the name pointer. A missing
    // record, a null name and an empty name all count as no data object.
    auto* name = static_cast<const char* const*>(definition->Extension1);
    return name != nullptr && *name != nullptr && **name != '\0';
}

// One slot serves two different menus here, so the menu is loaded anew each time; a cached one
// could belong to the other kind of object clicked before. The custom control menu is used as
// loaded, while the container menu gets its items grayed from the object's state.
void ChooseOleMenu(CQXWS_ControlPainter* painter, const ControlDefinition* definition) {
    QXVM_OleObject* object = QXVM_OleObjectOf(definition);
    DWORD kind = 0;
    QXVM_OleOp3210(object, &kind);
    HMENU& cache = painter->SurfaceMenus[kOleSlot];
    if (kind != 0) {
        painter->PopupMenu = FreshMenu(painter, cache, QXWS_MENU_OLE_CUSTOM_CONTROL);
        return;
    }
    HMENU menu = FreshMenu(painter, cache, QXWS_MENU_OLE_CONTAINER);
    DWORD contents = 0;
    DWORD pasteable = 0;
    QXVM_OleQueryState(object, &contents);
    QXVM_OleOp3595(object, &pasteable);
    // Clearing and opening need contents, pasting needs something to paste. An empty container
    // with a pasteable clipboard thus has the first two grayed and paste special enabled. Both
    // values start at 0, so a query that writes nothing leaves the items grayed.
    GrayItem(menu, QXWS_CMD_OLE_CLEAR, contents == 0);
    GrayItem(menu, QXWS_CMD_OLE_OPEN, contents == 0);
    GrayItem(menu, QXWS_CMD_OLE_PASTE_SPECIAL, pasteable == 0);
    painter->PopupMenu = menu;
}

void ChooseTabMenu(CQXWS_ControlPainter* painter, const CQXWS_Object* tab) {
    HMENU menu = FreshMenu(painter, painter->SurfaceMenus[kTabSlot], QXWS_MENU_TAB);
    // This binding bit blocks everything that would add a page: both insert items are grayed, and
    // paste is grayed even when the clip holds a tab page.
    bool fixedPages = (tab->BindingFlags & QXWS_BIND_IN_GROUP) != 0;
    GrayItem(menu, QXWS_CMD_PASTE_INTO, fixedPages || !ClipOffered(true));
    GrayItem(menu, QXWS_CMD_INSERT_TAB_PAGE, fixedPages);
    GrayItem(menu, QXWS_CMD_INSERT_USER_OBJECT_PAGE, fixedPages);
    painter->PopupMenu = menu;
}

void ChooseTabPageMenu(CQXWS_ControlPainter* painter, const CQXWS_Object* page) {
    HMENU menu = FreshMenu(painter, painter->FurtherPopups[0], QXWS_MENU_TAB_PAGE);
    for (UINT item : kInheritedTabPageItems) GrayItem(menu, item, QXWS_IsInherited(page));
    painter->PopupMenu = menu;
}

void ChooseButtonMenu(CQXWS_ControlPainter* painter) {
    bool loadedNow = false;
    HMENU menu = CachedMenu(painter, painter->SurfaceMenus[kControlSlot], QXWS_MENU_CONTROL, &loadedNow);
    if (loadedNow && menu != nullptr && painter->ScriptsEnabled == 0)
        ModifyMenuA(menu, QXWS_CMD_SCRIPT_OF_CONTROL, MF_BYCOMMAND | MF_STRING, QXWS_CMD_SCRIPT_OF_CONTROL, "&Action...");
    painter->PopupMenu = menu;
}

// With scripts enabled, the control's data object decides whether it can be modified. Without
// scripts, a control that holds sub-objects gets the form menu and any other the plain one. The
// first two cases share a slot that is not reloaded once filled, so ScriptsEnabled has to stay the
// same while that slot holds a menu.
void ChooseRowsheetMenu(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    if (painter->ScriptsEnabled != 0) {
        HMENU menu = CachedMenu(painter, painter->SurfaceMenus[kRowsheetSlot], QXWS_MENU_ROWSHEET);
        GrayItem(menu, QXWS_CMD_MODIFY_ROWSHEET, !NamesDataObject(control->Definition));
        painter->PopupMenu = menu;
    } else if (QXWS_HoldsSubObjects(control)) {
        painter->PopupMenu = CachedMenu(painter, painter->SurfaceMenus[kRowsheetSlot], QXWS_MENU_FORM_ROWSHEET);
    } else {
        painter->PopupMenu =
            CachedMenu(painter, painter->SurfaceMenus[kRowsheetSecondSlot], QXWS_MENU_ROWSHEET_NO_SCRIPTS);
    }
}

// The menu of the control by its type code; any other type leaves the current menu.
void ChooseControlMenu(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    WORD code = QXWS_TypeCodeOf(control);
    // Without a definition PopupMenu keeps its earlier value, as it does for a type that none of
    // the branches below lists.
    if (control->Definition == nullptr) return;
    if (code == 0) {
        painter->PopupMenu = CachedMenu(painter, painter->SurfaceMenus[kFormObjectSlot], QXWS_MENU_FORM_OBJECT);
    } else if (code == QXVM_CLASS_USEROBJECT) {
        // A tab page is a user object by type code, so it has to be told apart here before the
        // general control menu is chosen.
        if (QXWS_IsTabPage(control))
            ChooseTabPageMenu(painter, control);
        else
            painter->PopupMenu = CachedMenu(painter, painter->SurfaceMenus[kControlSlot], QXWS_MENU_CONTROL);
    } else if (code == QXVM_CLASS_ROWSHEET || code == QXVM_CLASS_DATASTORE) {
        ChooseRowsheetMenu(painter, control);
    } else if (code == QXVM_CLASS_COMMANDBUTTON || code == QXVM_CLASS_PICTUREBUTTON) {
        ChooseButtonMenu(painter);
    } else if (Contains(kPlainControlTypes, code)) {
        painter->PopupMenu = CachedMenu(painter, painter->SurfaceMenus[kControlSlot], QXWS_MENU_CONTROL);
    } else if (Contains(kDrawingTypes, code)) {
        painter->PopupMenu = CachedMenu(painter, painter->SurfaceMenus[kDrawingSlot], QXWS_MENU_DRAWING_OBJECT);
    } else if (code == QXVM_CLASS_OLECONTROL || code == QXVM_CLASS_OLECUSTOMCONTROL) {
        ChooseOleMenu(painter, control->Definition);
    } else if (code == QXVM_CLASS_TAB) {
        ChooseTabMenu(painter, control);
    }
}

// Whether the edit items are grayed for the hit control.
bool EditItemsGrayed(const CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    // Three cases gray the items: the painted object is a standard visual one, whatever control
    // was hit; the painted object is a tab and the hit control has its very class; or the control
    // is inherited. With no painted object, only inheritance decides.
    const CQXWS_Object* main = painter->PaintedObject;
    if (main != nullptr && (main->FrameFlags & QXWS_FRAME_STANDARD_VISUAL) != 0) return true;
    if (main != nullptr && (main->FrameFlags & QXWS_FRAME_TAB) != 0 && QXWS_SameClass(main->ClassId, control->ClassId))
        return true;
    return QXWS_IsInherited(control);
}


bool IsButtonWithClass(const CQXWS_Object* control) {
    // A low word of 0xFFFF in the class id excludes the button, so QXWS_ScriptInvoke does nothing
    // for it when scripts are disabled.
    WORD code = QXWS_TypeCodeOf(control);
    return (code == QXVM_CLASS_COMMANDBUTTON || code == QXVM_CLASS_PICTUREBUTTON) && LOWORD(control->ClassId) != 0xFFFF;
}

// Style bits of a form rowsheet control from its attribute and binding bits.
struct StyleBit {
    // The control's bit and the window style bits it turns into. The numbers are unrelated, so the
    // flags can't be copied over as they are: 0x2000 becomes WS_HSCROLL, and 0x80 becomes
    // WS_CAPTION, which already includes WS_BORDER.
    DWORD flag;
    DWORD style;
};
constexpr StyleBit kRowsheetAttributeStyles[] = {
    {0x80, WS_CAPTION},     {0x400, WS_BORDER},     {0x800, WS_SYSMENU},        {0x1000, WS_THICKFRAME},
    {0x2000, WS_HSCROLL},   {0x4000, WS_VSCROLL},   {0x8000, WS_MAXIMIZEBOX},   {0x10000, WS_MINIMIZEBOX},
};
constexpr StyleBit kRowsheetBindingStyles[] = {{0x200, 0x1}, {0x400, 0x2}, {0x400000, 0x800}};

// The types whose windows take the painted window's colour.
constexpr WORD kMainColourTypes[] = {QXVM_CLASS_COMMANDBUTTON, QXVM_CLASS_PICTUREBUTTON, QXVM_CLASS_DROPDOWNLISTBOX,
                                     QXVM_CLASS_DROPDOWNPICTURELISTBOX};

}  // namespace

void QXWS_RightMouse(CQXWS_ControlPainter* painter, CQXWS_Object*, POINT point) {
    // The hit test needs client coordinates but TrackPopupMenu needs screen coordinates, so a copy
    // is converted and the original point is passed on.
    POINT client = point;
    ScreenToClient(painter->SurfaceWindow, &client);
    QXWS_ControlMenuAt(painter, QXWS_UtilHitTest(painter, client.x, client.y, {.visibleOnly = painter->ShowInvisibles == 0}),
                       point);
}

void QXWS_ControlMenuAt(CQXWS_ControlPainter* painter, CQXWS_Object* control, POINT point) {
    // No hit, or a hit on an object of one of the surface kinds, opens the surface menu.
    // CurrentControl is then left to QXWS_ChooseSurfaceMenu.
    bool onSurface = control == nullptr || (control->FrameFlags & kSurfaceKinds) != 0;
    if (onSurface) {
        QXWS_ChooseSurfaceMenu(painter);
    } else {
        painter->CurrentControl = control;
        ChooseControlMenu(painter, control);
    }
    if (painter->PopupMenu == nullptr) return;
    // A loaded menu resource is a menu bar, and TrackPopupMenu shows only a popup, so its first
    // submenu is taken.
    HMENU popup = GetSubMenu(painter->PopupMenu, 0);
    if (popup == nullptr) return;
    if (!onSurface) {
        // Enables as well as grays: the same cached menu may have been shown for an inherited
        // control before, and its items would otherwise stay gray for the next one.
        bool gray = EditItemsGrayed(painter, control);
        for (UINT item : kInheritedGrayItems) GrayItem(popup, item, gray);
    }
    // Stored before tracking, which returns only once the menu has closed. The chosen command goes
    // to the frame window as a message, so its handler can read the point from here.
    painter->PopupPoint = point;
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, point.x, point.y, 0, painter->Context->FrameWindow, nullptr);
}

void QXWS_ChooseSurfaceMenu(CQXWS_ControlPainter* painter) {
    if (!QXWS_PainterKindTraitsOf(painter).surfaceMenu) return;
    const CQXWS_Object* main = painter->PaintedObject;
    // No painted object gives no kinds, so the tests on kinds below fail and main is not
    // dereferenced through them.
    DWORD kinds = main != nullptr ? main->FrameFlags : 0;
    UINT id = QXWS_MENU_WINDOW_SURFACE;
    const QXWS_PainterKindTraits& traits = QXWS_PainterKindTraitsOf(painter);
    if (traits.nonVisualSurfaceMenu ||
        (traits.classKindOfObject && (kinds & (QXWS_FRAME_CUSTOM_CLASS | QXWS_FRAME_NON_VISUAL)) != 0)) {
        id = QXWS_MENU_NONVISUAL_SURFACE;
    } else if (traits.classKindOfObject && (kinds & QXWS_FRAME_EXTERNAL_VISUAL) != 0) {
        id = QXWS_MENU_CUSTOM_USER_OBJECT_SURFACE;
        // For this kind the first control in the list becomes the current one, or none when the
        // list is missing or empty. The non-visual branch above leaves CurrentControl as it was.
        QXVM_LIST controls = painter->ControlList;
        painter->CurrentControl =
            controls != nullptr && controls->first != nullptr ? static_cast<CQXWS_Object*>(controls->first->item) : nullptr;
    } else {
        painter->CurrentControl = nullptr;
    }
    HMENU menu = CachedMenu(painter, painter->SurfaceMenus[kSurfaceSlot], id);
    painter->PopupMenu = menu;
    HMENU popup = menu != nullptr ? GetSubMenu(menu, 0) : nullptr;
    if (popup == nullptr) return;
    // GetMenuState answers -1 for an item that is not there, so the menu's own contents decide
    // which items to set. A menu with a properties item needs only its paste item set; any other
    // gets the class items below.
    if (GetMenuState(popup, QXWS_CMD_SURFACE_PROPERTIES, MF_BYCOMMAND) != static_cast<UINT>(-1)) {
        GrayItem(popup, QXWS_CMD_PASTE_INTO, !ClipOffered(false));
        return;
    }
    bool customClass = (kinds & QXWS_FRAME_CUSTOM_CLASS) != 0;
    bool autoInstantiate = customClass && main->Main().AutoInstantiateEditable != 0;
    GrayItem(popup, QXWS_CMD_AUTO_INSTANTIATE, !autoInstantiate);
    if (customClass) QXWS_UtilCheckMenuItem(painter, QXWS_CMD_AUTO_INSTANTIATE, main->Main().AutoInstantiate != 0);
    GrayItem(popup, QXWS_CMD_CLASS_PROXY, !customClass);
}

void QXWS_ScriptInvoke(CQXWS_ControlPainter* painter, const TypeId* classId) {
    // Without scripts the class id is ignored and an action is chosen instead, only for a button:
    // the current control, or the selected one if exactly one is selected.
    if (painter->ScriptsEnabled == 0) {
        CQXWS_Object* target = painter->CurrentControl;
        if (target == nullptr && QXWS_SelectedCount(painter) == 1) target = QXWS_FirstSelected(painter);
        if (target == nullptr || !IsButtonWithClass(target)) return;
        // SelectAction gets only the painter, so the target is passed through CurrentControl for
        // the length of the call and the earlier value put back afterwards.
        CQXWS_Object* kept = painter->CurrentControl;
        painter->CurrentControl = target;
        QXWS_SubObjectsOf(painter).SelectAction(painter);
        painter->CurrentControl = kept;
        return;
    }
    if (painter->bus == nullptr || classId == nullptr) return;
    HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    EntryLocation request{};
    request.ClassId = *classId;
    request.RoutineNumber = 0xFFFF;
    request.ViewCode = "WSS";
    request.DeclarationKind = QXWS_PainterKindTraitsOf(painter).scriptCommand;
    QXWS_ShowRoutine(painter, &request, nullptr);
    SetCursor(previous);
}

// Starts from the child window styles and adds one style for each bit found in the two tables. An
// enabled control with attribute bits 0x2400 and binding bits 0x600 gets WS_BORDER and WS_HSCROLL
// from the first and 0x1 and 0x2 from the second, 0x46900003 in all.
DWORD QXWS_SetRSStyle(CQXWS_ControlPainter*, CQXWS_Object* control) {
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    if ((control->AttributeFlags & QXWS_ATTR_ENABLED) == 0) style |= WS_DISABLED;
    for (const StyleBit& bit : kRowsheetAttributeStyles)
        if ((control->AttributeFlags & bit.flag) != 0) style |= bit.style;
    for (const StyleBit& bit : kRowsheetBindingStyles)
        if ((control->BindingFlags & bit.flag) != 0) style |= bit.style;
    return style;
}

void QXWS_SetMainBackColor(CQXWS_ControlPainter* painter, DWORD colour) {
    CQXWS_Object* main = painter->PaintedObject;
    // FrameBackColor keeps the colour as it was passed, before the conversion to RGB, so the
    // comparison is between unconverted values. An equal colour skips the new brush and all the
    // repainting.
    if (main == nullptr || main->Main().FrameBackColor == colour) return;
    // The painted object owns its brush, and a GDI object has to be deleted before its only handle
    // is overwritten, or it leaks.
    if (main->Main().FrameBrush != nullptr) DeleteObject(main->Main().FrameBrush);
    main->Main().FrameBackColor = colour;
    main->Main().FrameBrush = CreateSolidBrush(QXVM_ColorToRGB(colour));
    // The window test matters: InvalidateRect with a null handle repaints every window on the
    // screen. The loop below tests each control's window for the same reason.
    if (painter->SurfaceWindow != nullptr) InvalidateRect(painter->SurfaceWindow, kWholeClientArea, kEraseBackground);
    for (QXVM_ListNode* node = painter->ControlList != nullptr ? painter->ControlList->first : nullptr; node != nullptr;
         node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        if (control->Definition != nullptr && control->Definition->Window != nullptr &&
            Contains(kMainColourTypes, QXWS_TypeCodeOf(control)))
            InvalidateRect(control->Definition->Window, kWholeClientArea, kEraseBackground);
    }
    QXWS_UtilSetStyleBarColors(painter, 4, colour, painter->StyleBarColors[7]);
}

UINT QXWS_DefaultPointerStringId(const ControlDefinition* definition) {
    constexpr WORD kTextPointerTypes[] = {QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_EDITMASK};
    // A missing definition counts as type code 0 and gets the arrow.
    WORD code = definition != nullptr ? static_cast<WORD>(definition->TypeCode) : 0;
    return Contains(kTextPointerTypes, code) ? QXWS_IDS_IBEAM_POINTER : QXWS_IDS_ARROW_POINTER;
}

LONG_PTR QXWS_FindPainterObject(HWND window) {
    // The search begins at the parent, so the window passed in is not itself examined. A null
    // window or one without a parent gives 0.
    for (HWND ancestor = window != nullptr ? GetParent(window) : nullptr; ancestor != nullptr;
         ancestor = GetParent(ancestor)) {
        char name[128] = {};
        GetClassNameA(ancestor, name, sizeof name);
        // Only the first six characters count, in any case, so a class named QXWORK60 matches too.
        // A matching window that has no object does not end the search; it goes on to the next
        // ancestor.
        if (_strnicmp(name, "qxwork", 6) != 0) continue;
        if (LONG_PTR object = QXSYS_GetWindowObject(nullptr, ancestor)) return object;
    }
    return 0;
}

BOOL QXWS_SendToDescendants(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    BOOL answered = FALSE;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        // The recursion comes first, so the deepest windows get the message before their parents.
        // Its answer does not stop the child itself from being sent the message below; one nonzero
        // answer anywhere makes the result TRUE.
        if (GetWindow(child, GW_CHILD) != nullptr && QXWS_SendToDescendants(child, message, wParam, lParam))
            answered = TRUE;
        if (SendMessageA(child, message, wParam, lParam) != 0) answered = TRUE;
    }
    return answered;
}

void QXWS_DestroyPainterMenus(CQXWS_ControlPainter* painter) {
    // PopupMenu only borrows a handle from one of the slots, so it is cleared and not destroyed,
    // which would free the same menu twice. The slots are set to null so that a second call does
    // nothing and a later click loads the menus again.
    painter->PopupMenu = nullptr;
    for (HMENU& menu : painter->SurfaceMenus) {
        if (menu != nullptr) DestroyMenu(menu);
        menu = nullptr;
    }
    for (HMENU& menu : painter->FurtherPopups) {
        if (menu != nullptr) DestroyMenu(menu);
        menu = nullptr;
    }
}

void QXWS_UtilOpenScript(CQXWS_ControlPainter* painter, CQXWS_Object* control) {
    CQXWS_Object* target = control;
    const CQXWS_Object* main = painter->PaintedObject;
    // With no control given, the first selected one is the target, unless the painted object is a
    // standard visual one; the painted object is the last choice.
    if (target == nullptr && QXWS_SelectedCount(painter) > 0 && main != nullptr &&
        (main->FrameFlags & QXWS_FRAME_STANDARD_VISUAL) == 0)
        target = QXWS_FirstSelected(painter);
    if (target == nullptr) target = painter->PaintedObject;
    // Stores the argument and not the target found above. With null passed, scripts disabled and
    // two controls selected, QXWS_ScriptInvoke therefore finds no single target and does nothing,
    // while with scripts enabled it uses the class of the first.
    painter->CurrentControl = control;
    if (target != nullptr)
        QXWS_ScriptInvoke(painter, &target->ClassId);
    else
        MessageBeep(0);
    QXSYS_UpdateToolbars(painter->Context, painter->PainterWindow);
}

void QXWS_UtilSelectUserObject(CQXWS_ControlPainter* painter, HWND owner) {
    UINT entryType = QXWS_PainterKindTraitsOf(painter).placedUserObjectEntryType;
    PainterRequest chosen = QXLIB_SelectObjectDialog(painter->Context, entryType, owner, nullptr, 0, 0);
    if (chosen.Mode == QXLIB_ACTION_OPEN) {
        QX_StrCpyBounded(painter->PlacingUserObject, sizeof painter->PlacingUserObject, chosen.EntryName);
        return;
    }
    // Any answer but open clears the name, so a cancelled dialog does not leave the user object
    // chosen earlier in place.
    painter->PlacingUserObject[0] = '\0';
    if (chosen.Mode != QXLIB_ACTION_NEW) return;
    auto* request = static_cast<PainterRequest*>(QXVM_HeapAlloc(painter->Heap, sizeof(PainterRequest), 0));
    if (request == nullptr) return;
    // The heap block is cleared so that every field other than Mode reaches QXWS_Create as zero.
    // If the allocation fails, no painter is opened and the name stays empty.
    std::memset(request, 0, sizeof *request);
    request->Mode = 1;
    QXWS_Create(0, 1024, 0, request, painter->Context);
}
