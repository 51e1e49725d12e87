/*
 * Shows the items of a menu model as entries of a Windows tree control and turns what is done in
 * the tree into calls on the menu views' base. AttachMenu fills the tree, the OnMenuItem handlers
 * keep it in step with the model, and OnTreeNotify receives the control's notifications and passes
 * them to the click, drag and label-edit handlers. Both directions meet in entries, which maps an
 * item to its tree handle; an item without a record is treated as unknown. While takingOver is
 * set, OnSelectionChanged does not make the tree's caret move a new current item.
 */
#include "painters/menu/tree_menu_view.h"

#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/view_creators.h"
#include "framework/types/value_conversion.h"
#include "platform/qxsys/qxsys.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

#include <utility>
#include <vector>

namespace {

constexpr char kViewCode[] = "WSTM";
constexpr char kFamilyCode[] = "WSBM";
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | TVS_HASBUTTONS | TVS_HASLINES |
                             TVS_LINESATROOT | TVS_EDITLABELS | TVS_SHOWSELALWAYS;
static_assert(kTreeStyle == 0x5600002F);
// Not -1, which a tree entry takes as I_IMAGECALLBACK, a request to ask the parent window for the
// picture.
constexpr int kNoImage = -2;
constexpr WPARAM kExpandAllKey = 0x38;  // '8'

// The editing commands of the popup that make no sense on the menu itself.
constexpr UINT kNotForTheRoot[] = {QXWS_CMD_INSERT_MENU_ITEM, QXWS_CMD_INSERT_MENU_ITEM_AT_END, QXWS_CMD_MENU_ITEM_TEXT,
                                   QXWS_CMD_CUT,  QXWS_CMD_COPY, QXWS_CMD_PASTE, QXWS_CMD_DUPLICATE, QXWS_CMD_DELETE_MENU_ITEM};

bool KeyHeld(int key) { return GetAsyncKeyState(key) < 0; }

HTREEITEM NextEntry(HWND tree, UINT how, HTREEITEM entry) {
    return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(entry)));
}

}  // namespace

// ---- The label-edit wrapper ----

CQXWS_TreeLabelEditWnd::CQXWS_TreeLabelEditWnd(CQXWS_TreeMenuView* view) : owner(view) { autoDelete = FALSE; }

LRESULT CQXWS_TreeLabelEditWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CHAR && (wParam == VK_TAB || wParam == VK_RETURN || wParam == VK_ESCAPE)) return 0;
    LRESULT result = CQX_Wnd::WindowProc(message, wParam, lParam);
    // Last, since it ends the label edit and with it this edit window; nothing but the saved
    // result is used afterwards.
    if (message == WM_KEYUP && wParam == VK_TAB) owner->StoreLabelAndInsertNext();
    return result;
}

// The edit window goes with the stored text, so the next insertion is posted: it starts only
// once no call of the old edit window is left.
void CQXWS_TreeMenuView::StoreLabelAndInsertNext() {
    // FALSE stores the text instead of cancelling. OnEndLabelEdit runs inside this call, so the
    // item has its new text and lastInserted is clear before the next insertion is posted.
    SendMessageA(treeWindow, TVM_ENDEDITLABELNOW, FALSE, 0);
    PostMessageA(window, WM_COMMAND, MAKEWPARAM(QXWS_CMD_INSERT_MENU_ITEM_AFTER, 0), 0);
}

// ---- Construction and window ----

CQXWS_TreeMenuView::CQXWS_TreeMenuView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : CQX_ComExtension<CQXWS_MenuLayoutView, IQXWS_DropTarget>(container, viewPane), labelEdit(this) {
    QX_StrCpyBounded(familyCode, sizeof familyCode, kFamilyCode);
    Activate();
    imageIndexService = QueryServiceAs<IQXWS_ImageIndexService>(container, IID_IQXWS_ImageIndexService);
}

CQXWS_TreeMenuView::~CQXWS_TreeMenuView() = default;

