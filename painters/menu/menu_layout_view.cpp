/*
 * Tracks a menu view's current item and selection and keeps both in step with the other listeners
 * on the bus and the painter's status bar. A change of the current item takes effect at once but
 * is announced only when a timer runs out, by way of WindowProc and PublishCurrentItem. Selection
 * changes are broadcast immediately, one item per message. In the other direction, OnNotify turns
 * bus messages into changes of this state or passes them to the OnMenu handlers. The current item,
 * the anchor, the selection and its parent all point into the model's tree, so they are dropped
 * when an item is deleted or the menu detached.
 */
#include "painters/menu/menu_layout_view.h"

#include "framework/module/com_helpers.h"
#include "framework/module/invalidate_arguments.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "painters/menu/menu_clipboard.h"
#include "painters/menu/menu_painter.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Counts the views constructed and not yet destroyed; it is atomic, so views on different threads
// cannot lose a count.
std::atomic<LONG> g_liveMenuViews{0};

constexpr int kSelectionBuckets = 217;
constexpr int kInheritedCapacity = 20;  // "Inherited": at most 19 characters

}  // namespace

CQXWS_MenuLayoutView::CQXWS_MenuLayoutView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : CQXWS_View(container, viewPane) {
    ++g_liveMenuViews;
    // In a container without a menu painter these fields are not set here; SetPaneText and
    // StatusMessage test painterWindow and context before they use them.
    if (CQXWS_MenuPainter* painter = CQXWS_MenuPainter::Of(container)) {
        context = painter->context;
        painterWindow = painter->Window();
        if (context != nullptr) {
            heap = context->Heap;
            classTable = context->ClassTable;
        }
    }
    selection.InitHashTable(kSelectionBuckets);
    QXWS_RegisterMenuClipFormat();
}

CQXWS_MenuLayoutView::~CQXWS_MenuLayoutView() { --g_liveMenuViews; }

LONG CQXWS_MenuLayoutView::LiveCount() { return g_liveMenuViews; }

LRESULT CQXWS_MenuLayoutView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == QXWS_CURRENT_ITEM_TIMER) {
        PublishCurrentItem();
        return 0;
    }
    return CQXWS_View::WindowProc(message, wParam, lParam);
}

void CQXWS_MenuLayoutView::OnDestroy() {
    // The timer is stopped while the window handle is still valid, and the cleared pendingTimer
    // keeps a later ForgetMenu from killing it again on a destroyed window.
    if (pendingTimer != 0) KillTimer(window, QXWS_CURRENT_ITEM_TIMER);
    pendingTimer = 0;
    CQXWS_View::OnDestroy();
}

// A WM_COMMAND 40317 of the view itself (the in-place editor's Tab) inserts the next item here;
// every other command goes to the frame.
LRESULT CQXWS_MenuLayoutView::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    if (commandId == QXWS_CMD_INSERT_MENU_ITEM_AFTER && control == nullptr) {
        ExecViewCommand(commandId);
        return 0;
    }
    return CQXWS_View::OnCommand(commandId, control, notifyCode);
}

