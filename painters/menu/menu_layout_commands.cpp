// The menu views' Edit and Insert commands: their states, their execution, and the edit
// operations behind them (cut, delete, duplicate, the move or copy of dragged items and the
// re-creation of an item for its new type).
#include "painters/menu/menu_layout_view.h"

#include "framework/module/com_helpers.h"
#include "framework/module/module_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "painters/menu/menu_clipboard.h"
#include "painters/menu/menu_undo_action.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"

#include <vector>

namespace {

enum : LONG { kEnabled = 1, kDisabled = 2 };
constexpr int kMovePane = 2;

LONG StateOf(bool enabled) { return enabled ? kEnabled : kDisabled; }

constexpr UINT kEditCommands[] = {QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_DUPLICATE, QXWS_CMD_PASTE, QXWS_CMD_DELETE};
constexpr UINT kViewCommands[] = {QXWS_CMD_INSERT_SUBMENU_ITEM, QXWS_CMD_MENU_ITEM_TEXT, QXWS_CMD_INSERT_MENU_ITEM_AT_END,
                                  QXWS_CMD_INSERT_MENU_ITEM};

// An undo group that ends with its scope.
class UndoGroup {
public:
    UndoGroup(CQX_IfacePtr<IQXWS_UndoManager> manager, UINT descriptionId) : manager_(std::move(manager)) {
        if (!manager_) return;
        CQX_StringPtr description = QX_MakeString(QXWS_LoadModuleString(descriptionId, 256));
        manager_->BeginGroup(description.Get());
    }
    ~UndoGroup() {
        if (manager_) manager_->EndGroup();
    }
    UndoGroup(const UndoGroup&) = delete;
    UndoGroup& operator=(const UndoGroup&) = delete;

private:
    CQX_IfacePtr<IQXWS_UndoManager> manager_;
};

bool IsWithin(const CQXWS_MenuItem* item, const CQXWS_MenuItem* ancestor) {
    for (; item != nullptr; item = item->Parent)
        if (item == ancestor) return true;
    return false;
}

}  // namespace

BOOL CQXWS_MenuLayoutView::IsInsertionPoint(CQXWS_MenuItem* item) {
    return item != nullptr && item->ShiftToRight && (item->PrevSibling == nullptr || !item->PrevSibling->ShiftToRight);
}

BOOL CQXWS_MenuLayoutView::CurrentIsUsable() const {
    return currentItem != nullptr && !currentItem->Inherited && menu != nullptr && currentItem != menu->RootItem;
}

bool CQXWS_MenuLayoutView::IsRoot(const CQXWS_MenuItem* item) const {
    return item != nullptr && (item->Parent == nullptr || (menu != nullptr && item == menu->RootItem));
}

std::vector<CQXWS_MenuItem*> CQXWS_MenuLayoutView::SelectedChildrenOf(CQXWS_MenuItem* parent) const {
    std::vector<CQXWS_MenuItem*> items;
    if (parent == nullptr) return items;
    for (CQXWS_MenuItem* child = parent->FirstChild; child != nullptr; child = child->NextSibling)
        if (IsItemSelected(child)) items.push_back(child);
    return items;
}

bool CQXWS_MenuLayoutView::HasMultiSelection() const { return SelectedChildrenOf(selectionParent).size() >= 2; }

// ---- Command states ----

void CQXWS_MenuLayoutView::GetEditCommandStates(CommandStateList* list) {
    const bool usable = CurrentIsUsable();
    const bool pasteBlocked = currentItem == nullptr || IsRoot(currentItem) || !QXWS_MenuClipboardPending() ||
                              (currentItem->Inherited && currentItem->NextSibling != nullptr &&
                               currentItem->NextSibling->Inherited);
    list->Append(QXWS_CMD_CUT, StateOf(usable));
    list->Append(QXWS_CMD_COPY, StateOf(usable));
    list->Append(QXWS_CMD_DUPLICATE, StateOf(usable));
    list->Append(QXWS_CMD_PASTE, StateOf(!pasteBlocked));
    list->Append(QXWS_CMD_DELETE, StateOf(usable));
    if (currentItem == nullptr) return;
    if (currentItem->Inherited) SetPaneString(kMovePane, QXWS_IDS_MENU_CANT_MOVE, 80);
    else SetPaneText(kMovePane, "");
}

