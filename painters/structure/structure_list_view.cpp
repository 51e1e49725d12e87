// The structure list's window, its list control and fill, the item actions and the bus.

#include "painters/structure/structure_list_view.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/qx_string.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/view_creators.h"
#include "painters/script/function_painter_service.h"
#include "painters/structure/structure_view.h"
#include "framework/painter/navigation_records.h"
#include "platform/qxdev/drag_drop_service.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/common_controls.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

// Shows the structures of one class group in a list control and turns clicks, menu commands and
// bus messages into actions on them. Everything hangs on ownerClassId: it comes from the painter
// at construction, from a bus message, or from a query in Refill, which then rebuilds the items
// from the class table. The list control is created by the first WM_SIZE with a real size, so
// listWindow is null until then. Items own heap records that are freed through LVN_DELETEITEM, so
// a pointer from ItemData does not outlive a Refill. Opening, creating and duplicating are
// requests on the bus, while deleting works on the class table directly and announces the result
// afterwards.
UINT QXWS_StructureListClipFormat = 0;

namespace {

constexpr char kViewCode[] = "WSSL";
constexpr char kStructureView[] = "WSX";
// LVS_SINGLESEL lets SelectedIndex stand for the whole selection, and LVS_SORTASCENDING orders the
// items by their text as they are inserted.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_NOCOLUMNHEADER;
// The window styles add up to 0x56000000 and the list styles to 0x401D (0x4000 + 0x10 + 0x8 + 0x4
// + 0x1).
static_assert(kListStyle == 0x5600401D);
// Added to the widest name when the column is sized: a widest text of 80 pixels gives a column of
// 104.
constexpr int kColumnMargin = 24;
constexpr COLORREF kImageMask = 0xC0C0C0;
constexpr DWORD kDragStructureKind = 3;  // an ObjectOpenRecord of a structure
// The commands reported with the selection's state, in their order.
constexpr UINT kSelectionCommands[] = {QXWS_CMD_LIST_OPEN, QXWS_CMD_DUPLICATE, QXWS_CMD_CUT,
                                       QXWS_CMD_COPY, QXWS_CMD_PASTE, QXWS_CMD_DELETE_STRUCTURE};

LONG g_instances = 0;

// A null code matches nothing, so callers can pass a message's view code unchecked.
bool IsCode(const char* code, const char* wanted) { return code != nullptr && QX_StrICmp(code, wanted) == 0; }

// The structure classes of the class's group (their names copied: the run-time's block holds them).
std::vector<StructureListItem> StructuresOfGroup(ClassTableRecord* table, TypeId member) {
    DWORD count = 0;
    GroupClassEntry* entries = QXVM_GetGroupClassesOfType(table, QXVM_GroupWord(member), QXVM_CLASS_STRUCTURE, &count);
    std::vector<StructureListItem> structures;
    // A null block gives an empty result whatever count says, and an entry without a name is kept
    // with an empty one.
    for (DWORD i = 0; entries != nullptr && i < count; ++i)
        structures.emplace_back(entries[i].ClassId, entries[i].Name != nullptr ? entries[i].Name : "");
    if (entries != nullptr) QXVM_ContextFree(table, entries);
    return structures;
}

}  // namespace

// The context has to be found before TakeOwnerFromPainter, which gives up without one. The owner
// starts as QXVM_NONE_ID and keeps that value when no painter supplies a class; Refill then asks
// the bus.
CQXWS_StructureListView::CQXWS_StructureListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : CQXWS_View(container, viewPane), ownerClassId(QXVM_NONE_ID) {
    QX_StrCpyBounded(familyCode, sizeof familyCode, kViewCode);
    void* found = nullptr;
    if (container != nullptr && SUCCEEDED(container->QueryService(IID_IQXWS_Context, &found)))
        context = static_cast<ContextRecord*>(found);
    // Registers when the count goes from 0 to 1, so also for the first list opened after the
    // others have closed. Windows gives the same number for the same format name, so blocks copied
    // earlier are still recognised.
    if (InterlockedIncrement(&g_instances) == 1) QXWS_StructureListClipFormat = RegisterClipboardFormatA("STRUCTURELISTCLIP90");
    Activate();
    TakeOwnerFromPainter();
    imageList = QXVM_ImageListCreate(14, 13, 1, 1, 1);
    if (HBITMAP bitmap = LoadBitmapA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_BITMAP_STRUCTURE_ITEM))) {
        QXVM_ImageListAddMasked(imageList, bitmap, kImageMask);
        DeleteObject(bitmap);
    }
}

