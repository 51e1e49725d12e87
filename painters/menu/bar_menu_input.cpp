// The WYSIWYG menu view's input: its window messages, the mouse (picking, selecting, opening
// drop-downs, dragging), the arrow keys, the item popup, and dropping dragged items.
#include <cstdlib>

#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "painters/menu/bar_menu_layout_view.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

// The commands that make no sense on the menu itself (the root item).
constexpr UINT kNotForTheRoot[] = {QXWS_CMD_INSERT_MENU_ITEM, QXWS_CMD_INSERT_MENU_ITEM_AT_END,
                                   QXWS_CMD_MENU_ITEM_TEXT,   QXWS_CMD_CUT,
                                   QXWS_CMD_COPY,             QXWS_CMD_PASTE,
                                   QXWS_CMD_DUPLICATE,        QXWS_CMD_DELETE_MENU_ITEM};

// The halves are cast to short because a captured mouse reports negative coordinates left of or
// above the window: a low word of 0xFFFB must become -5, not 65531.
POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
}

// The walk starts at the item itself, so an item counts as part of its own subtree; FindDropPlace
// relies on that to refuse moving an item into itself or below itself.
bool IsInSubtreeOf(const CQXWS_MenuItem* item, const CQXWS_MenuItem* ancestor) {
    for (const CQXWS_MenuItem* walk = item; walk != nullptr; walk = walk->Parent)
        if (walk == ancestor) return true;
    return false;
}

}  // namespace

// Messages that end in return 0 are finished here; WM_SIZE and everything not listed go on to the
// base class.
LRESULT CQXWS_BarMenuLayoutView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        clientWidth = LOWORD(lParam);
        clientHeight = HIWORD(lParam);
        // The box of the bar spans the client width and the scroll ranges depend on both sizes, so
        // a new size needs a layout from the root down.
        if (menu != nullptr && menu->RootItem != nullptr) LayoutFrom(menu->RootItem.get());
        break;
    case WM_PAINT: OnPaint(); return 0;
    case WM_LBUTTONDOWN: OnLeftButtonDown(PointOf(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
    case WM_LBUTTONUP: OnLeftButtonUp(static_cast<UINT>(wParam), PointOf(lParam)); return 0;
    case WM_LBUTTONDBLCLK: OnLeftDoubleClick(PointOf(lParam)); return 0;
    case WM_RBUTTONDOWN: OnRightButtonDown(PointOf(lParam)); return 0;
    case WM_RBUTTONUP: OnRightButtonUp(PointOf(lParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(static_cast<UINT>(wParam)); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam)); return 0;
    }
    return CQXWS_MenuLayoutView::WindowProc(message, wParam, lParam);
}

// ---- Mouse ----

void CQXWS_BarMenuLayoutView::OnLeftButtonDown(POINT point) {
    // The text being typed is committed before the click can change the current item; OnNotify
    // answers this message with EndEditText(TRUE).
    BroadcastViewMessage(nullptr, QXWSN_COMMITEDITS, 0);
    SetCapture(window);
    buttonDown = TRUE;
    downPoint = point;
    // Must be saved before SetCurrentItem. The button-up compares the hit item with it to tell a
    // first click on an item from a second click on the item that was already current.
    previousCurrent = currentItem;
    if (CQXWS_MenuItem* hit = HitTest(point.x, point.y, nullptr, nullptr)) SetCurrentItem(hit, TRUE);
}

void CQXWS_BarMenuLayoutView::OnMouseMove(UINT keys, POINT point) {
    if (!buttonDown || !(keys & MK_LBUTTON)) return;
    // Small movements still count as a click; going past the distance on either axis starts a
    // drag.
    if (std::abs(point.x - downPoint.x) <= QXWS_MENU_DRAG_DISTANCE &&
        std::abs(point.y - downPoint.y) <= QXWS_MENU_DRAG_DISTANCE)
        return;
    // The click ends here, before the drag runs: with buttonDown cleared, a later button-up finds
    // no click to finish and leaves the selection and the drop-downs as they are.
    buttonDown = FALSE;
    ReleaseCapture();
    if (currentItem != nullptr && dragDrop) {
        DWORD effect = QXDEV_DROPEFFECT_NONE;
        dragDrop->DoDragDrop(QXWS_DRAG_MENU_ITEM, currentItem, 0, QXDEV_DROPEFFECT_MOVE, &effect);
    }
    // DragOver may have left its mark on the last item it passed, so the mark is removed however
    // the drag ended.
    EraseFeedback();
}

