// The menu views' Edit and Insert commands: their states, their execution, and the edit
// operations behind them (cut, delete, duplicate, the move or copy of dragged items and the
// re-creation of an item for its new type).
#include "painters/menu/menu_layout_view.h"

#include "framework/module/com_helpers.h"
#include "framework/module/module_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "painters/menu/menu_clip_records.h"
#include "painters/menu/menu_clip_reader.h"
#include "painters/menu/menu_clip_writer.h"
#include "painters/menu/menu_clipboard.h"
#include "painters/menu/menu_undo_action.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"

#include <vector>

namespace {

enum : LONG { kEnabled = 1, kDisabled = 2 };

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
    return currentItem != nullptr && !currentItem->Inherited && menu != nullptr && currentItem != menu->RootItem.get();
}

bool CQXWS_MenuLayoutView::IsRoot(const CQXWS_MenuItem* item) const {
    return item != nullptr && (item->Parent == nullptr || (menu != nullptr && item == menu->RootItem.get()));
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
    if (currentItem->Inherited) SetPaneString(kMovePane, QXWS_IDS_MENU_CANT_MOVE, kPaneCapacity);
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
        SetPaneString(kMovePane, QXWS_IDS_MENU_CANT_INSERT_MOVE, kPaneCapacity);
    } else {
        list->Append(QXWS_CMD_INSERT_MENU_ITEM, kEnabled);
        if (currentItem->Inherited) SetPaneString(kMovePane, QXWS_IDS_MENU_CANT_MOVE, kPaneCapacity);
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
        // In front of an inherited item only where its state allows it.
        if (placeable && (!currentItem->Inherited || IsInsertionPoint(currentItem))) added = menu->AddItem(currentItem, currentItem->Parent, TRUE, QXVM_CLASS_MENU);
        break;
    case QXWS_CMD_INSERT_MENU_ITEM_AT_END:
        if (placeable) added = menu->AddItem(currentItem->GetSiblingAt(-1), currentItem->Parent, FALSE, QXVM_CLASS_MENU);
        break;
    case QXWS_CMD_INSERT_SUBMENU_ITEM: {
        insertingSubmenu = TRUE;
        CQXWS_MenuItem* root = menu->RootItem.get();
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
    const bool multi = HasMultiSelection();
    std::vector<CQXWS_MenuItem*> doomed;
    for (CQXWS_MenuItem* item : multi ? SelectedChildrenOf(selectionParent) : std::vector<CQXWS_MenuItem*>{currentItem})
        if (!item->Inherited) doomed.push_back(item);
    DeleteItems(doomed, multi);
}

// A single item hands the current item to its next sibling, else its previous one, else its
// parent; a selection to the first child left unselected, else to its parent.
void CQXWS_MenuLayoutView::DeleteItems(const std::vector<CQXWS_MenuItem*>& doomed, bool multi) {
    if (doomed.empty()) return;
    CQXWS_MenuItem* first = doomed.front();
    CQXWS_MenuItem* parent = multi && selectionParent != nullptr ? selectionParent : first->Parent;
    CQXWS_MenuItem* next = nullptr;
    if (!multi)
        next = first->NextSibling != nullptr ? first->NextSibling : first->PrevSibling != nullptr ? first->PrevSibling : parent;
    {
        UndoGroup group(UndoManager(), QXWS_IDS_MENU_ITEM_DELETE);
        for (CQXWS_MenuItem* item : doomed) {
            RemoveFromSelection(item, TRUE);
            menu->DeleteItem(item);
        }
    }
    if (multi) {
        for (CQXWS_MenuItem* child = parent->FirstChild; child != nullptr && next == nullptr; child = child->NextSibling)
            if (!IsItemSelected(child)) next = child;
        if (next == nullptr) next = parent;
    }
    SetCurrentItem(next, TRUE);
}

// The dragged items are the current item or the selection (for a move, those not inherited:
// an inherited item stays where it is); a target inside one of their subtrees, or one of them,
// is refused before anything changes. The items travel in a block of the view's own, never
// through the clipboard, so that whatever the user copied stays there.
LRESULT CQXWS_MenuLayoutView::MoveOrCopyMenuItems(CQXWS_MenuItem*, CQXWS_MenuItem* target, UINT placement) {
    return MoveOrCopy(target, placement, GetAsyncKeyState(VK_CONTROL) < 0);
}

LRESULT CQXWS_MenuLayoutView::MoveOrCopy(CQXWS_MenuItem* target, UINT placement, bool copy) {
    if (currentItem == nullptr || IsRoot(currentItem)) return 1;
    const bool multi = HasMultiSelection();
    std::vector<CQXWS_MenuItem*> dragged;
    for (CQXWS_MenuItem* item : multi ? SelectedChildrenOf(selectionParent) : std::vector<CQXWS_MenuItem*>{currentItem}) {
        if (IsWithin(target, item)) return 1;
        if (copy || !item->Inherited) dragged.push_back(item);
    }
    std::vector<BYTE> block = QXWS_WriteMenuClipRecords(dragged, copy ? FALSE : TRUE);
    if (block.empty()) return 1;

    SetRedrawMode(TRUE);
    {
        UndoGroup group(UndoManager(), copy ? QXWS_IDS_MENU_ITEM_COPY : QXWS_IDS_MENU_ITEM_MOVE);
        if (!copy) {
            moving = TRUE;
            DeleteItems(dragged, multi);
        }
        if (target != nullptr) {
            if (placement == QXWS_PLACE_BEFORE && target->PrevSibling != nullptr) {
                SetCurrentItem(target->PrevSibling, TRUE);
                placement = QXWS_PLACE_AFTER;
            } else {
                SetCurrentItem(target, TRUE);
            }
        }
        PasteBlock(block.data(), block.size(), placement);
        moving = FALSE;
    }
    SetRedrawMode(FALSE);
    return 0;
}

// Nothing goes beside the root.
void CQXWS_MenuLayoutView::PasteBlock(const BYTE* block, SIZE_T size, UINT placement) {
    if (currentItem == nullptr) return;
    CQXWS_MenuItem* parent = placement == QXWS_PLACE_FIRST_CHILD ? currentItem : currentItem->Parent;
    if (parent == nullptr) return;
    SetRedrawMode(TRUE);
    CQXWS_MenuItem* last = QXWS_ReadMenuClipRecords(currentItem, parent, block, size, placement);
    SetRedrawMode(FALSE);
    if (last != nullptr) SetCurrentItem(last, TRUE);
}

// The item (the current one when none is named) moves onto its own place, so that its class
// is made again for its new type while its name and scripts are kept. It always moves,
// whichever keys are held: a copy would leave the item of the old type beside the new one.
// 1 when it was re-created.
BOOL CQXWS_MenuLayoutView::RecreateItem(CQXWS_MenuItem* item) {
    if (item == nullptr) item = currentItem;
    if (item == nullptr || IsRoot(item)) return FALSE;
    if (HasMultiSelection()) ClearSelection();
    currentItem = item;
    LRESULT refused = 1;
    if (item->NextSibling != nullptr) refused = MoveOrCopy(item->NextSibling, QXWS_PLACE_BEFORE, false);
    else if (item->PrevSibling != nullptr) refused = MoveOrCopy(item->PrevSibling, QXWS_PLACE_AFTER, false);
    else refused = MoveOrCopy(item->Parent, QXWS_PLACE_FIRST_CHILD, false);
    BroadcastViewMessage(Sink(), QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(currentItem));
    return refused == 0;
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