void CQXWS_MenuLayoutView::GetViewCommandStates(CommandStateList* list) {
    const bool root = IsRoot(currentItem);
    list->Append(QXWS_CMD_INSERT_SUBMENU_ITEM, StateOf(currentItem != nullptr));
    list->Append(QXWS_CMD_MENU_ITEM_TEXT, StateOf(currentItem != nullptr && !root));
    list->Append(QXWS_CMD_INSERT_MENU_ITEM_AT_END, StateOf(currentItem != nullptr && !root));
    if (currentItem == nullptr) {
        list->Append(QXWS_CMD_INSERT_MENU_ITEM, kDisabled);
    } else if (root || (currentItem->Inherited && !IsInsertionPoint(currentItem))) {
        list->Append(QXWS_CMD_INSERT_MENU_ITEM, kDisabled);
        SetPaneString(kMovePane, QXWS_IDS_MENU_CANT_INSERT_MOVE, 80);
    } else {
        list->Append(QXWS_CMD_INSERT_MENU_ITEM, kEnabled);
        if (currentItem->Inherited) SetPaneString(kMovePane, QXWS_IDS_MENU_CANT_MOVE, 80);
        else SetPaneText(kMovePane, "");
    }
    list->Append(QXWS_CMD_DELETE_MENU_ITEM, StateOf(CurrentIsUsable()));
}

void CQXWS_MenuLayoutView::DisableEditCommands(CommandStateList* list) {
    for (UINT id : kEditCommands) list->Append(static_cast<LONG>(id), kDisabled);
}

void CQXWS_MenuLayoutView::DisableViewCommands(CommandStateList* list) {
    for (UINT id : kViewCommands) list->Append(static_cast<LONG>(id), kDisabled);
}

// In a descendant menu the inherited items may be neither cut nor deleted; an inherited item
// takes insertions and pastes only as an insertion point.
void CQXWS_MenuLayoutView::SetMenuPopupStates(HMENU popup) {
    if (popup == nullptr || menu == nullptr || menu->RootItem == nullptr || !menu->RootItem->Inherited ||
        currentItem == nullptr || IsRoot(currentItem))
        return;
    auto set = [popup](UINT id, bool enabled) { EnableMenuItem(popup, id, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)); };
    set(QXWS_CMD_INSERT_MENU_ITEM, true);
    set(QXWS_CMD_CUT, true);
    set(QXWS_CMD_DELETE_MENU_ITEM, true);
    set(QXWS_CMD_PASTE, QXWS_MenuClipboardPending() != FALSE);
    if (!currentItem->Inherited) return;
    for (UINT id : {QXWS_CMD_CUT, QXWS_CMD_DELETE_MENU_ITEM, QXWS_CMD_COPY, QXWS_CMD_DUPLICATE}) set(id, false);
    if (IsInsertionPoint(currentItem)) return;
    set(QXWS_CMD_INSERT_MENU_ITEM, false);
    set(QXWS_CMD_PASTE, false);
}

// ---- Execution ----

void CQXWS_MenuLayoutView::BroadcastEditDone() { BroadcastViewMessage(Sink(), QXWSN_MENUEDITDONE, 0); }

BOOL CQXWS_MenuLayoutView::ExecEditCommand(UINT commandId) {
    switch (commandId) {
    case QXWS_CMD_CUT:
        moving = TRUE;
        SetRedrawMode(TRUE);
        CutMenuItems();
        SetRedrawMode(FALSE);
        moving = FALSE;
        break;
    case QXWS_CMD_COPY:
        QXWS_CopyMenuItemsToClipboard(this);
        break;
    case QXWS_CMD_PASTE:
        QXWS_PasteMenuItemsFromClipboard(this, QXWS_PLACE_AFTER);
        break;
    case QXWS_CMD_DELETE_MENU_ITEM:
        SetRedrawMode(TRUE);
        DeleteMenuItems();
        SetRedrawMode(FALSE);
        break;
    case QXWS_CMD_DUPLICATE:
        DuplicateMenuItems();
        ClearSelection();
        break;
    default:
        return CQXWS_View::ExecEditCommand(commandId);
    }
    BroadcastEditDone();
    return TRUE;
}

