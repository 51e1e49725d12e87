/*
 * Shows the events or the functions of one class in a list and carries out the commands on them:
 * open, duplicate, add, delete, copy, paste, drag, undo and redo. The kind given at construction
 * supplies the view code, clipboard format and texts that tell the two lists apart. Fill rebuilds
 * the rows from the class table, and each row's lParam points at a record held in itemRecords, so
 * rows and records have to be replaced together. Commands find their routine through the selected
 * row, send their requests over the bus, and refill the list after adding or deleting. For undo
 * and the clipboard a routine is first read into a RoutineUndoRecord, whose descriptor serves
 * both.
 */
#include "painters/window/routine_list_recorder.h"

#include <algorithm>
#include <cstring>

#include "framework/controls/controls_painter.h"
#include "framework/language/argument_block.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/qx_string.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "painters/script/routine_text.h"
#include "painters/window/routine_undo_units.h"
#include "platform/qxlib/prototype_format.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/common_controls.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

namespace {

// Single selection lets SelectedItem stand for the whole selection, and lets DeleteByName choose a
// row without clearing another one first.
constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | LVS_REPORT | LVS_SINGLESEL |
                             LVS_SHOWSELALWAYS | LVS_NOCOLUMNHEADER;
constexpr int kImageSize = 13;
constexpr COLORREF kMaskColour = 0x808080;
constexpr size_t kShownLength = 235;
constexpr int kColumnMargin = 24;
constexpr DWORD kDragRecordKind = 1;
constexpr int kNoImage = -2;  // an item drawn without an image
// The edit commands whose state is reported, used alike for enabling and for disabling, so both
// report the same set.
constexpr UINT kRoutineCommands[] = {QXWS_CMD_LIST_OPEN, QXWS_CMD_DUPLICATE, QXWS_CMD_CUT,
                                     QXWS_CMD_COPY,        QXWS_CMD_PASTE,     QXWS_CMD_LIST_DELETE};

const RoutineListItem* ItemOf(LPARAM param) { return reinterpret_cast<const RoutineListItem*>(param); }

// The block QXWS_BuildArgumentBlock made, copied whole with its zeroed last row, then freed.
std::vector<BYTE> TakeArguments(ContextRecord* context, ArgumentBlock* block) {
    // No block gives an empty vector, which RoutineUndoRecord::Descriptor hands on as a null
    // Arguments pointer.
    if (block == nullptr) return {};
    // Count leaves out the closing row, hence the one added: a Count of 2 copies the head and
    // three rows.
    const size_t size = sizeof(ArgumentBlock) + (block->Count + 1) * sizeof(ArgumentDisplayEntry);
    const auto* bytes = reinterpret_cast<const BYTE*>(block);
    std::vector<BYTE> copy(bytes, bytes + size);
    QXVM_HeapFree(context->Heap, block);
    return copy;
}

// The classes the routine throws, joined by "," (a class without a name is left out).
std::string ThrowsText(ClassTableRecord* table, TypeId id, WORD routine) {
    WORD* classWords = nullptr;
    DWORD count = 0;
    WORD group = 0;
    std::string text;
    if (!QXVM_ClassOp2589(table, id, routine, &classWords, &count, &group)) return text;
    for (DWORD at = 0; at < count; ++at) {
        // The words returned share one group, and a class's full id is made from the group and its
        // word.
        const char* name = QXVM_GetClassName(table, QXVM_MakeTypeId(group, classWords[at]));
        if (name == nullptr || name[0] == '\0') continue;
        // The comma goes in only before a name that follows another, so the names "A", "" and "B"
        // give "A,B", with no empty place for the class left out.
        if (!text.empty()) text += ',';
        text += name;
    }
    QXVM_ContextFree(table, classWords);
    return text;
}

std::string EventIdOf(ClassTableRecord* table, TypeId id, WORD routine) {
    DWORD count = 0;
    EventTableEntry* entries = QXVM_ClassOp2161(table, id, &count);
    std::string text;
    // The walk starts at entry 2, as in EventRoutines, and when several entries match, the last
    // one with a text wins.
    for (DWORD at = 2; at < count; ++at)
        if (entries[at].RoutineNumber == routine && entries[at].EventIdText != nullptr) text = entries[at].EventIdText;
    QXVM_ContextFree(table, entries);
    return text;
}

void Gray(HMENU menu, UINT item, bool gray) { EnableMenuItem(menu, item, MF_BYCOMMAND | (gray ? MF_GRAYED : MF_ENABLED)); }

// The flags choose which groupings come before the text. Bit 2 puts a class's own routines ahead
// of inherited ones, bit 1 puts those with a script ahead of those without, and bit 2 is looked at
// first. With flags 3, an own routine without a script still comes before an inherited one that
// has a script.
int CompareItems(const RoutineListItem* a, const RoutineListItem* b, LPARAM flags) {
    if ((flags & 2) != 0 && a->Inherited != b->Inherited) return a->Inherited != 0 ? 1 : -1;
    if ((flags & 1) != 0 && a->NoScript != b->NoScript) return a->NoScript != 0 ? 1 : -1;
    return QX_StrICmp(a->Text.c_str(), b->Text.c_str());
}

}  // namespace