CQXWS_StructureListView::~CQXWS_StructureListView() { InterlockedDecrement(&g_instances); }

// On false, ownerClassId and ownerWindow stay as they were. On true the owner is the main class of
// the group, not necessarily the class the painter reported.
bool CQXWS_StructureListView::TakeOwnerFromPainter() {
    if (serviceContainer == nullptr || context == nullptr) return false;
    const StructureOwner owner = QXWS_FindStructureOwner(serviceContainer.Get());
    if (!owner.Found || QXVM_IsNoneClass(owner.ClassId)) return false;
    ownerClassId = QXWS_MainClassOfGroup(context->ClassTable, owner.ClassId);
    ownerWindow = owner.Frame;
    return true;
}

HRESULT CQXWS_StructureListView::GetCode(IQXVM_String** code) { return QXVM_NewString(kViewCode, code); }

LRESULT CQXWS_StructureListView::OnCreate(const CREATESTRUCTA* create) {
    LRESULT result = CQXWS_View::OnCreate(create);
    if (pane) {
        CQX_String caption(QXWS_LoadModuleString(QXWS_IDS_STRUCTURE_LIST_TITLE, 64).c_str());
        pane->SetCaption(caption.Object());
    }
    return result;
}

void CQXWS_StructureListView::OnDestroy() {
    // Emptying the list makes it send LVN_DELETEITEM for each item, and OnListNotify frees the
    // records there. This has to happen while this window still receives notifications.
    if (listWindow != nullptr) SendMessageA(listWindow, LVM_DELETEALLITEMS, 0, 0);
    if (imageList != nullptr) QXVM_ImageListDestroy(std::exchange(imageList, nullptr));
    CQXWS_View::OnDestroy();
}

// Called with the first usable size. Report view shows no items without a column, so one is
// inserted before the fill; its width is provisional, as Refill sets it from the names. Without a
// known owner the list stays empty until a later Refill.
void CQXWS_StructureListView::CreateList(int width, int height) {
    listWindow = CreateWindowExA(0, WC_LISTVIEWA, "", kListStyle, 0, 0, width, height, window, nullptr,
                                 g_qxwsProcess.workspaceInstance, nullptr);
    if (listWindow == nullptr) return;
    SendMessageA(listWindow, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(imageList));
    RECT client{};
    GetClientRect(listWindow, &client);
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = client.right;
    SendMessageA(listWindow, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    if (!QXVM_IsNoneClass(ownerClassId)) Refill();
}

LRESULT CQXWS_StructureListView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: {
        const int width = LOWORD(lParam), height = HIWORD(lParam);
        // A width or height of 0, as when the window is minimized, neither creates the list nor
        // shrinks it.
        if (width == 0 || height == 0) break;
        if (listWindow == nullptr) CreateList(width, height);
        else MoveWindow(listWindow, 0, 0, width, height, TRUE);
        break;
    }
    case WM_SETFOCUS:
        Activate();
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Until CreateWindowExA has returned, listWindow is null, and the second test keeps a
        // notification with a null sender from matching it.
        if (header != nullptr && header->hwndFrom == listWindow && listWindow != nullptr) OnListNotify(header);
        break;
    }
    default:
        break;
    }
    return CQXWS_View::WindowProc(message, wParam, lParam);
}

void CQXWS_StructureListView::OnListNotify(const NMHDR* header) {
    switch (header->code) {
    case NM_CLICK: return Activate();
    // With nothing selected the index is -1, for which ItemData gives null and OpenItem does
    // nothing.
    case NM_DBLCLK: return OpenItem(SelectedIndex());
    case NM_RCLICK: return ShowContextMenu();
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG: return BeginDrag();
    case LVN_DELETEITEM:  // by hand: the item's parameter, a plain word, owned its record
        delete reinterpret_cast<StructureListItem*>(reinterpret_cast<const NMLISTVIEW*>(header)->lParam);
        return;
    default: return;
    }
}