void CQXWS_BarMenuLayoutView::OnLeftButtonUp(UINT keys, POINT point) {
    // Read before SetFocus below, because AfterClick starts text editing only when the view had
    // the focus already; the click that brings the focus here does not open the editor.
    bool hadFocus = GetFocus() == window;
    if (!hadFocus) ::SetFocus(window);
    bool wasDown = buttonDown;
    buttonDown = FALSE;
    if (GetCapture() == window) ReleaseCapture();
    // Without a button-down of its own, as after a drag or a double click, the release does no hit
    // test and changes nothing further.
    CQXWS_MenuItem* hit = wasDown ? HitTest(point.x, point.y, nullptr, nullptr) : nullptr;
    if (hit == nullptr) return;
    bool shift = (keys & MK_SHIFT) != 0, control = (keys & MK_CONTROL) != 0;
    ClickSelection(hit, shift, control);
    AfterClick(hit, hadFocus, shift || control);
}

// SHIFT selects the range from the anchor (the item current before the click when there is no
// anchor yet); CTRL toggles; a plain click clears the selection.
void CQXWS_BarMenuLayoutView::ClickSelection(CQXWS_MenuItem* hit, bool shift, bool control) {
    if (shift) {
        if (anchorItem == nullptr) anchorItem = previousCurrent != nullptr ? previousCurrent : currentItem;
        SelectRange(hit);
    } else {
        anchorItem = nullptr;
    }
    if (control) {
        // The item that was current before the click is brought in first, but only when there is
        // no multiple selection yet, it is not selected already and it is not the root.
        if (hit != previousCurrent && previousCurrent != nullptr && !HasMultiSelection() &&
            !IsItemSelected(previousCurrent) && previousCurrent->Parent != nullptr)
            SetItemSelected(previousCurrent, FALSE);
        SetItemSelected(hit, IsItemSelected(hit));
    }
    if (!shift && !control) ClearSelection();
}

// Moving to another item closes a sibling's drop-down and opens the item's; a second click on
// the current item closes its drop-down, or starts editing its text.
void CQXWS_BarMenuLayoutView::AfterClick(CQXWS_MenuItem* hit, bool hadFocus, bool modifiers) {
    QXWS_BarMenuLayout* layout = LayoutOf(hit);
    if (hit != previousCurrent) {
        // HitTest returns only children of some level, never the root, so hit->Parent is not null
        // here.
        for (CQXWS_MenuItem* sibling = hit->Parent->FirstChild; sibling != nullptr; sibling = sibling->NextSibling)
            if (sibling != hit && LayoutOf(sibling) != nullptr && !LayoutOf(sibling)->collapsed)
                ShowDropDown(sibling, FALSE);
        if (hit->FirstChild != nullptr) ShowDropDown(hit, TRUE);
        return;
    }
    // An item with an open drop-down only closes it. Editing needs a further click, with the view
    // already focused and neither SHIFT nor CTRL held.
    if (hit->FirstChild != nullptr && layout != nullptr && !layout->collapsed) ShowDropDown(hit, FALSE);
    else if (hadFocus && !modifiers) BeginEditText();
}

// The button-up that follows a double click ends the click: its capture goes, nothing more.
void CQXWS_BarMenuLayoutView::OnLeftDoubleClick(POINT point) {
    CQXWS_MenuItem* hit = HitTest(point.x, point.y, nullptr, nullptr);
    // The first click of the pair made its item current, so a second click that lands on a
    // different item is ignored.
    if (hit == nullptr || hit != currentItem) return;
    // The item is announced before the command is sent, so that listeners know which item is
    // current when the painter window handles the command.
    BroadcastViewMessage(Sink(), QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(hit));
    SendMessageA(painterWindow, WM_COMMAND, MAKEWPARAM(QXWS_CMD_SCRIPT_OF_CONTROL, 0), 0);
}

void CQXWS_BarMenuLayoutView::OnRightButtonDown(POINT point) {
    ::SetFocus(window);
    CQXWS_MenuItem* hit = HitTest(point.x, point.y, nullptr, nullptr);
    if (hit != nullptr && hit != currentItem) SetCurrentItem(hit, TRUE);
}