BOOL CQXWS_MenuLayoutView::ExecViewCommand(UINT commandId) {
    switch (commandId) {
    case QXWS_CMD_MENU_ITEM_TEXT:
        BeginEditText();
        break;
    case QXWS_CMD_INSERT_MENU_ITEM_AFTER:
    case QXWS_CMD_INSERT_MENU_ITEM:
    case QXWS_CMD_INSERT_MENU_ITEM_AT_END:
    case QXWS_CMD_INSERT_SUBMENU_ITEM:
        InsertItem(commandId);
        break;
    default:
        return CQXWS_View::ExecViewCommand(commandId);
    }
    BroadcastEditDone();
    return TRUE;
}

// The new item becomes current at once and its text editor opens.
void CQXWS_MenuLayoutView::InsertItem(UINT commandId) {
    if (menu == nullptr) return;
    CQXWS_MenuItem* added = nullptr;
    const bool placeable = currentItem != nullptr && !IsRoot(currentItem);
    switch (commandId) {
    case QXWS_CMD_INSERT_MENU_ITEM_AFTER:
        if (placeable) added = menu->AddItem(currentItem, currentItem->Parent, FALSE, QXVM_CLASS_MENU);
        break;
    case QXWS_CMD_INSERT_MENU_ITEM:
        if (placeable) added = menu->AddItem(currentItem, currentItem->Parent, TRUE, QXVM_CLASS_MENU);
        break;
    case QXWS_CMD_INSERT_MENU_ITEM_AT_END:
        if (placeable) added = menu->AddItem(currentItem->GetSiblingAt(-1), currentItem->Parent, FALSE, QXVM_CLASS_MENU);
        break;
    case QXWS_CMD_INSERT_SUBMENU_ITEM: {
        insertingSubmenu = TRUE;
        CQXWS_MenuItem* root = menu->RootItem;
        if (currentItem == nullptr && root != nullptr && root->FirstChild == nullptr) currentItem = root;
        if (currentItem != nullptr) {
            CQXWS_MenuItem* last = currentItem->FirstChild != nullptr ? currentItem->FirstChild->GetSiblingAt(-1) : nullptr;
            added = menu->AddItem(last, currentItem, FALSE, QXVM_CLASS_MENU);
        }
        insertingSubmenu = FALSE;
        break;
    }
    default:
        break;
    }
    if (added == nullptr) return;
    SetCurrentItem(added, TRUE);
    BeginEditText();
}

// ---- Edit operations ----

BOOL CQXWS_MenuLayoutView::CutMenuItems() {
    if (!QXWS_CopyMenuItemsToClipboard(this)) return FALSE;
    DeleteMenuItems();
    return TRUE;
}

BOOL CQXWS_MenuLayoutView::DuplicateMenuItems() {
    if (!QXWS_CopyMenuItemsToClipboard(this)) return FALSE;
    return QXWS_PasteMenuItemsFromClipboard(this, QXWS_PLACE_AFTER);
}

// Inherited items are never deleted, alone or in a selection.
void CQXWS_MenuLayoutView::DeleteMenuItems() {
    if (menu == nullptr || currentItem == nullptr || IsRoot(currentItem)) return;
    CQXWS_MenuItem* next = nullptr;
    {
        UndoGroup group(UndoManager(), QXWS_IDS_MENU_ITEM_DELETE);
        if (!HasMultiSelection()) {
            if (currentItem->Inherited) return;
            CQXWS_MenuItem* doomed = currentItem;
            next = doomed->NextSibling != nullptr   ? doomed->NextSibling
                   : doomed->PrevSibling != nullptr ? doomed->PrevSibling
                                                    : doomed->Parent;
            RemoveFromSelection(doomed, TRUE);
            menu->DeleteItem(doomed);
        } else {
            CQXWS_MenuItem* parent = selectionParent;
            for (CQXWS_MenuItem* item : SelectedChildrenOf(parent)) {
                if (item->Inherited) continue;
                RemoveFromSelection(item, TRUE);
                menu->DeleteItem(item);
            }
            for (CQXWS_MenuItem* child = parent->FirstChild; child != nullptr && next == nullptr; child = child->NextSibling)
                if (!IsItemSelected(child)) next = child;
            if (next == nullptr) next = parent;
        }
    }
    SetCurrentItem(next, TRUE);
}