// Turning redraw back on does not repaint what changed meanwhile, so the window and its children
// are invalidated and painted at once.
void CQXWS_StructureListView::SetRedraw(BOOL on) {
    SendMessageA(window, WM_SETREDRAW, on, 0);
    if (on) RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Rebuilds the list from the class table. The old items go first, which frees their records, so
// callers must copy what they need from ItemData beforehand. The selection is not restored.
void CQXWS_StructureListView::Refill() {
    if (listWindow == nullptr || context == nullptr) return;
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    SendMessageA(listWindow, LVM_DELETEALLITEMS, 0, 0);
    // No owner yet: a function painter must be present, and the class is asked for on the bus. The
    // answer is kept in ownerClassId, so the question is not repeated once it has succeeded.
    if (QXVM_IsNoneClass(ownerClassId)) {
        auto painter = QueryServiceAs<IQXWS_FunctionPainter>(serviceContainer.Get(), IID_IQXWS_FunctionPainter);
        TypeId owner = QXVM_NONE_ID;
        BOOL answered = FALSE;
        if (painter && bus)
            bus->Broadcast(Sink(), QXWSN_QUERYSCRIPTCLASS, reinterpret_cast<WPARAM>(&owner), reinterpret_cast<LPARAM>(&answered));
        // Redraw was switched off above, so this way out has to switch it on again; the list is
        // left empty.
        if (!answered || QXVM_IsNoneClass(owner)) return SetRedraw(TRUE);
        ownerClassId = QXWS_MainClassOfGroup(context->ClassTable, owner);
        ownerWindow = painter->GetFrameWindow();
    }
    int widest = 0;
    for (const StructureListItem& structure : StructuresOfGroup(context->ClassTable, ownerClassId)) {
        const char* name = structure.Name.c_str();
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
        // Past the end, which means append; the sort style then decides the real position.
        item.iItem = INT_MAX;
        item.pszText = const_cast<char*>(name);
        item.iImage = 0;
        // The record belongs to this pointer until the insertion succeeds. If the list answers -1,
        // the record is deleted at the end of the round instead of leaking.
        std::unique_ptr<StructureListItem> data(new StructureListItem(structure.ClassId, structure.Name));
        if (data == nullptr) continue;
        item.lParam = reinterpret_cast<LPARAM>(data.get());
        if (SendMessageA(listWindow, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item)) >= 0)
            static_cast<void>(data.release());  // the list's item owns it now
        widest = std::max(widest, int(SendMessageA(listWindow, LVM_GETSTRINGWIDTHA, 0, reinterpret_cast<LPARAM>(name))));
    }
    // Sized once after the loop. An empty group leaves widest at 0 and the column at 24 pixels.
    SendMessageA(listWindow, LVM_SETCOLUMNWIDTH, 0, widest + kColumnMargin);
    SetRedraw(TRUE);
}

// Gives -1 when nothing is selected or the list does not exist yet; a search from -1 starts before
// the first item.
int CQXWS_StructureListView::SelectedIndex() const {
    if (listWindow == nullptr) return -1;
    return int(SendMessageA(listWindow, LVM_GETNEXTITEM, WPARAM(-1), LVNI_SELECTED));
}

// Gives null for a negative index, so SelectedIndex() can be passed straight in. The record stays
// the item's: it must not be deleted, nor kept across a Refill or a deletion.
const StructureListItem* CQXWS_StructureListView::ItemData(int index) const {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    if (index < 0 || !SendMessageA(listWindow, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item))) return nullptr;
    return reinterpret_cast<const StructureListItem*>(item.lParam);
}

std::string CQXWS_StructureListView::ItemText(int index) const {
    const StructureListItem* data = ItemData(index);
    return data != nullptr ? data->Name : std::string();
}