void CQXWS_BarMenuLayoutView::OnRightButtonUp(POINT point) {
    if (menu == nullptr || menu->RootItem == nullptr) return;
    CQXWS_MenuItem* hit = HitTest(point.x, point.y, nullptr, nullptr);
    // An empty menu has no cell that could be hit, so its popup opens at any point; otherwise the
    // point must lie on the current item.
    bool empty = menu->RootItem->FirstChild == nullptr;
    if ((hit != nullptr && hit == currentItem) || empty) ShowPopup(point);
}

// The chosen command goes to the view's groups, else to the painter window.
void CQXWS_BarMenuLayoutView::ShowPopup(POINT point) {
    if (currentItem == nullptr && menu->RootItem->FirstChild == nullptr) SetCurrentItem(menu->RootItem.get(), TRUE);
    // The popup is a submenu of the loaded resource and is destroyed together with it, so both
    // ways out call DestroyMenu on the resource only.
    HMENU resource = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_BAR_MENU_ITEM));
    HMENU popup = resource != nullptr ? GetSubMenu(resource, 0) : nullptr;
    if (popup == nullptr) {
        if (resource != nullptr) DestroyMenu(resource);
        return;
    }
    if (currentItem == menu->RootItem.get())
        for (UINT id : kNotForTheRoot) EnableMenuItem(popup, id, MF_BYCOMMAND | MF_GRAYED);
    SetMenuPopupStates(popup);
    // TrackPopupMenu takes screen coordinates, while the mouse message gave client ones.
    ClientToScreen(window, &point);
    UINT chosen = static_cast<UINT>(
        TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, point.x, point.y, 0, window, nullptr));
    DestroyMenu(resource);
    // TPM_RETURNCMD makes TrackPopupMenu return the command instead of posting it, with 0 when the
    // user dismisses the popup. The first of the two handlers that accepts the command ends the
    // search.
    if (chosen == 0 || ExecViewCommand(chosen) || ExecEditCommand(chosen)) return;
    SendMessageA(painterWindow, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
}

// ---- Keys ----

void CQXWS_BarMenuLayoutView::OnKeyDown(UINT key) {
    // LayoutOf returns null for a null item, so this also covers a view without a current item.
    QXWS_BarMenuLayout* layout = LayoutOf(currentItem);
    if (layout == nullptr) return;
    // Taken before SetCurrentItem, since the move depends on whether the drop-down of the item
    // being left is open.
    bool open = currentItem->FirstChild != nullptr && !layout->collapsed;
    QXWS_MenuKeyMove move = QXWS_MenuKeyTarget(currentItem, key, open);
    if (move.target == nullptr) return;
    SetCurrentItem(move.target, TRUE);
    if (move.keepOpen) ShowDropDown(move.target, TRUE);
    // Paints at once, so that each step shows while an arrow key is held down.
    UpdateWindow(window);
}

// ---- Dropping ----

// The target is the hit item; in its right fifth the items go in as its first children, in its
// first half after its previous sibling (before it when it is the first). The dragged item
// itself and, for a move, its own subtree refuse.
bool CQXWS_BarMenuLayoutView::FindDropPlace(POINT client, bool copy, DropPlace* place) {
    BOOL firstHalf = FALSE, rightFifth = FALSE;
    CQXWS_MenuItem* hit = HitTest(client.x, client.y, &firstHalf, &rightFifth);
    // The current item stands for the dragged one, as OnMouseMove starts the drag with it. A copy
    // may land inside the item's own subtree, but not on the item itself.
    if (hit == nullptr || hit == currentItem || (!copy && IsInSubtreeOf(hit, currentItem))) return false;
    *place = DropPlace{hit, QXWS_PLACE_AFTER, false};
    // The right fifth wins over the first half. With siblings A, B and C, the first half of C
    // gives "after B", the second half of C "after C", and the first half of A, which has no
    // previous sibling, "before A".
    if (rightFifth) *place = DropPlace{hit, QXWS_PLACE_FIRST_CHILD, true};
    else if (firstHalf && hit->PrevSibling != nullptr) place->target = hit->PrevSibling;
    else if (firstHalf) place->placement = QXWS_PLACE_BEFORE;
    return true;
}