int CALLBACK QXWS_EventCompare(LPARAM first, LPARAM second, LPARAM flags) {
    return CompareItems(ItemOf(first), ItemOf(second), flags);
}

int CALLBACK QXWS_FunctionCompare(LPARAM first, LPARAM second, LPARAM flags) {
    return CompareItems(ItemOf(first), ItemOf(second), flags);
}

// The descriptor points into this record's strings and argument bytes, so changing those members
// or freeing the record leaves it dangling. The caller supplies the routine kind, because a
// clipboard block and a recreated routine carry different ones.
DeclarationDescriptor RoutineUndoRecord::Descriptor(DWORD routineKind) {
    DeclarationDescriptor descriptor;
    descriptor.Name = Name.c_str();
    descriptor.ScriptBody = ScriptBody.c_str();
    descriptor.ReturnType = ReturnType.c_str();
    descriptor.Access = Access;
    descriptor.EventId = EventId.c_str();
    descriptor.External = External;
    descriptor.Arguments = Arguments.empty() ? nullptr : reinterpret_cast<ArgumentBlock*>(Arguments.data());
    descriptor.RoutineKind = routineKind;
    descriptor.ClassId = ClassId;
    descriptor.Throws = Throws.c_str();
    return descriptor;
}

CQXWS_RoutineListRecorder::CQXWS_RoutineListRecorder(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane,
                                                     const RoutineListKind& kind)
    : CQXWS_View(container, viewPane), kind_(kind) {
    if (container != nullptr) container->QueryService(IID_IQXWS_Context, reinterpret_cast<void**>(&context));
    // Windows answers the same number for the same format name each time, so later calls look the
    // format up by name and no number is kept.
    RegisterClipboardFormatA(kind_.ClipFormat);
    QX_StrCpyBounded(familyCode, sizeof familyCode, kind_.ViewCode);
    Activate();
    auto painterService = QueryServiceAs<IUnknown>(container, IID_IQXWS_ControlPainter);
    // Without a painter service, the class and the window keep their initial values; Fill then
    // does nothing as long as the class is none.
    if (painterService) {
        CQXWS_ControlPainter* painter = CQXWS_ControlPainter::FromService(painterService.Get());
        if (painter->PaintedObject != nullptr) listedClass = painter->PaintedObject->ClassId;
        painterFrameWindow = painter->Window();
        controlsPainterKind = painter->PainterKind;
        // The container's context comes first, and the painter's is taken only when the container
        // gave none.
        if (context == nullptr) context = painter->Context;
    }
    imageList = QXVM_ImageListCreate(kImageSize, kImageSize, ILC_MASK, 3, 1);
    HBITMAP bitmap = LoadBitmapA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_BITMAP_ROUTINE_IMAGES));
    if (imageList != nullptr && bitmap != nullptr) QXVM_ImageListAddMasked(imageList, bitmap, kMaskColour);
    if (bitmap != nullptr) DeleteObject(bitmap);
}

CQXWS_RoutineListRecorder::~CQXWS_RoutineListRecorder() {
    if (imageList != nullptr) QXVM_ImageListDestroy(imageList);
}

HRESULT CQXWS_RoutineListRecorder::GetCode(IQXVM_String** code) { return QXVM_NewString(kind_.ViewCode, code); }

// The list window is not made here; it waits for the first WM_SIZE that gives the view an area.
LRESULT CQXWS_RoutineListRecorder::OnCreate(const CREATESTRUCTA* create) {
    LRESULT result = CQXWS_View::OnCreate(create);
    CQX_StringPtr caption = QX_MakeString(QXWS_LoadModuleString(kind_.CaptionId, 260).c_str());
    if (pane && caption) pane->SetCaption(caption.Get());
    return result;
}

void CQXWS_RoutineListRecorder::OnDestroy() {
    // The rows go before the records, since each row's lParam points at one of them.
    if (listWindow != nullptr) SendMessageA(listWindow, LVM_DELETEALLITEMS, 0, 0);
    itemRecords.clear();
    CQXWS_View::OnDestroy();
}