// Takes the first match from the top. The earlier selection needs no clearing, because the list
// allows only one selected item.
bool CQXWS_StructureListView::SelectByName(const std::string& name) {
    const int count = int(SendMessageA(listWindow, LVM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        if (QX_StrICmp(ItemText(index).c_str(), name.c_str()) != 0) continue;
        LVITEMA state{};
        state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageA(listWindow, LVM_SETITEMSTATE, WPARAM(index), reinterpret_cast<LPARAM>(&state));
        return true;
    }
    return false;
}

// Asks for a structure view on the item's class through the bus. An index without an item, or a
// missing bus, is ignored.
void CQXWS_StructureListView::OpenItem(int index) {
    const StructureListItem* data = ItemData(index);
    if (data == nullptr || !bus) return;
    EntryLocation location = QXWS_StructurePainterLocation(data->ClassId, nullptr);
    auto layout = QueryServiceAs<IQXWS_LayoutManager>(serviceContainer.Get(), IID_IQXWS_LayoutManager);
    QXWS_SendNavigationRequest(bus.Get(), layout.Get(), QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(&location), kStructureView);
}

// The selected structure is opened first, because the duplicate request names only the structure
// view's code and not the structure.
void CQXWS_StructureListView::Duplicate() {
    if (!HasSelection() || !bus) return;
    OpenItem(SelectedIndex());
    const DuplicateRequest request{kStructureView};
    DWORD answer = 0;
    bus->Broadcast(Sink(), QXWSN_DUPLICATEOBJECT, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(&answer));
}

// Only asks for an empty structure view; no item is added here. Paste and the undo unit follow it
// with SendSnapshot to fill that view.
void CQXWS_StructureListView::NewStructure() {
    if (!bus) return;
    NewEntryRequest request{kStructureView, 0};
    auto layout = QueryServiceAs<IQXWS_LayoutManager>(serviceContainer.Get(), IID_IQXWS_LayoutManager);
    QXWS_SendNavigationRequest(bus.Get(), layout.Get(), QXWSN_NEWENTRY, reinterpret_cast<WPARAM>(&request), kStructureView);
}

// The drag offers a link only and the resulting effect is not looked at, so a drop never removes
// the structure from the list.
void CQXWS_StructureListView::BeginDrag() {
    const StructureListItem* data = ItemData(SelectedIndex());
    auto service = QueryServiceAs<IQXWS_DragDropService>(serviceContainer.Get(), IID_IQXWS_DragDropService);
    if (data == nullptr || !service) return;
    EntryLocation record = QXWS_StructurePainterLocation(data->ClassId, nullptr);
    DWORD effect = QXDEV_DROPEFFECT_NONE;
    service->DoDragDrop(kDragStructureKind, &record, 0, QXDEV_DROPEFFECT_LINK, &effect);
}

// Deletes the first structure in the selected one's group whose name matches, letter case ignored.
// An undo unit passes false for recordUndo, since a new unit added during Undo or Redo would
// record the replay itself.
void CQXWS_StructureListView::DeleteSelected(bool toClipboard, bool recordUndo) {
    const StructureListItem* data = ItemData(SelectedIndex());
    if (data == nullptr) return;
    // Copied out because Refill below frees the item's record, while classId is still needed for
    // the broadcast.
    const TypeId classId = data->ClassId;
    const std::string name = data->Name;
    ClassTableRecord* table = context->ClassTable;
    bool deleted = false;
    for (const StructureListItem& structure : StructuresOfGroup(table, classId)) {
        if (deleted || QX_StrICmp(structure.Name.c_str(), name.c_str()) != 0) continue;
        // The snapshot reads the class table, so it must come before the class is taken out.
        TakeSnapshot(structure.ClassId, name, recordUndo, toClipboard, QXWS_SNAPSHOT_DELETE);
        QXVM_ClassOp2027(table, structure.ClassId);
        deleted = true;
    }
    // The list is refilled even when no name matched, which drops an item that no longer has a
    // class. The broadcasts go out only after a real deletion.
    Refill();
    if (!deleted || !bus) return;
    EntryLocation location = QXWS_StructurePainterLocation(classId, nullptr);
    location.RoutineKind = QXWS_STRUCTURE_ENTRY_TYPE;
    bus->Broadcast(Sink(), QXWSN_OBJECTDELETED, reinterpret_cast<WPARAM>(&location), 0);
    bus->Broadcast(Sink(), QXWSN_MODIFIED, 0, 0);
}

// A structure copied in this process comes in as a new structure, unless the list shows one of
// its name in any letter case; the block stays on the clipboard.
void CQXWS_StructureListView::Paste() {
    StructureRecord record;
    const StructureBlockReading reading = QXWS_ReadClipboardStructure(ownerWindow != nullptr ? ownerWindow : window, &record);
    if (reading == StructureBlockReading::OtherProcess) {
        const std::string title = QXWS_LoadModuleString(QXWS_IDS_STRUCTURE_LIST_TITLE, 64);
        QXSYS_MessageBoxFmt(context, window, title.c_str(), MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_PASTE_OBJECTS_FROM_OTHER_PROCESS);
        return;
    }
    if (reading != StructureBlockReading::Read) return;
    const int count = int(SendMessageA(listWindow, LVM_GETITEMCOUNT, 0, 0));
    // With "s_order" in the list, pasting "S_Order" ends here without a message, and no view is
    // opened.
    for (int index = 0; index < count; ++index)
        if (QX_StrICmp(ItemText(index).c_str(), record.Name.c_str()) == 0) return;
    // The order matters: the view is requested, then filled from record, and only then is record
    // moved into the undo unit, which leaves it unusable here.
    NewStructure();
    SendSnapshot(record);
    RecordUndo(std::move(record), QXWS_SNAPSHOT_CREATE);
}

// Paste depends on the clipboard holding the list's format, the other commands on a selection. A
// chosen command reaches this window as WM_COMMAND, and destroying the menu takes its popup along.
void CQXWS_StructureListView::ShowContextMenu() {
    HMENU menu = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_STRUCTURE_LIST));
    if (menu == nullptr) return;
    HMENU popup = GetSubMenu(menu, 0);
    const UINT selection = HasSelection() ? MF_ENABLED : MF_GRAYED;
    for (UINT command : {QXWS_CMD_LIST_OPEN, QXWS_CMD_DELETE_STRUCTURE, QXWS_CMD_DUPLICATE, QXWS_CMD_CUT, QXWS_CMD_COPY})
        EnableMenuItem(popup, command, MF_BYCOMMAND | selection);
    EnableMenuItem(popup, QXWS_CMD_PASTE,
                   MF_BYCOMMAND | (IsClipboardFormatAvailable(QXWS_StructureListClipFormat) ? MF_ENABLED : MF_GRAYED));
    POINT cursor{};
    GetCursorPos(&cursor);
    TrackPopupMenu(popup, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
    DestroyMenu(menu);
}