HRESULT CQXWS_BarMenuLayoutView::DragEnter(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                                           DWORD* effect) {
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

HRESULT CQXWS_BarMenuLayoutView::DragOverAgain(DWORD kind, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD allowed,
                                               DWORD* effect) {
    return DragOver(kind, data, keyState, x, y, allowed, effect);
}

// Called again and again during a drag, it changes nothing in the menu: it reports the effect,
// shows the status text and draws the mark. CTRL is read on every call, so the user can switch
// between move and copy midway.
HRESULT CQXWS_BarMenuLayoutView::DragOver(DWORD, LPVOID, DWORD keyState, LONG x, LONG y, DWORD, DWORD* effect) {
    bool copy = (keyState & MK_CONTROL) != 0;
    if (effect != nullptr) *effect = copy ? QXDEV_DROPEFFECT_COPY : QXDEV_DROPEFFECT_MOVE;
    // Overwrites the effect set just above, so that a refused place does not report a move or
    // copy.
    auto refuse = [effect] {
        if (effect != nullptr) *effect = QXDEV_DROPEFFECT_NONE;
        return S_FALSE;
    };
    if (!copy && currentItem != nullptr && currentItem->Inherited) {
        UpdateMenuStatusBar(QXWS_IDS_MENU_ITEM_INHERITED, TRUE);
        return refuse();
    }
    // The old mark goes before the place is looked up, so a refused place is left without one.
    EraseFeedback();
    POINT client{x, y};
    ScreenToClient(window, &client);
    DropPlace place{};
    if (!FindDropPlace(client, copy, &place)) return refuse();
    if (place.firstChild) UpdateMenuStatusBar(QXWS_IDS_MENU_FIRST_CHILD_INSERT, TRUE);
    DrawFeedback(place.target, place.firstChild, place.placement == QXWS_PLACE_BEFORE);
    return S_OK;
}

HRESULT CQXWS_BarMenuLayoutView::Drop(DWORD, LPVOID data, DWORD keyState, LONG x, LONG y, DWORD, DWORD* effect) {
    // Every early return below thus reports that nothing was dropped; only a completed drop sets
    // another effect.
    if (effect != nullptr) *effect = QXDEV_DROPEFFECT_NONE;
    auto* dragged = static_cast<CQXWS_MenuItem*>(data);
    bool copy = (keyState & MK_CONTROL) != 0;
    POINT client{x, y};
    ScreenToClient(window, &client);
    DropPlace place{};
    // FindDropPlace fills place only when it succeeds, so found has to be tested before
    // place.target is used.
    bool found = currentItem != nullptr && dragged != nullptr && FindDropPlace(client, copy, &place);
    EraseFeedback();
    if (!found || place.target->Parent == currentItem) return S_FALSE;
    // This is the place the item already has. With siblings A, B and C and B dragged, the first
    // half of C gives "after B", which is B itself.
    if (place.placement == QXWS_PLACE_AFTER && place.target == dragged) return S_FALSE;
    // The item that would come right behind the dropped ones: the target's next sibling, its first
    // child, or the target itself when dropping before it. It is null at the end of a level.
    CQXWS_MenuItem* following = place.placement == QXWS_PLACE_AFTER         ? place.target->NextSibling
                                : place.placement == QXWS_PLACE_FIRST_CHILD ? place.target->FirstChild
                                                                            : place.target;
    // Nothing may be put directly ahead of an inherited item, and an inherited item can be copied
    // but not moved.
    if ((following != nullptr && following->Inherited) || (dragged->Inherited && !copy)) {
        UpdateMenuStatusBar(QXWS_IDS_MENU_ITEM_INHERITED, TRUE);
        UpdateMenuStatusBar(QXWS_IDS_MENU_CANT_MOVE, TRUE);
        return S_FALSE;
    }
    LRESULT refused = MoveOrCopyMenuItems(dragged, place.target, place.placement);
    if (HasMultiSelection()) ClearSelection();
    BroadcastViewMessage(nullptr, QXWSN_MODIFIED, 0);
    // A nonzero answer leaves the effect at none, as set at the start.
    if (refused != 0) return S_FALSE;
    if (effect != nullptr) *effect = copy ? QXDEV_DROPEFFECT_COPY : QXDEV_DROPEFFECT_MOVE;
    return S_OK;
}