HRESULT CQXWS_TreeMenuView::GetCode(IQXVM_String** code) { return QXVM_NewString(kViewCode, code); }

LRESULT CQXWS_TreeMenuView::OnCreate(const CREATESTRUCTA* create) {
    LRESULT result = CQXWS_MenuLayoutView::OnCreate(create);
    treeWindow = CreateWindowExA(0, WC_TREEVIEWA, "", kTreeStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                 CW_USEDEFAULT, window, nullptr, g_qxwsProcess.workspaceInstance, nullptr);
    drawingWindow = treeWindow;
    SendMessageA(treeWindow, WM_SETFONT, reinterpret_cast<WPARAM>(QXSYS_GetFont(context, 0)), FALSE);
    // One nesting level in pixels; DrawDropFeedback shifts the mark by it.
    indent = static_cast<int>(SendMessageA(treeWindow, TVM_GETINDENT, 0, 0));
    auto images = QueryServiceAs<IQXWS_ImageListService>(serviceContainer.Get(), IID_IQXWS_ImageListService);
    HIMAGELIST normal = nullptr;
    if (images && SUCCEEDED(images->GetNormalImageList(&normal)))
        SendMessageA(treeWindow, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(normal));
    // The view's window is the registered target, not the tree control; DragOver and Drop get
    // screen points, which TreePoint converts to the tree's own coordinates.
    if (auto service = QueryServiceAs<IQXWS_DragDropService>(serviceContainer.Get(), IID_IQXWS_DragDropService))
        service->RegisterDropTarget(window, this);
    return result;
}

void CQXWS_TreeMenuView::OnDestroy() {
    if (auto service = QueryServiceAs<IQXWS_DragDropService>(serviceContainer.Get(), IID_IQXWS_DragDropService))
        service->RevokeDropTarget(window);
    CQXWS_MenuLayoutView::OnDestroy();
}

LRESULT CQXWS_TreeMenuView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        // WM_DESTROY reaches the parent before its children are destroyed, so the tree control
        // still exists and the image list, which came from a service, is detached from it.
        // destroying stops later WM_SIZE messages from moving the tree.
        destroying = TRUE;
        if (treeWindow != nullptr) SendMessageA(treeWindow, TVM_SETIMAGELIST, TVSIL_NORMAL, 0);
        break;
    case WM_SIZE:
        if (!destroying && treeWindow != nullptr) MoveWindow(treeWindow, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        break;
    case WM_SETFOCUS:
        Activate();
        break;
    // The result goes back to the tree control, so this case returns directly: a nonzero answer to
    // TVN_BEGINLABELEDIT, for one, cancels the edit.
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        return header != nullptr && treeWindow != nullptr && header->hwndFrom == treeWindow ? OnTreeNotify(header) : 0;
    }
    }
    return CQXWS_MenuLayoutView::WindowProc(message, wParam, lParam);
}

// ---- Entries ----

bool CQXWS_TreeMenuView::IsInSubtree(const CQXWS_MenuItem* item, const CQXWS_MenuItem* ancestor) {
    // The item itself counts as part of its subtree; a null item or a null ancestor gives false.
    for (; item != nullptr; item = item->Parent)
        if (item == ancestor) return true;
    return false;
}

bool CQXWS_TreeMenuView::IsRootItem(const CQXWS_MenuItem* item) const {
    return item != nullptr && (item->Parent == nullptr || (menu != nullptr && item == menu->RootItem.get()));
}

HTREEITEM CQXWS_TreeMenuView::EntryOf(CQXWS_MenuItem* item) const { return item != nullptr ? entries.Lookup(item) : nullptr; }

// An lParam becomes an item pointer only through a record in entries, so the pointer of an item
// whose entry has gone yields null and is not followed.
CQXWS_MenuItem* CQXWS_TreeMenuView::ItemOfParam(LPARAM param) const {
    auto* item = reinterpret_cast<CQXWS_MenuItem*>(param);
    return EntryOf(item) != nullptr ? item : nullptr;
}