void CQXWS_RoutineListRecorder::CreateList() {
    RECT client{};
    GetClientRect(window, &client);
    listWindow = CreateWindowExA(0, WC_LISTVIEWA, "", kListStyle | ListStyle(), 0, 0, client.right, client.bottom, window,
                                 nullptr, g_qxwsProcess.workspaceInstance, nullptr);
    // After a failure listWindow stays null, so the next WM_SIZE with an area tries again.
    if (listWindow == nullptr) return;
    SendMessageA(listWindow, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(imageList));
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    // This width is provisional: Fill sets the column from the texts once there are rows.
    column.cx = client.right;
    SendMessageA(listWindow, LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
    Fill();
}

// Each message handled here still goes on to the base class, since the cases break out of the
// switch and do not return.
LRESULT CQXWS_RoutineListRecorder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE: {
        RECT client{};
        GetClientRect(window, &client);
        // A view without any area makes no list yet and leaves an existing one at its old size.
        if (client.right == 0 && client.bottom == 0) break;
        if (listWindow == nullptr) CreateList();
        else MoveWindow(listWindow, 0, 0, client.right, client.bottom, TRUE);
        break;
    }
    case WM_SETFOCUS:
        Activate();
        break;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header != nullptr && header->hwndFrom == listWindow && listWindow != nullptr) OnListNotify(header);
        break;
    }
    }
    return CQXWS_View::WindowProc(message, wParam, lParam);
}

void CQXWS_RoutineListRecorder::OnListNotify(const NMHDR* header) {
    switch (header->code) {
    case NM_CLICK: return Activate();
    case NM_DBLCLK: return OpenSelected(FALSE);
    case NM_RCLICK: return ShowPopup();
    case LVN_BEGINDRAG:
    case LVN_BEGINRDRAG: return BeginDrag();
    }
}

LRESULT CQXWS_RoutineListRecorder::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    // The order decides who gets a command: view commands first, then edit commands, then the two
    // list commands below, and the base class last. A command taken by one step never reaches the
    // next.
    if (ExecViewCommand(commandId) || ExecEditCommand(commandId)) return 0;
    if (commandId == QXWS_CMD_LIST_ADD) {
        AddRoutine();
        return 0;
    }
    if (commandId == QXWS_CMD_LIST_CLOSE_PANE) {
        // Nothing of the view is touched after Close, only the result is returned.
        if (pane) pane->Close();
        return 0;
    }
    return CQXWS_View::OnCommand(commandId, control, notifyCode);
}