// A listener can answer by writing through lParam, as the retype case of OnNotify does. The
// pointer leads to a local, so it is good only until Broadcast returns; with no bus, or no
// listener that writes, the answer stays 0.
LRESULT CQXWS_MenuLayoutView::BroadcastViewMessage(IQXWS_NotifySink* sender, UINT message, WPARAM wParam) {
    LRESULT answer = 0;
    if (bus != nullptr) bus->Broadcast(sender, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

// Callers test the result for null: UndoGroup then opens no group and CancelNewItemEdit returns
// FALSE.
CQX_IfacePtr<IQXWS_UndoManager> CQXWS_MenuLayoutView::UndoManager() const {
    return QueryServiceAs<IQXWS_UndoManager>(serviceContainer.Get(), IID_IQXWS_UndoManager);
}

// ---- Attachment ----

void CQXWS_MenuLayoutView::AttachMenu(CQXWS_MenuModel* model) {
    menu = model;
    // The root is set directly and not through SetCurrentItem, so attaching starts no timer and
    // announces nothing.
    currentItem = model != nullptr ? model->RootItem.get() : nullptr;
    OnAfterSave();
}

// OnNotify calls this before ForgetMenu, while menu and currentItem are still set.
void CQXWS_MenuLayoutView::DetachMenu() {}
void CQXWS_MenuLayoutView::BeginEditText() {}

// The pane shows the menu's name: the root item's.
void CQXWS_MenuLayoutView::OnAfterSave() {
    if (pane == nullptr || menu == nullptr || menu->RootItem == nullptr) return;
    CQX_StringPtr caption = QX_MakeString(menu->RootItem->Name);
    if (caption) pane->SetCaption(caption.Get());
}

// While unattached, the view takes the painter's model and, when the painter has a current
// item, publishes it to every listener.
void CQXWS_MenuLayoutView::OnQuerySelection() {
    // A view already attached ignores the query; attaching again would throw its current item back
    // to the root.
    if (menu != nullptr) return;
    CQXWS_MenuPainter* painter = CQXWS_MenuPainter::Of(serviceContainer.Get());
    if (painter == nullptr) return;
    // Attaching comes first, so that menu is set by the time the messages below go out.
    AttachMenu(painter->Model());
    if (CQXWS_MenuItem* current = painter->CurrentItem()) {
        BroadcastViewMessage(nullptr, QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(current));
        BroadcastViewMessage(nullptr, QXWSN_CURRENTOBJECT, reinterpret_cast<WPARAM>(current->TypeObject.Get()));
    }
}

// The painter is closing and its model goes: nothing of it may be published or read later.
void CQXWS_MenuLayoutView::ForgetMenu() {
    if (pendingTimer != 0) KillTimer(window, QXWS_CURRENT_ITEM_TIMER);
    pendingTimer = 0;
    // The set is emptied without deselection messages, unlike in ClearSelection, since those would
    // carry pointers to items that are going away.
    selection.RemoveAll();
    menu = nullptr;
    currentItem = nullptr;
    selectionParent = nullptr;
    anchorItem = nullptr;
}

// ---- The current item ----

// A burst of changes restarts the timer each time, so that only the last item is published.
void CQXWS_MenuLayoutView::SetCurrentItem(CQXWS_MenuItem* item, BOOL notify) {
    // The item becomes current at once and only its announcement waits. MoveOrCopy depends on
    // this: it makes the target current and then calls PasteBlock, which reads currentItem
    // straight away.
    if (item == nullptr || item == currentItem) return;
    currentItem = item;
    // The last change decides for the whole burst: item A with TRUE followed within the delay by
    // item B with FALSE broadcasts neither, and only the status bar is updated.
    pendingNotify = notify;
    if (pendingTimer != 0) KillTimer(window, QXWS_CURRENT_ITEM_TIMER);
    // Without a window there is no timer, so the change is not announced.
    pendingTimer = window != nullptr ? SetTimer(window, QXWS_CURRENT_ITEM_TIMER, QXWS_CURRENT_ITEM_DELAY, nullptr) : 0;
}

// The property list shows every selected sibling when two or more are selected, else the
// current item.
void CQXWS_MenuLayoutView::PublishCurrentItem() {
    // A window timer repeats until it is killed; without this the item would be published again
    // after every delay.
    KillTimer(window, QXWS_CURRENT_ITEM_TIMER);
    pendingTimer = 0;
    if (currentItem == nullptr) return;
    if (pendingNotify) {
        BroadcastViewMessage(Sink(), QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(currentItem));
        // The root has no parent, for which SelectedChildrenOf returns an empty list, so the loop
        // below can use Parent without a test.
        if (SelectedChildrenOf(currentItem->Parent).size() >= 2) {
            // The held pointers keep the references alive while the plain array is with the
            // listeners; an item without the interface is left out of the array.
            std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> held;
            std::vector<IQXWS_PropertyCollection*> objects;
            for (CQXWS_MenuItem* child = currentItem->Parent->FirstChild; child != nullptr; child = child->NextSibling) {
                if (!IsItemSelected(child)) continue;
                held.push_back(QueryAs<IQXWS_PropertyCollection>(child->TypeObject.Get()));
                if (held.back()) objects.push_back(held.back().Get());
            }
            // The message carries no count, so a null pointer ends the array.
            objects.push_back(nullptr);
            BroadcastViewMessage(Sink(), QXWSN_OBJECTSELECTION, reinterpret_cast<WPARAM>(objects.data()));
        } else {
            BroadcastViewMessage(Sink(), QXWSN_CURRENTOBJECT, reinterpret_cast<WPARAM>(currentItem->TypeObject.Get()));
        }
    }
    UpdateMenuStatusBar(0, FALSE);
}

// ---- Selection ----

BOOL CQXWS_MenuLayoutView::IsItemSelected(CQXWS_MenuItem* item) const {
    return item != nullptr && selection.Lookup(item) != 0;
}

void CQXWS_MenuLayoutView::AddToSelection(CQXWS_MenuItem* item, BOOL notify) {
    if (item == nullptr) return;
    // An inherited item is selected all the same; the user is only told that it cannot be moved,
    // and DeleteMenuItems and a move leave it out later.
    if (item->Inherited) {
        StatusMessage(QXWS_IDS_MENU_ITEM_INHERITED, kStatusError);
        SetPaneString(kMovePane, QXWS_IDS_MENU_CANT_MOVE, kPaneCapacity);
    } else if (context != nullptr) {
        QXSYS_StatusMessage(context, context->HostResources, kStatusIdleText, 0);
    }
    // The map serves as a set: the value is 1 because IsItemSelected reads 0 as not selected.
    selection.SetAt(item, 1);
    if (!notify) return;
    QXWS_MenuItemSelection change{item, TRUE};
    BroadcastViewMessage(Sink(), QXWSN_MENUITEMSELECTED, reinterpret_cast<WPARAM>(&change));
}

void CQXWS_MenuLayoutView::RemoveFromSelection(CQXWS_MenuItem* item, BOOL notify) {
    // An item outside the set causes no message, so SelectRange and ClearSelection can pass every
    // sibling without testing it first.
    if (!IsItemSelected(item)) return;
    selection.RemoveKey(item);
    if (!notify) return;
    QXWS_MenuItemSelection change{item, FALSE};
    BroadcastViewMessage(Sink(), QXWSN_MENUITEMSELECTED, reinterpret_cast<WPARAM>(&change));
}

// Keeps two rules: the selected items share one parent, and an item is not selected together with
// its parent.
void CQXWS_MenuLayoutView::SetItemSelected(CQXWS_MenuItem* item, BOOL deselect) {
    if (item == nullptr) return;
    if (item->Parent != nullptr && IsItemSelected(item->Parent)) RemoveFromSelection(item->Parent, TRUE);
    // ClearSelection leaves selectionParent null, which lets the next line adopt the new item's
    // parent. With items selected under one submenu, a click under another therefore starts a
    // fresh selection there.
    if (selectionParent != nullptr && selectionParent != item->Parent) ClearSelection();
    if (selectionParent == nullptr && !IsItemSelected(item)) selectionParent = item->Parent;
    if (deselect) RemoveFromSelection(item, TRUE);
    else AddToSelection(item, TRUE);
}

// The anchor's and the item's positions among the parent's children bound the range; an anchor
// that is no child counts as the first position.
void CQXWS_MenuLayoutView::SelectRange(CQXWS_MenuItem* item) {
    if (item == nullptr || item->Parent == nullptr) return;
    if (selectionParent != nullptr && selectionParent != item->Parent) ClearSelection();
    selectionParent = item->Parent;
    int itemPosition = 0;
    int anchorPosition = 0;
    int position = 0;
    // Two passes are needed, because the anchor may stand before or after the item and the range
    // is known only once both are found.
    for (CQXWS_MenuItem* child = item->Parent->FirstChild; child != nullptr; child = child->NextSibling, ++position) {
        if (child == item) itemPosition = position;
        if (child == anchorItem) anchorPosition = position;
    }
    // With the anchor at position 3 and the item at 1, positions 1 to 3 end up selected and all
    // others deselected; with an anchor under another parent the range is 0 to 1.
    const int first = std::min(itemPosition, anchorPosition);
    const int last = std::max(itemPosition, anchorPosition);
    SetRedrawMode(TRUE);
    position = 0;
    for (CQXWS_MenuItem* child = item->Parent->FirstChild; child != nullptr; child = child->NextSibling, ++position) {
        if (position >= first && position <= last) {
            // Children already selected are skipped, so listeners hear only of real changes.
            if (!IsItemSelected(child)) AddToSelection(child, TRUE);
        } else {
            RemoveFromSelection(child, TRUE);
        }
    }
    SetRedrawMode(FALSE);
}

// An item leaving the tree leaves the selection too: the undo unit that keeps it may destroy
// it, and the set must never point at it then.
void CQXWS_MenuLayoutView::ForgetItem(CQXWS_MenuItem* item) {
    if (item == nullptr) return;
    // The item goes straight out of the set, without a deselection message.
    selection.RemoveKey(item);
    if (selectionParent == item) selectionParent = nullptr;
    if (anchorItem == item) anchorItem = nullptr;
}

// Every selected item is deselected, the current item's siblings and parent first, so that the
// set is empty whichever parent it was filled under.
void CQXWS_MenuLayoutView::ClearSelection() {
    if (context != nullptr) QXSYS_StatusMessage(context, context->HostResources, kStatusIdleText, 0);
    if (currentItem != nullptr && currentItem->Parent != nullptr) {
        for (CQXWS_MenuItem* child = currentItem->Parent->FirstChild; child != nullptr; child = child->NextSibling)
            RemoveFromSelection(child, TRUE);
        RemoveFromSelection(currentItem->Parent, TRUE);
    }
    const int left = selection.GetCount();
    if (left > 0) {
        // The keys are copied out first, because RemoveFromSelection changes the map while the
        // loop runs.
        std::vector<CQXWS_MenuItem*> items(static_cast<size_t>(left));
        std::vector<DWORD_PTR> values(static_cast<size_t>(left));
        selection.GetAll(items.data(), values.data(), left);
        for (CQXWS_MenuItem* item : items) RemoveFromSelection(item, TRUE);
    }
    selectionParent = nullptr;
}

// ---- Redraw batches ----

// Batches do not nest: a begin inside a batch keeps the cursor saved by the first, and the
// first end closes the batch.
void CQXWS_MenuLayoutView::SetRedrawMode(BOOL on) {
    if (on) {
        SendMessageA(RedrawTarget(), WM_SETREDRAW, FALSE, 0);
        BroadcastViewMessage(Sink(), QXWSN_MENUREDRAW, 0);
        HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
        // A second begin gets the wait cursor back from SetCursor; saving that would leave the
        // wait cursor showing after the batch.
        if (!inRedrawBatch) savedCursor = previous;
        inRedrawBatch = TRUE;
        return;
    }
    // This is reached in a nested use: MoveOrCopy opens a batch, PasteBlock begins again and its
    // end closes it, so the outer end finds no batch and only sets the arrow.
    if (!inRedrawBatch) {
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
        return;
    }
    inRedrawBatch = FALSE;
    SendMessageA(RedrawTarget(), WM_SETREDRAW, TRUE, 0);
    // Other views answer with SetRedraw, which does not broadcast, so the message does not go
    // round again.
    BroadcastViewMessage(Sink(), QXWSN_MENUREDRAW, 1);
    SetCursor(savedCursor);
    savedCursor = nullptr;
    // Turning redraw back on does not repaint by itself. If nothing is waiting to be painted, the
    // whole client area is invalidated so that changes made during the batch appear.
    if (RedrawTarget() == window && !GetUpdateRect(window, nullptr, FALSE)) InvalidateRect(window, kWholeClientArea, kEraseBackground);
}

void CQXWS_MenuLayoutView::SetRedraw(BOOL redraw) {
    SendMessageA(RedrawTarget(), WM_SETREDRAW, redraw, 0);
    if (RedrawTarget() == window && !GetUpdateRect(window, nullptr, FALSE)) InvalidateRect(window, kWholeClientArea, kEraseBackground);
}

// ---- Status bar ----

void CQXWS_MenuLayoutView::SetPaneText(int paneIndex, const char* text) {
    if (painterWindow != nullptr) QXSYS_SetStatusPaneText(painterWindow, paneIndex, text);
}

void CQXWS_MenuLayoutView::SetPaneString(int paneIndex, UINT stringId, size_t capacity) {
    // The temporary string lives until the end of the full expression, so its text is valid
    // throughout the SetPaneText call.
    SetPaneText(paneIndex, QXWS_LoadModuleString(stringId, static_cast<int>(capacity)).c_str());
}

void CQXWS_MenuLayoutView::StatusMessage(UINT stringId, DWORD flags) {
    if (context != nullptr) QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, stringId, flags);
}

void CQXWS_MenuLayoutView::UpdateMenuStatusBar(UINT messageId, BOOL flag) {
    if (currentItem == nullptr) return;
    // An inherited item named m_edit shows as "m_edit - " and the loaded word. Its move pane is
    // left alone here, which keeps a notice set by AddToSelection; an item of the menu's own
    // clears it.
    if (currentItem->Inherited) {
        std::string name = std::string(currentItem->Name) + " - " +
                           QXWS_LoadModuleString(QXWS_IDS_MENU_INHERITED, kInheritedCapacity);
        SetPaneText(kNamePane, name.c_str());
    } else {
        SetPaneText(kNamePane, currentItem->Name);
        SetPaneText(kMovePane, "");
        SetPaneText(kThirdPane, "");
    }
    // A messageId of 0, as PublishCurrentItem passes, matches no case and leaves the panes as set
    // above.
    switch (messageId) {
    case QXWS_IDS_MENU_CANT_MOVE:
    case QXWS_IDS_MENU_CANT_INSERT_MOVE:
        if (flag) SetPaneString(kMovePane, messageId, kPaneCapacity);
        else SetPaneText(kMovePane, "");
        break;
    case QXWS_IDS_MENU_FIRST_CHILD_INSERT:
        StatusMessage(messageId, 0);
        break;
    case QXWS_IDS_MENU_ITEM_INHERITED:
        StatusMessage(messageId, kStatusError);
        break;
    default:
        break;
    }
}

// ---- The bus ----

HRESULT CQXWS_MenuLayoutView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_MENUITEMADDED:
        OnMenuItemAdded(reinterpret_cast<CQXWS_MenuItem*>(wParam));
        return 0;
    case QXWSN_MENUITEMDELETED:
        // The item leaves the selection before the handler runs, so the handler already sees a
        // selection without it.
        ForgetItem(reinterpret_cast<CQXWS_MenuItem*>(wParam));
        OnMenuItemDeleted(reinterpret_cast<CQXWS_MenuItem*>(wParam));
        return 0;
    case QXWSN_MENUITEMCHANGED:
        OnMenuItemChanged(reinterpret_cast<const QXWS_MenuItemChange*>(wParam));
        return 0;
    case QXWSN_MENUITEMMOVED:
        OnMenuItemMoved(reinterpret_cast<const QXWS_MenuItemMove*>(wParam));
        return 0;
    case QXWSN_MENUITEMSELECTED:
        OnMenuItemSelected(reinterpret_cast<const QXWS_MenuItemSelection*>(wParam));
        return 0;
    case QXWSN_MENUATTACH:
        AttachMenu(reinterpret_cast<CQXWS_MenuModel*>(wParam));
        return 0;
    case QXWSN_MENUDETACH:
        // DetachMenu must come first, since ForgetMenu clears the pointers to the menu and its
        // items.
        DetachMenu();
        ForgetMenu();
        return 0;
    case QXWSN_MENUCURRENTITEM:
        OnMenuCurrentItem(reinterpret_cast<CQXWS_MenuItem*>(wParam));
        return 0;
    case QXWSN_MENUITEMRETYPE: {
        // Every menu view hears the request; the first one re-creates the item.
        auto* handled = reinterpret_cast<BOOL*>(lParam);
        // The flag belongs to the sender. A view whose RecreateItem refuses leaves it unset, so
        // the next view can still try; without a flag, each view that hears the request tries.
        if (handled != nullptr && *handled) return 1;
        if (RecreateItem(reinterpret_cast<CQXWS_MenuItem*>(wParam)) && handled != nullptr) *handled = TRUE;
        return 1;
    }
    case QXWSN_MENUREDRAW:
        SetRedraw(static_cast<BOOL>(wParam));
        return 0;
    case QXWSN_AFTERSAVE:
        OnAfterSave();
        return 0;
    case QXWSN_QUERYSELECTION:
        OnQuerySelection();
        return 0;
    default:
        return CQXWS_View::OnNotify(message, wParam, lParam);
    }
}