CQXWS_MenuItem* CQXWS_TreeMenuView::ItemOfEntry(HTREEITEM entry) const {
    if (entry == nullptr) return nullptr;
    TVITEMA info{TVIF_HANDLE | TVIF_PARAM, entry, 0, 0, nullptr, 0, 0, 0, 0, 0};
    if (!SendMessageA(treeWindow, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info))) return nullptr;
    return ItemOfParam(info.lParam);
}

// Hits the whole row, the indentation and the space right of the label included, and gives null
// below the last entry.
HTREEITEM CQXWS_TreeMenuView::EntryAt(POINT client) const {
    TVHITTESTINFO hit{client, 0, nullptr};
    return reinterpret_cast<HTREEITEM>(SendMessageA(treeWindow, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// NM_CLICK, NM_DBLCLK and NM_RCLICK carry no point, so the cursor's present position stands for
// that of the click.
HTREEITEM CQXWS_TreeMenuView::EntryAtCursor() const {
    POINT cursor{};
    GetCursorPos(&cursor);
    return EntryAt(TreePoint(cursor.x, cursor.y));
}

POINT CQXWS_TreeMenuView::TreePoint(LONG screenX, LONG screenY) const {
    POINT point{screenX, screenY};
    ScreenToClient(treeWindow, &point);
    return point;
}

// The item's label, with the shortcut after two spaces in brackets: Open with Ctrl+O reads "Open
// [Ctrl+O]". The root item shows its Name.
std::string CQXWS_TreeMenuView::EntryText(CQXWS_MenuItem* item) {
    if (IsRootItem(item)) return item->Name;
    CQX_StringPtr label;
    CQX_StringPtr shortcut;
    item->GetTextLabel(label);
    item->GetShortcutText(shortcut);
    std::string text = QX_TextOf(label.Get());
    std::string keys = QX_TextOf(shortcut.Get());
    if (!keys.empty()) text.append("  [").append(keys).append("]");
    return text;
}

// The picture its toolbar item names; a name the host has no picture for shows none.
int CQXWS_TreeMenuView::ImageOf(CQXWS_MenuItem* item) const {
    int index = -1;
    if (!imageIndexService) return kNoImage;
    if (IsRootItem(item)) {
        imageIndexService->GetImageIndex(kPictureMenu, &index);
        return index;
    }
    CQX_StringPtr name;
    item->GetStringProperty(QXWS_Atom(QXWS_PropertyAtom::ToolbarItemName), name);
    imageIndexService->GetImageIndexByName(name.Get(), &index);
    return index < 0 ? kNoImage : index;
}

// Under the parent's entry (the tree's top without one), after the previous sibling's (first
// without one, last when the previous sibling has no entry yet).
void CQXWS_TreeMenuView::InsertItem(CQXWS_MenuItem* item) {
    if (item == nullptr || treeWindow == nullptr) return;
    std::string text = EntryText(item);
    TVINSERTSTRUCTA insert{};
    HTREEITEM parent = EntryOf(item->Parent);
    insert.hParent = parent != nullptr ? parent : TVI_ROOT;
    HTREEITEM previous = EntryOf(item->PrevSibling);
    insert.hInsertAfter = item->PrevSibling == nullptr ? TVI_FIRST : previous != nullptr ? previous : TVI_LAST;
    insert.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM;
    insert.item.pszText = text.data();
    // Both are set, as iSelectedImage would otherwise stay 0 and a selected entry would show the
    // first picture of the list.
    insert.item.iImage = insert.item.iSelectedImage = ImageOf(item);
    insert.item.lParam = reinterpret_cast<LPARAM>(item);
    auto entry = reinterpret_cast<HTREEITEM>(SendMessageA(treeWindow, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)));
    if (entry == nullptr) return;
    entries.SetAt(item, entry);
    lastInserted = item;
}

// The parent goes in before its children, and siblings in list order, because InsertItem looks up
// the entries of the parent and the previous sibling. item must not be null.
void CQXWS_TreeMenuView::InsertItemTree(CQXWS_MenuItem* item) {
    InsertItem(item);
    for (CQXWS_MenuItem* child = item->FirstChild; child != nullptr; child = child->NextSibling) InsertItemTree(child);
}

// The tree control removes the entries below with it; their records go too (TVN_DELETEITEM), so
// that no item keeps the handle of an entry that is gone. The caret's moves meanwhile are the
// tree control's, not the person's.
void CQXWS_TreeMenuView::RemoveEntry(CQXWS_MenuItem* item) {
    HTREEITEM entry = EntryOf(item);
    if (entry == nullptr) return;
    // The former value is put back, not FALSE: OnMenuItemDeleted calls with takingOver already set
    // and still needs it afterwards.
    const BOOL wasTakingOver = std::exchange(takingOver, TRUE);
    SendMessageA(treeWindow, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(entry));
    takingOver = wasTakingOver;
}

// Runs for each entry the control deletes, children included. The handle is compared so that a
// record that already points at a newer entry of the same item stays.
void CQXWS_TreeMenuView::ForgetEntry(const NMTREEVIEWA* info) {
    auto* item = reinterpret_cast<CQXWS_MenuItem*>(info->itemOld.lParam);
    if (EntryOf(item) == info->itemOld.hItem) entries.RemoveKey(item);
}

void CQXWS_TreeMenuView::RemoveAllEntries() {
    if (treeWindow != nullptr) SendMessageA(treeWindow, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    entries.RemoveAll();
}

// An entry is shown selected when its item is in the selection, or when it is the current item
// and nothing is selected (the current item alone then counts as selected).
void CQXWS_TreeMenuView::ShowItemSelection(CQXWS_MenuItem* item) {
    HTREEITEM entry = EntryOf(item);
    if (entry == nullptr) return;
    TVITEMA info{TVIF_HANDLE | TVIF_STATE, entry, 0, TVIS_SELECTED, nullptr, 0, 0, 0, 0, 0};
    SendMessageA(treeWindow, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    const bool selected = IsItemSelected(item) || (item == currentItem && selection.GetCount() == 0);
    const bool shown = (info.state & TVIS_SELECTED) != 0;
    if (selected == shown) return;
    // Sets the TVIS_SELECTED bit directly instead of moving the caret, which is how several
    // entries can look selected in a tree control that has one caret.
    info.state = selected ? TVIS_SELECTED : 0;
    SendMessageA(treeWindow, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&info));
}

// The base tells only the other views of this view's own selection changes.
void CQXWS_TreeMenuView::ShowSelection() {
    const int count = entries.GetCount();
    if (count == 0) return;
    std::vector<CQXWS_MenuItem*> items(static_cast<size_t>(count));
    std::vector<HTREEITEM> handles(static_cast<size_t>(count));
    entries.GetAll(items.data(), handles.data(), count);
    for (CQXWS_MenuItem* item : items) ShowItemSelection(item);
}

void CQXWS_TreeMenuView::ResetStatusLine() {
    if (context != nullptr) QXSYS_StatusMessage(context, context->HostResources, kStatusIdleText, 0);
}

// ---- Operations of the base ----

void CQXWS_TreeMenuView::AttachMenu(CQXWS_MenuModel* model) {
    if (model == nullptr || model == menu) return;
    // The old entries go before the base changes menu; the new ones come after it, when IsRootItem
    // can compare with the new model's root.
    RemoveAllEntries();
    CQXWS_MenuLayoutView::AttachMenu(model);
    if (model->RootItem != nullptr) InsertItemTree(model->RootItem.get());
}

// The base goes first. Moving the caret then sends TVN_SELCHANGED inside the call, and unless
// takingOver is set OnSelectionChanged calls back here with notify TRUE; the caret is already on
// that entry by then, so it ends there. A caller that passes FALSE to stay quiet must therefore
// set takingOver, as OnMenuCurrentItem does.
void CQXWS_TreeMenuView::SetCurrentItem(CQXWS_MenuItem* item, BOOL notify) {
    CQXWS_MenuLayoutView::SetCurrentItem(item, notify);
    if (HTREEITEM entry = EntryOf(item))
        SendMessageA(treeWindow, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(entry));
}

void CQXWS_TreeMenuView::BeginEditText() {
    if (HTREEITEM entry = EntryOf(currentItem)) SendMessageA(treeWindow, TVM_EDITLABELA, 0, reinterpret_cast<LPARAM>(entry));
}

BOOL CQXWS_TreeMenuView::ExecEditCommand(UINT commandId) {
    BOOL handled = CQXWS_MenuLayoutView::ExecEditCommand(commandId);
    if (handled) ShowSelection();
    return handled;
}

BOOL CQXWS_TreeMenuView::ExecViewCommand(UINT commandId) {
    BOOL handled = CQXWS_MenuLayoutView::ExecViewCommand(commandId);
    if (handled) ShowSelection();
    return handled;
}

// ---- The bus ----

void CQXWS_TreeMenuView::OnMenuItemAdded(CQXWS_MenuItem* item) { InsertItem(item); }

// The current item (or the item holding it) goes: the previous sibling becomes current, else
// the next, else the parent.
void CQXWS_TreeMenuView::OnMenuItemDeleted(CQXWS_MenuItem* item) {
    if (item == nullptr) return;
    // Stays set while the entry goes, because the control then moves the caret by itself. The
    // successor is chosen from the item's links before that and made current after the flag is
    // cleared, so that the choice is published.
    takingOver = TRUE;
    CQXWS_MenuItem* next = nullptr;
    if (IsInSubtree(currentItem, item)) {
        // Of A, B, C, deleting B makes A current, deleting A makes B current, and an only child
        // hands over to its parent.
        next = item->PrevSibling != nullptr ? item->PrevSibling : item->NextSibling != nullptr ? item->NextSibling : item->Parent;
        currentItem = nullptr;
    }
    for (CQXWS_MenuItem** held : {&lastInserted, &dragItem, &feedbackItem})
        if (IsInSubtree(*held, item)) *held = nullptr;
    RemoveEntry(item);
    BroadcastViewMessage(Sink(), QXWSN_MODIFIED, 0);
    takingOver = FALSE;
    if (next != nullptr) SetCurrentItem(next, TRUE);
}

void CQXWS_TreeMenuView::OnMenuItemChanged(const QXWS_MenuItemChange* change) {
    if (change == nullptr || EntryOf(change->Item) == nullptr) return;
    CQXWS_MenuItem* item = change->Item;
    TVITEMA info{TVIF_HANDLE, EntryOf(item), 0, 0, nullptr, 0, 0, 0, 0, 0};
    if (QXWS_SameText(change->PropertyName, QXWS_Atom(QXWS_PropertyAtom::Text))) {
        std::string text = EntryText(item);
        info.mask |= TVIF_TEXT;
        info.pszText = text.data();
        SendMessageA(treeWindow, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    } else if (QXWS_SameText(change->PropertyName, QXWS_Atom(QXWS_PropertyAtom::ToolbarItemName))) {
        info.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
        info.iImage = info.iSelectedImage = ImageOf(item);
        SendMessageA(treeWindow, TVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&info));
    } else if (QXWS_SameText(change->PropertyName, QXWS_Atom(QXWS_PropertyAtom::ShiftToRight))) {
        // Deleting the entry deletes those of its children too, so the whole subtree is inserted
        // again, and the caret is set back on the item.
        RemoveEntry(item);
        InsertItemTree(item);
        SetCurrentItem(item, TRUE);
    }
}

// Expects the item's links to describe its new place already, so that inserting it again is enough
// to move it.
void CQXWS_TreeMenuView::OnMenuItemMoved(const QXWS_MenuItemMove* move) {
    if (move == nullptr || move->Moved == nullptr) return;
    RemoveEntry(move->Moved);
    InsertItemTree(move->Moved);
    SetCurrentItem(move->Moved, TRUE);
}

void CQXWS_TreeMenuView::OnMenuItemSelected(const QXWS_MenuItemSelection* change) {
    if (change == nullptr || change->Item == nullptr) return;
    takingOver = TRUE;
    if (change->Selected) AddToSelection(change->Item, FALSE);
    else RemoveFromSelection(change->Item, FALSE);
    ShowItemSelection(change->Item);
    takingOver = FALSE;
}

// While this view's own newer choice waits to be published, another view's earlier one is not
// followed: the other view follows this one once it is published.
void CQXWS_TreeMenuView::OnMenuCurrentItem(CQXWS_MenuItem* item) {
    if (pendingTimer != 0 && pendingNotify) return;
    takingOver = TRUE;
    SetCurrentItem(item, FALSE);
    takingOver = FALSE;
}

// ---- Tree control notifications ----

LRESULT CQXWS_TreeMenuView::OnTreeNotify(const NMHDR* header) {
    switch (header->code) {
    case TVN_KEYDOWN: return OnKeyDown(reinterpret_cast<const NMTVKEYDOWN*>(header));
    case TVN_BEGINLABELEDITA: return OnBeginLabelEdit(reinterpret_cast<const NMTVDISPINFOA*>(header));
    case TVN_ENDLABELEDITA: return OnEndLabelEdit(reinterpret_cast<const NMTVDISPINFOA*>(header));
    case TVN_BEGINDRAGA: OnBeginDrag(reinterpret_cast<const NMTREEVIEWA*>(header)); return 0;
    case TVN_SELCHANGEDA: OnSelectionChanged(reinterpret_cast<const NMTREEVIEWA*>(header)); return 0;
    case TVN_DELETEITEMA: ForgetEntry(reinterpret_cast<const NMTREEVIEWA*>(header)); return 0;
    case NM_CLICK: OnClick(); return 0;
    case NM_DBLCLK: OnDoubleClick(); return 0;
    case NM_RCLICK: OnRightClick(); return 0;
    case NM_SETFOCUS: Activate(); return 0;
    }
    return 0;
}

// Goes by expandedAll, not by the state of the entries, so entries opened or closed by hand do not
// change which way the next press goes. An empty tree leaves the flag as it was.
void CQXWS_TreeMenuView::ToggleExpandAll() {
    HTREEITEM root = NextEntry(treeWindow, TVGN_ROOT, nullptr);
    if (root == nullptr) return;
    if (!expandedAll) QXVM_WndOp5697(treeWindow, root);
    else SendMessageA(treeWindow, TVM_EXPAND, TVE_COLLAPSE, reinterpret_cast<LPARAM>(root));
    expandedAll = !expandedAll;
}

// The tree control's own key handling goes on after every key.
LRESULT CQXWS_TreeMenuView::OnKeyDown(const NMTVKEYDOWN* key) {
    if (key->wVKey == kExpandAllKey && KeyHeld(VK_CONTROL) && KeyHeld(VK_SHIFT)) ToggleExpandAll();
    return 0;
}

LRESULT CQXWS_TreeMenuView::OnBeginLabelEdit(const NMTVDISPINFOA*) {
    // 1 cancels the edit. noEdit is set by OnClick after a Shift click or a Ctrl click that
    // deselects, so that such a click does not open the label.
    if (currentItem == nullptr || IsRootItem(currentItem) || noEdit) return 1;
    if (HasMultiSelection()) ClearSelection();
    ShowSelection();
    if (context != nullptr) QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_MENU_TEXT_EDIT_HELP, 0);
    auto edit = reinterpret_cast<HWND>(SendMessageA(treeWindow, TVM_GETEDITCONTROL, 0, 0));
    if (edit != nullptr && SUCCEEDED(CQX_Wnd::SubclassWnd(&labelEdit, edit))) {
        CQX_StringPtr label;
        currentItem->GetTextLabel(label);
        // The edit control opens with the entry's text, "Open  [Ctrl+O]"; it is replaced by "Open"
        // so that the bracketed shortcut does not end up in the label.
        SetWindowTextA(edit, QX_TextOf(label.Get()).c_str());
    }
    return 0;
}

// A stored text keeps the item's shortcut after a TAB; the entry follows through the item's
// change. A cancelled edit of the item just inserted for typing takes the insertion back.
LRESULT CQXWS_TreeMenuView::OnEndLabelEdit(const NMTVDISPINFOA* info) {
    CQXWS_MenuItem* item = ItemOfParam(info->item.lParam);
    if (item == nullptr) item = currentItem;
    // pszText is null when the edit was cancelled; an empty text is not null and is stored.
    if (info->item.pszText != nullptr && item != nullptr) {
        std::string text = info->item.pszText;
        CQX_StringPtr shortcut;
        item->GetShortcutText(shortcut);
        std::string keys = QX_TextOf(shortcut.Get());
        if (!keys.empty()) text.append("\t").append(keys);
        item->SetTextProperty(QXWS_Atom(QXWS_PropertyAtom::Text), text.c_str());
    } else if (item != nullptr && lastInserted == item && item == currentItem) {
        CancelNewItemEdit(item);
    }
    // Cleared after any edit, so cancelling a later edit of the same item does not remove it.
    lastInserted = nullptr;
    ResetStatusLine();
    // Zero makes the control drop the typed text; the entry gets its text from OnMenuItemChanged,
    // with the shortcut in brackets.
    return 0;
}

// The item pressed becomes current (following the tree, not as a click with its keys) and is
// dragged; the menu itself is never dragged.
void CQXWS_TreeMenuView::OnBeginDrag(const NMTREEVIEWA* info) {
    CQXWS_MenuItem* item = ItemOfParam(info->itemNew.lParam);
    if (item == nullptr || IsRootItem(item)) return;
    // DragTo reads it while DoDragDrop runs, to refuse the dragged item as its own target.
    dragItem = item;
    takingOver = TRUE;
    SetCurrentItem(item, TRUE);
    takingOver = FALSE;
    auto service = QueryServiceAs<IQXWS_DragDropService>(serviceContainer.Get(), IID_IQXWS_DragDropService);
    DWORD effect = QXDEV_DROPEFFECT_NONE;
    if (service && currentItem != nullptr)
        service->DoDragDrop(QXWS_MENU_ITEM_DRAG_KIND, currentItem, 0, QXDEV_DROPEFFECT_MOVE | QXDEV_DROPEFFECT_COPY, &effect);
    // The drag may end outside this view or be cancelled, without Drop erasing the mark.
    EraseDropFeedback();
    dragItem = nullptr;
}

void CQXWS_TreeMenuView::OnSelectionChanged(const NMTREEVIEWA* info) {
    CQXWS_MenuItem* oldItem = ItemOfParam(info->itemOld.lParam);
    CQXWS_MenuItem* newItem = ItemOfParam(info->itemNew.lParam);
    if (info->itemOld.hItem == nullptr && !takingOver) SendMessageA(painterWindow, WM_COMMAND, QXWS_CMD_SCRIPT_OF_CONTROL, 0);
    if (!takingOver) SetCurrentItem(newItem, TRUE);
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    if (insertingSubmenu || (!ctrl && !shift)) return;
    if (takingOver) {
        // The control takes the highlight off the entry the caret leaves, so an old item that
        // belongs to the selection has to be shown again. That is left out in a multiple selection
        // when there is no old item, when it is the new one's parent, or when it is not selected.
        const bool keepShown = HasMultiSelection() && (oldItem == nullptr || (newItem != nullptr && oldItem == newItem->Parent) ||
                                                       !IsItemSelected(oldItem));
        if (!keepShown) ShowItemSelection(oldItem);
        return;
    }
    // A Ctrl click adds to a selection that starts with the item left.
    if (oldItem != nullptr && (IsItemSelected(oldItem) || !HasMultiSelection())) SetItemSelected(oldItem, FALSE);
    // The second argument asks for deselection, as OnClick's variable shows, so passing the
    // present state toggles the item: unselected gives FALSE and adds it, selected gives TRUE and
    // removes it.
    if (!shift && ctrl && newItem != nullptr) SetItemSelected(newItem, IsItemSelected(newItem));
    ShowSelection();
}

void CQXWS_TreeMenuView::OnClick() {
    CQXWS_MenuItem* clicked = ItemOfEntry(EntryAtCursor());
    if (clicked == nullptr) return;
    Activate();
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    // The first Shift click takes the current item as the anchor, further ones keep it, and a
    // click without Shift drops it.
    if (!shift) anchorItem = nullptr;
    else if (anchorItem == nullptr) anchorItem = currentItem;
    if (!shift && !ctrl) {
        ClearSelection();
        noEdit = FALSE;
    } else if (shift) {
        SelectRange(clicked);
        noEdit = TRUE;
    } else if (clicked == currentItem) {
        // A Ctrl click on the entry that is current already moves no caret, so no TVN_SELCHANGED
        // comes and the toggle is done here.
        const bool deselect = IsItemSelected(currentItem) != FALSE;
        SetItemSelected(currentItem, deselect);
        noEdit = deselect;
    }
    ShowSelection();
}

void CQXWS_TreeMenuView::OnDoubleClick() {
    if (ItemOfEntry(EntryAtCursor()) == nullptr) return;
    // Announced before the command is sent, so that the current item is known on the bus even if
    // SetCurrentItem's own announcement is still waiting.
    BroadcastViewMessage(Sink(), QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(currentItem));
    SendMessageA(painterWindow, WM_COMMAND, QXWS_CMD_SCRIPT_OF_CONTROL, 0);
}

void CQXWS_TreeMenuView::OnRightClick() {
    HTREEITEM entry = EntryAtCursor();
    if (entry == nullptr) return;
    // A right click does not move the caret by itself; moving it makes the pressed item current
    // through OnSelectionChanged, and the popup then acts on it.
    SendMessageA(treeWindow, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(entry));
    ShowPopupMenu();
}

// The chosen command runs here when the view knows it, else in the painter.
void CQXWS_TreeMenuView::ShowPopupMenu() {
    HMENU menuResource = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_TREE_MENU_ITEM));
    // TrackPopupMenu needs a popup, and the loaded resource is a menu bar whose first submenu is
    // that popup. The submenu is destroyed with menuResource.
    HMENU popup = menuResource != nullptr ? GetSubMenu(menuResource, 0) : nullptr;
    if (popup == nullptr) {
        if (menuResource != nullptr) DestroyMenu(menuResource);
        return;
    }
    // In an empty menu nothing may be current; the root item is then taken so that the popup's
    // commands have an item to work on.
    if (currentItem == nullptr && menu != nullptr && menu->RootItem != nullptr && menu->RootItem->FirstChild == nullptr)
        SetCurrentItem(menu->RootItem.get(), TRUE);
    if (IsRootItem(currentItem))
        for (UINT command : kNotForTheRoot) EnableMenuItem(popup, command, MF_BYCOMMAND | MF_GRAYED);
    SetMenuPopupStates(popup);
    POINT cursor{};
    GetCursorPos(&cursor);
    auto command = static_cast<UINT>(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window, nullptr));
    DestroyMenu(menuResource);
    if (command == 0 || ExecViewCommand(command) || ExecEditCommand(command)) return;
    SendMessageA(painterWindow, WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

HRESULT QXWS_CreateTreeMenuView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return QXWS_MakeView<CQXWS_TreeMenuView>(container, pane, parent, view);
}