// Gives -1 both without a list window and without a selection, so callers need a single test.
// Starting the search at -1 makes it include the first row.
int CQXWS_RoutineListRecorder::SelectedIndex() const {
    if (listWindow == nullptr) return -1;
    return static_cast<int>(SendMessageA(listWindow, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

// The record belongs to itemRecords and is freed by the next Fill. A caller must not use the
// pointer after anything that refills the list, such as AddRoutine.
const RoutineListItem* CQXWS_RoutineListRecorder::SelectedItem() const {
    const int index = SelectedIndex();
    if (index < 0) return nullptr;
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = index;
    SendMessageA(listWindow, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
    return ItemOf(item.lParam);
}

// Delete, and Cut, which deletes too, are not offered for a routine the class inherits.
void CQXWS_RoutineListRecorder::GetEditCommandStates(CommandStateList* list) {
    const RoutineListItem* selected = SelectedItem();
    // State 1 offers a command and 2 withholds it; DisableEditCommands gives 2 for the whole set.
    const LONG enabled = selected != nullptr ? 1 : 2;
    const LONG own = selected != nullptr && selected->Inherited == 0 ? 1 : 2;
    for (UINT command : kRoutineCommands)
        list->Append(static_cast<LONG>(command), command == QXWS_CMD_LIST_DELETE || command == QXWS_CMD_CUT ? own : enabled);
}

void CQXWS_RoutineListRecorder::DisableEditCommands(CommandStateList* list) {
    for (UINT command : kRoutineCommands) list->Append(static_cast<LONG>(command), 2);
}

// TRUE means the command is one of these, not that it did anything: with no row selected, Copy
// returns early and the command still counts as handled.
BOOL CQXWS_RoutineListRecorder::ExecEditCommand(UINT commandId) {
    switch (commandId) {
    case QXWS_CMD_LIST_OPEN: OpenSelected(FALSE); return TRUE;
    case QXWS_CMD_DUPLICATE: OpenSelected(TRUE); return TRUE;
    case QXWS_CMD_CUT: DeleteSelected({.recordUndo = true, .toClipboard = true}); return TRUE;
    case QXWS_CMD_COPY: Copy(); return TRUE;
    case QXWS_CMD_PASTE: Paste(); return TRUE;
    case QXWS_CMD_LIST_DELETE: DeleteSelected({.recordUndo = true}); return TRUE;
    }
    return FALSE;
}

void CQXWS_RoutineListRecorder::ShowPopup() {
    HMENU menu = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(kind_.PopupMenuId));
    if (menu == nullptr) return;
    // The resource is a menu bar, and its first submenu is what pops up. Destroying the bar at the
    // end destroys the submenu too.
    HMENU popup = GetSubMenu(menu, 0);
    if (popup != nullptr) {
        const RoutineListItem* selected = SelectedItem();
        // No selection counts as inherited, so one flag grays the commands that need a routine of
        // the class's own.
        const bool inherited = selected == nullptr || selected->Inherited != 0;
        for (UINT item : {QXWS_CMD_LIST_OPEN, QXWS_CMD_DUPLICATE}) Gray(popup, item, selected == nullptr);
        for (UINT item : {QXWS_CMD_LIST_DELETE, QXWS_CMD_CUT, QXWS_CMD_COPY}) Gray(popup, item, inherited);
        Gray(popup, QXWS_CMD_PASTE, !ClipboardHasBlock());
        POINT cursor{};
        GetCursorPos(&cursor);
        // The choice is not returned here but arrives at the view's window as a WM_COMMAND.
        TrackPopupMenu(popup, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, window, nullptr);
    }
    DestroyMenu(menu);
}

// Tells only whether data of this list's format is there. Which process wrote it and whether its
// layout holds is left to Paste. A clipboard that cannot be opened counts as empty.
bool CQXWS_RoutineListRecorder::ClipboardHasBlock() const {
    if (!OpenClipboard(painterFrameWindow)) return false;
    const bool has = GetClipboardData(RegisterClipboardFormatA(kind_.ClipFormat)) != nullptr;
    CloseClipboard();
    return has;
}

int CQXWS_RoutineListRecorder::SortFlags() const {
    // The stored value is the flag set CompareItems reads, and 1 is passed as the default, which
    // groups the routines with a script first.
    return QXSYS_GetProfileInt(context, "qx", "SortAlphabeticallyByText", 1);
}

// Rebuilds all rows, so every RoutineListItem pointer taken earlier is dead afterwards, and the
// selection is lost with the old rows. Without a class, a list window or a context it returns at
// once and changes nothing.
void CQXWS_RoutineListRecorder::Fill() {
    if (QXVM_IsNoneClass(listedClass) || listWindow == nullptr || context == nullptr) return;
    // Drawing is off while rows come and go. No return may be added between here and the matching
    // TRUE below, or the view would stay undrawn.
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    SendMessageA(listWindow, LVM_DELETEALLITEMS, 0, 0);
    itemRecords.clear();
    int widest = 0;
    HDC dc = GetDC(listWindow);
    for (RoutineListItem& routine : ListedRoutines()) {
        // Each record has its own allocation, so its address stays the same while the vector
        // grows; the row's lParam depends on that.
        itemRecords.push_back(std::make_unique<RoutineListItem>(std::move(routine)));
        RoutineListItem* record = itemRecords.back().get();
        LVITEMA item{};
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
        item.iItem = static_cast<int>(itemRecords.size()) - 1;
        item.pszText = record->Text.data();
        item.iImage = record->Image >= 0 ? record->Image : kNoImage;
        item.lParam = reinterpret_cast<LPARAM>(record);
        SendMessageA(listWindow, LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
        SIZE extent{};
        if (dc != nullptr && GetTextExtentPoint32A(dc, record->Text.c_str(), static_cast<int>(record->Text.size()), &extent) &&
            extent.cx > widest)
            widest = extent.cx;
    }
    if (dc != nullptr) ReleaseDC(listWindow, dc);
    // The column fits the widest text measured plus the margin: 180 pixels give 204. With no
    // device context nothing is measured and the margin alone remains.
    SendMessageA(listWindow, LVM_SETCOLUMNWIDTH, 0, widest + kColumnMargin);
    // LVM_SORTITEMS hands the callback the lParams of two rows, not their indices, so the callback
    // can read the records directly.
    SendMessageA(listWindow, LVM_SORTITEMS, static_cast<WPARAM>(SortFlags()), reinterpret_cast<LPARAM>(SortCallback()));
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// The context must not be null here; callers test it first. A count below 2 gives an empty result,
// since the walk starts at entry 2.
std::vector<WORD> CQXWS_RoutineListRecorder::EventRoutines() const {
    DWORD count = 0;
    EventTableEntry* entries = QXVM_ClassOp2161(context->ClassTable, listedClass, &count);
    std::vector<WORD> routines;
    for (DWORD at = 2; at < count; ++at) routines.push_back(entries[at].RoutineNumber);
    QXVM_ContextFree(context->ClassTable, entries);
    return routines;
}

// The run-time answers a class's own functions; the list shows its user ancestors' as well,
// each routine number once (a number names the same routine in every descendant).
std::vector<WORD> CQXWS_RoutineListRecorder::FunctionRoutines() const {
    ClassTableRecord* table = context->ClassTable;
    std::vector<WORD> routines;
    // The walk ends at the first ancestor that is not a user class. The class's own routines come
    // first: if it has 5 and 6 and its parent 6 and 7, the result is 5, 6, 7. DeleteSelected
    // compares two such results, and a changed order counts as a change there.
    for (TypeId at = listedClass; QXVM_IsUserWord(QXVM_ClassWord(at)); at = QXVM_GetAncestorClass(table, at)) {
        DWORD count = 0;
        WORD* functions = QXVM_GetFunctionList(table, at, 1, 1, &count);
        for (DWORD index = 0; functions != nullptr && index < count; ++index)
            if (std::find(routines.begin(), routines.end(), functions[index]) == routines.end()) routines.push_back(functions[index]);
        QXVM_ContextFree(table, functions);
    }
    return routines;
}

std::string CQXWS_RoutineListRecorder::FormatPrototype(WORD routine, DWORD* inherited, DWORD* access, DWORD* hidden) {
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0, routineAccess = 0, routineHidden = 0, excluded = 0, routineInherited = 0, external = 0;
    const char* name = nullptr;
    const char* returnType = nullptr;
    WORD eventCode = 0;
    ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, listedClass, routine, &count, &name, &returnType, &routineAccess,
                                                    &routineHidden, &excluded, &eventCode, &routineInherited, &external);
    // Formatting runs twice. The call without a buffer gives the length to reserve, and the second
    // writes the text, its size counting the terminator that std::string keeps behind its
    // characters.
    std::string text(QXLIB_FormatPrototype(context, nullptr, 0, name, count, arguments, returnType), '\0');
    QXLIB_FormatPrototype(context, text.data(), static_cast<DWORD>(text.size() + 1), name, count, arguments, returnType);
    // The arguments are freed only after the second formatting, which still reads them.
    QXVM_ContextFree(table, arguments);
    // A caller that wants only the text passes null for these, and they are skipped.
    if (inherited != nullptr) *inherited = routineInherited;
    if (access != nullptr) *access = routineAccess;
    if (hidden != nullptr) *hidden = routineHidden;
    return text;
}

std::string CQXWS_RoutineListRecorder::WithReturns(std::string prototype) {
    if (prototype.find("returns") == std::string::npos) prototype += " returns (none)";
    return prototype;
}

// The three dots come on top of the limit: 235 characters stay as they are, while 236 become 235
// and the dots, 238 in all.
std::string CQXWS_RoutineListRecorder::ShownText(const std::string& text) {
    if (text.size() <= kShownLength) return text;
    return text.substr(0, kShownLength) + "...";
}

bool CQXWS_RoutineListRecorder::HasRoutine(TypeId id, WORD routine) const {
    return QXVM_FindEvent(context->ClassTable, id, routine) != nullptr;
}

// Goes up from the parent and stops at the first ancestor for which QXVM_ClassOp2271 answers for
// this routine. A nameless class ends the walk, and so does one QXVM_ClassOp2289 accepts when
// stopAtSystem is set; the item then stays unchanged.
void CQXWS_RoutineListRecorder::MarkAncestorScript(WORD routine, bool stopAtSystem, RoutineListItem* item) {
    ClassTableRecord* table = context->ClassTable;
    for (TypeId at = QXVM_GetAncestorClass(table, listedClass); !QXVM_IsNoneClass(at); at = QXVM_GetAncestorClass(table, at)) {
        const char* name = QXVM_GetClassName(table, at);
        if (name == nullptr || name[0] == '\0' || (stopAtSystem && QXVM_ClassOp2289(table, name))) return;
        if (!QXVM_ClassOp2271(table, at, routine)) continue;
        item->NoScript = 0;
        // The image tells whether the item had one before: a negative Image becomes 2, any other
        // becomes 1.
        item->Image = item->Image < 0 ? 2 : 1;
        return;
    }
}

// Without a bus nothing is sent and the answer keeps the value the caller gave it, which is why
// callers set it to 0 first.
void CQXWS_RoutineListRecorder::Broadcast(UINT message, const void* record, LPARAM answer) {
    if (bus) bus->Broadcast(Sink(), message, reinterpret_cast<WPARAM>(record), answer);
}

DWORD CQXWS_RoutineListRecorder::Navigate(UINT message, const void* record) {
    if (!bus) return 0;
    auto layout = QueryServiceAs<IQXWS_LayoutManager>(serviceContainer.Get(), IID_IQXWS_LayoutManager);
    return QXWS_SendNavigationRequest(bus.Get(), layout.Get(), message, reinterpret_cast<WPARAM>(record), "WSS");
}

// A list whose view code and class both match refills when it gets this, see OnNotify. The change
// record lives on this stack frame, so a receiver must not keep its address.
void CQXWS_RoutineListRecorder::BroadcastListChanged(const char* viewCode) {
    RoutineListChange change{viewCode, listedClass};
    DWORD flag = 0;
    Broadcast(QXWSN_ROUTINELISTCHANGED, &change, reinterpret_cast<LPARAM>(&flag));
}

void CQXWS_RoutineListRecorder::TakeClass(TypeId id) {
    listedClass = id;
    Fill();
}

void CQXWS_RoutineListRecorder::OpenSelected(BOOL copy) {
    const RoutineListItem* selected = SelectedItem();
    if (selected != nullptr) {
        NewEntryRequest entry{"WSP", kind_.EntryKind};
        if (copy) Navigate(QXWSN_NEWENTRY, &entry);
        // OpenLocation is given this string to fill, so it has to stay alive until the request
        // below has been sent.
        std::string text;
        EntryLocation location = OpenLocation(*selected, &text);
        Navigate(QXWSN_OPENOBJECT, &location);
    }
    if (!copy) return;
    DuplicateRequest clear{"WSP"};
    Navigate(QXWSN_DUPLICATEOBJECT, &clear);
    NewDeclarationRequest request{kind_.RequestKind, declarationKind, painterKindCode, 0};
    Broadcast(QXWSN_NEWSCRIPT, &request);
}

// The new-entry notice goes out both before and after the request for a new declaration, with the
// answer reset in between. The closing Fill frees all records, so a caller must fetch what it
// needs from the selected item beforehand. Paste and Recreate use this too and send the definition
// afterwards.
void CQXWS_RoutineListRecorder::AddRoutine() {
    NewEntryRequest entry{"WSP", kind_.EntryKind};
    DWORD answer = 0;
    Broadcast(QXWSN_NEWENTRY, &entry, reinterpret_cast<LPARAM>(&answer));
    NewDeclarationRequest request{kind_.RequestKind, declarationKind, painterKindCode, 1};
    Navigate(QXWSN_NEWSCRIPT, &request);
    answer = 0;
    Broadcast(QXWSN_NEWENTRY, &entry, reinterpret_cast<LPARAM>(&answer));
    Fill();
}

void CQXWS_RoutineListRecorder::DeleteSelected(RoutineRemoval how) {
    const RoutineListItem* selected = SelectedItem();
    if (selected == nullptr || context == nullptr) return;
    // A removal may renumber the routines of the other kind.
    const std::vector<WORD> before = kind_.Events ? FunctionRoutines() : EventRoutines();
    // When the removal does not happen, no one is told and the list stays as it is.
    if (!RemoveRoutine(*selected, how)) return;
    DWORD flag = 0;
    Broadcast(QXWSN_MODIFIED, nullptr, reinterpret_cast<LPARAM>(&flag));
    // The list of the other kind is told only if its routine numbers really differ from those
    // taken before the removal.
    if ((kind_.Events ? FunctionRoutines() : EventRoutines()) != before) BroadcastListChanged(kind_.OtherViewCode);
    // From here on the selected item is freed and must not be read.
    Fill();
    BroadcastListChanged(kind_.ViewCode);
}

// Copies everything it reads, so the record stays whole after the routine is gone; it therefore
// has to run while the routine still exists. Kind says how undo treats it: 1 is undone by
// recreating, 2 by deleting. Copy passes 0, as its record never becomes an undo unit.
std::unique_ptr<RoutineUndoRecord> CQXWS_RoutineListRecorder::ReadRoutine(WORD routine, DWORD kind) {
    ClassTableRecord* table = context->ClassTable;
    auto record = std::make_unique<RoutineUndoRecord>();
    record->Container = serviceContainer;
    record->Kind = kind;
    record->ClassId = listedClass;
    DWORD count = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
    const char* name = nullptr;
    const char* returnType = nullptr;
    WORD eventCode = 0;
    ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, listedClass, routine, &count, &name, &returnType, &record->Access,
                                                    &hidden, &excluded, &eventCode, &inherited, &external);
    record->Name = name != nullptr ? name : "";
    record->ReturnType = returnType != nullptr ? returnType : "";
    record->Arguments = TakeArguments(context, QXWS_BuildArgumentBlock(context, arguments, count));
    record->Throws = ThrowsText(table, listedClass, routine);
    // The stored text of an event's script and of a function alike.
    const char* stored = QXVM_GetRoutineDeclText(table, listedClass, routine);
    // A routine with no stored text gets an empty body, not a null one.
    record->ScriptBody = stored != nullptr ? qxws::ExtractRoutineBody(stored) : "";
    // For a function, the event id and the external flag keep the record's initial values.
    if (kind_.Events) {
        record->EventId = EventIdOf(table, listedClass, routine);
        record->External = QXVM_GetEventIdText(table, listedClass, routine) != nullptr ? 1 : 0;
    }
    return record;
}

void CQXWS_RoutineListRecorder::RecordRoutine(WORD routine, BOOL toClipboard, DWORD kind) {
    std::unique_ptr<RoutineUndoRecord> record = ReadRoutine(routine, kind);
    // The clipboard comes first, because the descriptor borrows from the record and the next line
    // gives the record away.
    if (toClipboard) WriteClipboard(record->Descriptor(kind_.BlockRoutineKind), FormatPrototype(routine));
    AddUndoUnit(std::move(record));
}

void CQXWS_RoutineListRecorder::AddUndoUnit(std::unique_ptr<RoutineUndoRecord> record) {
    // The view has to be set before the record is moved into the undo unit. If the unit or the
    // manager cannot be had, the routine's change stands without an undo step.
    record->View = this;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (FAILED(QXWS_MakeRoutineUndoUnit(kind_.Events, std::move(record), &unit))) return;
    auto manager = QueryServiceAs<IQXWS_UndoManager>(serviceContainer.Get(), IID_IQXWS_UndoManager);
    if (manager) manager->Add(unit.Get());
}

void CQXWS_RoutineListRecorder::WriteClipboard(const DeclarationDescriptor& descriptor, const std::string& prototype) {
    const std::vector<BYTE> block = QXWS_WriteRoutineClipBlock(descriptor, prototype);
    // The memory is filled before the clipboard is opened, so a failed allocation leaves the
    // clipboard's present contents in place. SetClipboardData requires movable memory.
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, block.size());
    if (data == nullptr) return;
    void* bytes = GlobalLock(data);
    if (bytes == nullptr) {
        GlobalFree(data);
        return;
    }
    std::memcpy(bytes, block.data(), block.size());
    GlobalUnlock(data);
    if (!OpenClipboard(painterFrameWindow)) {
        GlobalFree(data);
        return;
    }
    EmptyClipboard();
    // Once this succeeds, the system owns the memory and it must not be freed here; on failure it
    // is still ours, as on the early returns above.
    if (SetClipboardData(RegisterClipboardFormatA(kind_.ClipFormat), data) == nullptr) GlobalFree(data);
    CloseClipboard();
}

void CQXWS_RoutineListRecorder::Copy() {
    const RoutineListItem* selected = SelectedItem();
    if (selected == nullptr || context == nullptr) return;
    std::unique_ptr<RoutineUndoRecord> record = ReadRoutine(selected->RoutineNumber, 0);
    WriteClipboard(record->Descriptor(kind_.BlockRoutineKind), FormatPrototype(selected->RoutineNumber));
}

// Adds the routine from the clipboard unless the class already has one with the same prototype.
// The new routine is defined over the bus, then looked up again by its prototype to get its number
// for the undo record.
void CQXWS_RoutineListRecorder::Paste() {
    if (context == nullptr || !OpenClipboard(painterFrameWindow)) return;
    HGLOBAL data = GetClipboardData(RegisterClipboardFormatA(kind_.ClipFormat));
    const void* bytes = data != nullptr ? GlobalLock(data) : nullptr;
    if (bytes == nullptr) {
        CloseClipboard();
        return;
    }
    const size_t size = GlobalSize(data);
    DWORD writer = 0;
    // The writer's id is read apart from the rest, so that a block from another process can be
    // told from a malformed one: the first brings a message, the second is passed over silently.
    if (size >= sizeof writer) std::memcpy(&writer, bytes, sizeof writer);
    RoutineClipContents contents;
    const bool foreign = size >= sizeof writer && writer != GetCurrentProcessId();
    const bool read = !foreign && QXWS_ReadRoutineClipBlock(bytes, size, GetCurrentProcessId(), &contents);
    // The contents now hold their own copies, so the clipboard is released before the message box
    // or any bus traffic and is not kept from other programs meanwhile.
    GlobalUnlock(data);
    CloseClipboard();
    if (foreign) {
        const std::string title = QXWS_LoadModuleString(kind_.CaptionId, 260);
        QXSYS_MessageBoxFmt(context, window, title.c_str(), MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_PASTE_OBJECTS_FROM_OTHER_PROCESS);
        return;
    }
    if (!read) return;
    for (WORD routine : ClassRoutines())
        if (QX_StrICmp(FormatPrototype(routine).c_str(), contents.Prototype().c_str()) == 0) return;
    AddRoutine();
    // The order matters: AddRoutine asks for a fresh declaration, and this fills it from the
    // block. If no routine with the prototype results, the loop below finds none and no undo step
    // is recorded.
    Broadcast(QXWSN_DEFINEROUTINE, &contents.Descriptor());
    for (WORD routine : ClassRoutines())
        if (QX_StrICmp(FormatPrototype(routine).c_str(), contents.Prototype().c_str()) == 0) RecordRoutine(routine, FALSE, 2);
    AfterPaste();
}

void CQXWS_RoutineListRecorder::BeginDrag() {
    const RoutineListItem* selected = SelectedItem();
    if (selected == nullptr) return;
    std::string text;
    EntryLocation location;
    // A routine without a drag location starts no drag. The string stays alive with the location
    // until DoDragDrop returns.
    if (!DragLocation(*selected, &text, &location)) return;
    auto service = QueryServiceAs<IQXWS_DragDropService>(serviceContainer.Get(), IID_IQXWS_DragDropService);
    DWORD effect = QXDEV_DROPEFFECT_NONE;
    if (service) service->DoDragDrop(kDragRecordKind, &location, 0, QXDEV_DROPEFFECT_LINK, &effect);
}

// Undo and redo mirror each other: a kind 1 record is recreated on undo and deleted on redo, while
// the kind 2 record of a paste is deleted on undo and recreated on redo.
void CQXWS_RoutineListRecorder::UndoAction(RoutineUndoRecord* record) {
    if (record->Kind == 1) Recreate(record);
    else DeleteByName(record->Name);
}

void CQXWS_RoutineListRecorder::RedoAction(RoutineUndoRecord* record) {
    if (record->Kind == 2) Recreate(record);
    else DeleteByName(record->Name);
}

// The same two steps as in Paste: a fresh declaration first, then its definition.
void CQXWS_RoutineListRecorder::Recreate(RoutineUndoRecord* record) {
    AddRoutine();
    SendDefinition(record);
}

void CQXWS_RoutineListRecorder::SendDefinition(RoutineUndoRecord* record) {
    // The descriptor borrows from the record, which has to stay alive until the broadcast returns.
    DeclarationDescriptor descriptor = record->Descriptor(kind_.RecreateRoutineKind);
    Broadcast(QXWSN_DEFINEROUTINE, &descriptor);
}

// Goes by name because a routine's number may have changed since the record was made. Nothing
// happens when no row matches.
void CQXWS_RoutineListRecorder::DeleteByName(const std::string& name) {
    if (listWindow == nullptr || context == nullptr) return;
    const int count = static_cast<int>(SendMessageA(listWindow, LVM_GETITEMCOUNT, 0, 0));
    for (int index = 0; index < count; ++index) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        SendMessageA(listWindow, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        const char* routineName = QXVM_FindEvent(context->ClassTable, listedClass, ItemOf(item.lParam)->RoutineNumber);
        if (routineName == nullptr || QX_StrICmp(routineName, name.c_str()) != 0) continue;
        LVITEMA state{};
        state.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
        state.state = LVIS_FOCUSED | LVIS_SELECTED;
        // DeleteSelected works on the selected row, so the row found is selected first.
        SendMessageA(listWindow, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&state));
        DeleteSelected({});
        // The deletion may have refilled the list, so the count and index of this loop no longer
        // hold and it must end here.
        return;
    }
}

// The messages answered here do not go on to the base class; all others do.
HRESULT CQXWS_RoutineListRecorder::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_QUERYMAINCLASS:
        if (OwnsViewGroup() && wParam != 0) {
            *reinterpret_cast<TypeId*>(wParam) = listedClass;
            if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = 1;
        }
        return 0;
    case QXWSN_ROUTINELISTCHANGED: {
        const auto* change = reinterpret_cast<const RoutineListChange*>(wParam);
        // Only a change for this kind of list and this very class brings a refill, so lists
        // showing other classes keep their rows and selection.
        if (change != nullptr && change->ViewCode != nullptr && QX_StrICmp(change->ViewCode, kind_.ViewCode) == 0 &&
            QXVM_SameTypeId(change->ClassId, listedClass))
            Fill();
        return 0;
    }
    case QXWSN_FINDVIEW: {
        const auto* code = reinterpret_cast<const char*>(wParam);
        // The answer is written only on a match; otherwise the asker's value stays, so an earlier
        // view's TRUE is not undone.
        if (code != nullptr && lParam != 0 && QX_StrICmp(code, kind_.ViewCode) == 0) *reinterpret_cast<BOOL*>(lParam) = TRUE;
        return 0;
    }
    }
    return CQXWS_View::OnNotify(message, wParam, lParam);
}