void CQXWS_StructureListView::GetEditCommandStates(CommandStateList* list) {
    // 1 is reported with a selection and 2 without; DisableEditCommands reports 2 for the same
    // commands regardless.
    const DWORD state = HasSelection() ? 1 : 2;
    for (UINT command : kSelectionCommands) list->Append(LONG(command), LONG(state));
}

void CQXWS_StructureListView::DisableEditCommands(CommandStateList* list) {
    for (UINT command : kSelectionCommands) list->Append(LONG(command), 2);
}

// Returns TRUE for the list's own commands even when nothing is selected and nothing happens, so
// OnCommand does not pass them on.
BOOL CQXWS_StructureListView::ExecEditCommand(UINT commandId) {
    switch (commandId) {
    case QXWS_CMD_LIST_OPEN: OpenItem(SelectedIndex()); return TRUE;
    case QXWS_CMD_DUPLICATE: Duplicate(); return TRUE;
    case QXWS_CMD_CUT: DeleteSelected(true); return TRUE;
    case QXWS_CMD_DELETE_STRUCTURE: DeleteSelected(false); return TRUE;
    case QXWS_CMD_PASTE: Paste(); return TRUE;
    // Neither changes the list nor records undo; without a selection the clipboard keeps its
    // contents.
    case QXWS_CMD_COPY:
        if (const StructureListItem* data = ItemData(SelectedIndex()))
            TakeSnapshot(data->ClassId, data->Name, false, true, QXWS_SNAPSHOT_COPY);
        return TRUE;
    default: return CQXWS_View::ExecEditCommand(commandId);
    }
}

// The shared view and edit commands get the first chance; what they decline is matched here and
// then goes to the base class.
LRESULT CQXWS_StructureListView::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    if (ExecViewCommand(commandId) || ExecEditCommand(commandId)) return 1;
    switch (commandId) {
    case QXWS_CMD_NEW_STRUCTURE: NewStructure(); return 1;
    case QXWS_CMD_LIST_CLOSE_PANE:
        if (pane) pane->Close();
        return 1;
    default: return CQXWS_View::OnCommand(commandId, control, notifyCode);
    }
}

HRESULT CQXWS_StructureListView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_OPENOBJECT: {
        const auto* location = reinterpret_cast<const EntryLocation*>(wParam);
        // The request goes out to the whole bus, so the list answers only when its own code is
        // named and it owns the view group.
        if (location == nullptr || !ownsViewGroup || !IsCode(location->ViewCode, kViewCode)) return 0;
        // Tells the sender, if it passed a place for an answer, that the request was taken.
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = 1;
        ownerClassId = location->ClassId;
        Refill();
        return 0;
    }
    case QXWSN_PAINTERINFO:
        // Used only while no owner is known, so a later painter message cannot switch the list to
        // another class.
        if (wParam != 0 && QXVM_IsNoneClass(ownerClassId)) {
            ownerClassId = reinterpret_cast<const PainterInfoRecord*>(wParam)->ClassId;
            Refill();
        }
        return 0;
    case QXWSN_REFRESHLIST:
        if (const auto* record = reinterpret_cast<const QXWS_ListRefreshRecord*>(wParam); record != nullptr && IsCode(record->ViewCode, kViewCode))
            Refill();
        return 0;
    // A save may report another class id, so the owner is replaced before the refill; without a
    // notice the old owner is listed again.
    case QXWSN_AFTERSAVE:
        if (wParam != 0) ownerClassId = reinterpret_cast<const SaveNotice*>(wParam)->ClassId;
        Refill();
        return 0;
    default:
        return CQXWS_View::OnNotify(message, wParam, lParam);
    }
}

HRESULT QXWS_CreateStructureListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return QXWS_MakeView<CQXWS_StructureListView>(container, pane, parent, view);
}