// The dragged items are the current item or the selection; a target inside one of their
// subtrees (or one of them) is refused before anything changes.
LRESULT CQXWS_MenuLayoutView::MoveOrCopyMenuItems(CQXWS_MenuItem*, CQXWS_MenuItem* target, UINT placement) {
    return MoveOrCopy(target, placement, GetAsyncKeyState(VK_CONTROL) < 0);
}

LRESULT CQXWS_MenuLayoutView::MoveOrCopy(CQXWS_MenuItem* target, UINT placement, bool copy) {
    if (currentItem == nullptr) return 1;
    std::vector<CQXWS_MenuItem*> dragged = HasMultiSelection() ? SelectedChildrenOf(selectionParent)
                                                               : std::vector<CQXWS_MenuItem*>{currentItem};
    for (CQXWS_MenuItem* item : dragged)
        if (IsWithin(target, item)) return 1;

    SetRedrawMode(TRUE);
    {
        UndoGroup group(UndoManager(), copy ? QXWS_IDS_MENU_ITEM_COPY : QXWS_IDS_MENU_ITEM_MOVE);
        BOOL copied = FALSE;
        if (copy) {
            copied = QXWS_CopyMenuItemsToClipboard(this);
        } else {
            moving = TRUE;
            copied = CutMenuItems();
        }
        if (copied) {
            if (target != nullptr) {
                if (placement == QXWS_PLACE_BEFORE && target->PrevSibling != nullptr) {
                    SetCurrentItem(target->PrevSibling, TRUE);
                    placement = QXWS_PLACE_AFTER;
                } else {
                    SetCurrentItem(target, TRUE);
                }
            }
            QXWS_PasteMenuItemsFromClipboard(this, placement);
        }
        moving = FALSE;
        if (!copied) {
            SetRedrawMode(FALSE);
            return 1;
        }
    }
    SetRedrawMode(FALSE);
    return 0;
}

// The item moves onto its own place, so that its class is made again for its new type while
// its name and scripts are kept. It always moves, whichever keys are held: a copy would leave
// the item of the old type beside the new one.
void CQXWS_MenuLayoutView::RecreateCurrentItem() {
    CQXWS_MenuItem* item = currentItem;
    if (item == nullptr || IsRoot(item)) return;
    if (HasMultiSelection()) ClearSelection();
    if (item->NextSibling != nullptr) MoveOrCopy(item->NextSibling, QXWS_PLACE_BEFORE, false);
    else if (item->PrevSibling != nullptr) MoveOrCopy(item->PrevSibling, QXWS_PLACE_AFTER, false);
    else MoveOrCopy(item->Parent, QXWS_PLACE_FIRST_CHILD, false);
    BroadcastViewMessage(Sink(), QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(currentItem));
}

// The insertion is undone only while nothing else was recorded after it, so that Escape never
// undoes another change.
BOOL CQXWS_MenuLayoutView::CancelNewItemEdit(CQXWS_MenuItem* item) {
    auto undo = UndoManager();
    if (item == nullptr || !undo) return FALSE;
    IQXVM_String* text = nullptr;
    if (FAILED(undo->GetUndoDescription(&text))) return FALSE;
    const bool isAdd = QX_TextOf(QX_Adopt(text).Get()) == QXWS_LoadModuleString(QXWS_IDS_MENU_ITEM_ADD, 256);
    bool addsItem = false;
    IQXWS_UndoUnit* unit = nullptr;
    for (ULONG index = 0; isAdd && !addsItem && SUCCEEDED(undo->GetUndoUnit(index, &unit)); ++index) {
        auto held = QX_Adopt(unit);
        auto* action = dynamic_cast<CQXWS_MenuUndoAction*>(held.Get());
        addsItem = action != nullptr && action->AddsItem(item);
    }
    if (!addsItem) return FALSE;
    SendMessageA(painterWindow, WM_COMMAND, MAKEWPARAM(QXWS_CMD_UNDO, 0), 0);
    return TRUE;
}
