// The structure painter's object, its frame, opening an entry, the caption, the menu and the
// host's requests.

#include "painters/structure/structure_painter.h"

#include "framework/controls/captions_status.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/qx_string.h"
#include "framework/module/wait_cursor.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/default_layouts.h"
#include "framework/painter/painter_factory.h"
#include "framework/painter/painter_opening.h"
#include "painters/structure/structure_view.h"
#include "framework/painter/navigation_records.h"
#include "painters/window/window_painter.h"
#include "platform/qxsys/qxsys.h"
#include "reports/library_reports.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

constexpr UINT kFrameRequestMenu = 0x040D;
constexpr WORD kPainterNumber = 1047;
constexpr UINT kIdleStatus = 150;
constexpr WORD kModeOpen = 0;
constexpr WORD kModeNew = 1;
constexpr char kLayoutName[] = "Structure";
constexpr UINT kSeparator = 0xFFFF;
constexpr UINT kUndoTip = QXWS_CMD_UNDO;

// Serves two requests: AnswerToolbarList copies its 13 entries out in this order, separators
// included, and QXWS_STRUCTURE_REQ_COMMAND_STATES walks the same list.
constexpr UINT kToolbar[] = {QXWS_CMD_SAVE_STRUCTURE, kSeparator, QXWS_CMD_UNDO, QXWS_CMD_REDO, QXWS_CMD_CUT,
                             QXWS_CMD_COPY, QXWS_CMD_PASTE, QXWS_CMD_DELETE, kSeparator, QXWS_CMD_INSERT_ROW,
                             QXWS_CMD_DELETE_ROW, kSeparator, QXWS_CMD_CLOSE_STRUCTURE};

struct ReturnButton {
    DWORD opener;
    UINT command;
};
// An opener that is not listed here gets the plain close command as its button; see kListReturn in
// AnswerToolbarList.
constexpr ReturnButton kReturnButtons[] = {
    {QXWS_OPENER_WINDOW, QXWS_IDS_RETURN_TO_WINDOW},
    {QXWS_OPENER_MENU, QXWS_IDS_RETURN_TO_MENU},
    {QXWS_OPENER_FUNCTION, QXWS_IDS_RETURN_TO_FUNCTION},
    {QXWS_OPENER_USER_OBJECT, QXWS_IDS_RETURN_TO_USER_OBJECT},
};

struct TipPair {
    UINT command;
    UINT stringId;
};
constexpr TipPair kTips[] = {
    {QXWS_CMD_NEW_STRUCTURE, QXWS_IDS_HELP_NEW_WINDOW},   {40034, QXWS_IDS_HELP_OPEN_WINDOW},
    {QXWS_CMD_CLOSE_STRUCTURE, QXWS_IDS_HELP_CLOSE_PAINTER}, {QXWS_CMD_SAVE_STRUCTURE, QXWS_IDS_HELP_SAVE_OBJECT},
    {QXWS_CMD_PRINT_STRUCTURE, QXWS_IDS_HELP_PRINT_WINDOW}, {QXWS_CMD_UNDO, kUndoTip},
};

// The kinds of list the frame asks for with its toolbar request.
constexpr WPARAM kListToolbar = 0, kListToolbarToo = 16, kListReturn = 17, kListTip = 18;

// lParam is the address of the sender's ContextRecord pointer; zero means there is nowhere to
// store it.
void StoreContext(ContextRecord* context, LPARAM lParam) {
    if (lParam != 0) *reinterpret_cast<ContextRecord**>(lParam) = context;
}

}  // namespace

// Without a service container the constructor stops with registered_ still false, and IsWhole then
// reports the painter as unusable. A failed Advise does not count there. The clipboard format is
// kept in a global, so the first painter registers it and later ones reuse it.
CQXWS_StructurePainter::CQXWS_StructurePainter(ContextRecord* painterContext) : CQXWS_Painter(painterContext) {
    if (serviceContainer == nullptr) return;
    registered_ = SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_StructurePainter, static_cast<IQXWS_NotifySink*>(this)));
    advised_ = bus != nullptr && SUCCEEDED(bus->Advise(this));
    if (QXWS_StructureClipFormat == 0) QXWS_StructureClipFormat = RegisterClipboardFormatA("STRUCTURECLIP90");
}

// Each flag records a step that succeeded, so only those steps are taken back.
CQXWS_StructurePainter::~CQXWS_StructurePainter() {
    if (advised_) bus->Unadvise(this);
    if (registered_) serviceContainer->RevokeService(IID_IQXWS_StructurePainter);
}

// Checks the library, makes the window, applies the layout and only then acts on the request's
// mode. A null request leaves the painter open with no entry loaded.
HWND CQXWS_StructurePainter::Open(DWORD kind, DWORD opener, PainterRequest* request) {
    // The holder keeps the request alive until this method returns. What the painter needs later
    // must therefore be copied, as is done with libraryPath and name.
    const qxhost::PainterRequestHolder held = qxhost::HoldPainterRequest(context, request);
    // Checked before any window exists, so a missing library leaves nothing to tear down.
    if (request != nullptr && !PW_RequestLibraryExists(context, *request)) return nullptr;
    kindCode = kind;
    QXSYS_SendFrameMessage(context, kFrameRequestMenu, QXWS_MENU_STRUCTURE_PAINTER);

    HWND window = CreateOwnWindow({QXWS_MENU_STRUCTURE_PAINTER, 0, QXWS_ACCELERATORS_STRUCTURE_PAINTER, QXWS_ICON_STRUCTURE_PAINTER,
                                   kPainterNumber});
    if (window == nullptr) return nullptr;
    menu = QXSYS_GetPainterMenu(context, window);
    openerKind = opener;
    QXWS_ApplyStoredLayout(context, layoutManager.Get(), kLayoutName);

    PainterInfoRecord info{kindCode, classId};
    DWORD answer = 0;
    bus->Broadcast(nullptr, QXWSN_PAINTERINFO, reinterpret_cast<WPARAM>(&info), reinterpret_cast<LPARAM>(&answer));
    HWND frame = Frame();
    if (request == nullptr) return frame;
    if (request->Mode == kModeNew) {
        // Posted, so the new structure is started from the message loop after the caller has
        // received the frame.
        PostMessageA(context->FrameWindow, WM_COMMAND, QXWS_CMD_NEW_STRUCTURE, 0);
        return frame;
    }
    // Modes other than 0 and 1 queue the close here and the entry is still looked up. The test
    // after PST_OpenStructure is limited to mode 0, so a failed lookup does not queue a second
    // close.
    if (request->Mode != kModeOpen) PostMessageA(frame, WM_CLOSE, 0, 0);
    libraryPath = request->LibraryPath;
    name = request->EntryName;
    if (!PST_OpenStructure(this) && request->Mode == kModeOpen) PostMessageA(frame, WM_CLOSE, 0, 0);
    return frame;
}

// Reports a failure but leaves the painter open; closing it is up to the caller, which acts on the
// result. The status line returns to idle on both outcomes.
BOOL PST_OpenStructure(CQXWS_StructurePainter* painter) {
    ContextRecord* context = painter->context;
    CQX_WaitCursor wait;
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_OPENING_STRUCTURE, 0);
    const BOOL found = PST_FindStructure(painter);
    if (!found) {
        const std::string title = QXWS_LoadModuleString(QXWS_IDS_OPEN_STRUCTURE_TITLE, 1024);
        QXSYS_MessageBoxFmt(context, painter->Window(), title.c_str(), MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_STRUCTURE_LOAD_ERROR, painter->name.c_str());
    }
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, kIdleStatus, 0);
    return found;
}

// Narrows the search in two steps: library and name give the group, group and name give the class.
// Without a group it returns before the class or the caption changes, though painter->group has
// been overwritten by then. The view's answer to the broadcast is not read, so TRUE means that the
// entry was found.
BOOL PST_FindStructure(CQXWS_StructurePainter* painter) {
    if (painter->name.empty()) return FALSE;
    ClassTableRecord* table = painter->context->ClassTable;
    painter->group = QXVM_FindGroup(table, painter->libraryPath.c_str(), painter->name.c_str(), QXVM_CLASS_STRUCTURE);
    if (painter->group == QXVM_NO_GROUP) return FALSE;
    painter->classId = QXVM_FindClassInGroup(table, painter->group, painter->name.c_str());
    EntryLocation location = QXWS_StructurePainterLocation(painter->classId, painter->libraryPath.c_str());
    DWORD answer = 0;
    painter->bus->Broadcast(nullptr, QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(&location), reinterpret_cast<LPARAM>(&answer));
    painter->SetCaption(painter->name.c_str());
    return TRUE;
}

// A null or empty name shows the untitled text. The star is added before the caption is formatted,
// so a changed "s_point" goes in as "s_point *"; whoever changes modified has to call this again
// to keep the star right.
void CQXWS_StructurePainter::SetCaption(const char* shownName) {
    std::string title = shownName != nullptr && shownName[0] != '\0' ? shownName
                                                                      : QXWS_LoadModuleString(QXWS_IDS_UNTITLED_STRUCTURE, 1024);
    if (modified) title += " *";
    std::string extra;
    const bool served = QXWS_EnvironmentCaption(context, libraryPath.c_str(), &extra);
    const std::string caption = served ? QXWS_FormatModuleString(QXWS_IDS_STRUCTURE_CAPTION_EXTRA, title.c_str(), extra.c_str())
                                       : QXWS_FormatModuleString(QXWS_IDS_STRUCTURE_CAPTION, title.c_str());
    SetWindowTextA(Frame(), caption.c_str());
}

// Follows the view through the bus: a modification marks the painter as changed, and a list of
// command states is carried over to the menu.
HRESULT CQXWS_StructurePainter::OnNotify(UINT message, WPARAM wParam, LPARAM) {
    if (message == QXWSN_MODIFIED) {
        modified = 1;
        // menu is null until Open has fetched it, and notifications can arrive before that.
        if (menu != nullptr) EnableMenuItem(menu, QXWS_CMD_SAVE_STRUCTURE, MF_BYCOMMAND | MF_ENABLED);
        SetCaption(name.c_str());
    } else if (message == QXWSN_COMMANDSTATES && wParam != 0 && menu != nullptr) {
        const auto* list = reinterpret_cast<const CommandStateList*>(wParam);
        // The count is also held to kCapacity, so a larger one cannot lead past the arrays.
        for (LONG i = 0; i < list->count && i < CommandStateList::kCapacity; ++i) {
            const UINT command = UINT(list->id[i]);
            const LONG state = list->state[i];
            // Bit 0x1 enables, 0x4 checks and 0x8 unchecks. State 0x5 gives an enabled, checked
            // item; 0x8 a grayed, unchecked one; 0x1 enables and leaves the check mark as it was.
            // With both 0x4 and 0x8 set, the check wins.
            EnableMenuItem(menu, command, MF_BYCOMMAND | ((state & 0x1) ? MF_ENABLED : MF_GRAYED));
            if (state & 0x4) CheckMenuItem(menu, command, MF_BYCOMMAND | MF_CHECKED);
            else if (state & 0x8) CheckMenuItem(menu, command, MF_BYCOMMAND | MF_UNCHECKED);
        }
    }
    return 0;
}

// state starts zeroed, so if nobody answers the query there is no selection and Cut, Copy and
// Delete are grayed. The menu being shown also becomes the one that OnNotify updates from now on.
void CQXWS_StructurePainter::InitMenu(HMENU shown) {
    EditStateQuery state{};
    DWORD answer = 0;
    bus->Broadcast(nullptr, QXWSN_QUERYEDITSTATE, reinterpret_cast<WPARAM>(&state), reinterpret_cast<LPARAM>(&answer));
    menu = shown;
    const bool canPaste = IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(QXWS_StructureClipFormat);
    EnableMenuItem(menu, QXWS_CMD_PASTE, MF_BYCOMMAND | (canPaste ? MF_ENABLED : MF_GRAYED));
    for (UINT command : {QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_DELETE})
        EnableMenuItem(menu, command, MF_BYCOMMAND | (state.HasSelection ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, QXWS_CMD_SAVE_STRUCTURE, MF_BYCOMMAND | (modified ? MF_ENABLED : MF_GRAYED));
    QXSYS_UpdateToolbars(context, Window());
}

LRESULT CQXWS_StructurePainter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    // A control handle marks a notification from a child control; only menu, accelerator and sent
    // commands go further.
    if (control != nullptr) return 0;
    switch (commandId) {
    case IDOK:
        // Sent, not posted, so the save is over before the close is queued. If it was cancelled or
        // failed, modified is still set and the close asks again.
        SendMessageA(Window(), WM_COMMAND, QXWS_CMD_SAVE_STRUCTURE, 0);
        [[fallthrough]];
    case QXWS_CMD_CLOSE_STRUCTURE:
        // The close is only queued here, so the window still exists for the toolbar update that
        // follows.
        PostMessageA(Frame(), WM_CLOSE, 0, 0);
        QXSYS_UpdateToolbars(context, Window());
        return 0;
    case QXWS_CMD_NEW_STRUCTURE:
        // QuerySave gives 0 for Cancel and also for a save that did not succeed; in both cases the
        // current structure stays.
        if (!modified || QuerySave(untitled) != 0) New();
        return 0;
    case QXWS_CMD_SAVE_STRUCTURE:
        return modified ? Save(TRUE, untitled) : 0;
    case QXWS_CMD_SAVE_AS_STRUCTURE:
        return Save(FALSE, untitled);
    case QXWS_CMD_PRINT_STRUCTURE:
        CommandPrint();
        QXSYS_UpdateToolbars(context, Window());
        return 0;
    default:
        return CQXWS_Painter::OnCommand(commandId, nullptr, notifyCode);
    }
}

// Print names a library entry and not what the view shows, so pending changes must be stored
// first. Declining, or a save that does not return 1, ends the command without printing.
void CQXWS_StructurePainter::CommandPrint() {
    if (modified) {
        const std::string text = QXWS_LoadModuleString(QXWS_IDS_SAVE_BEFORE_PRINT, 200);
        const std::string title = QXWS_LoadModuleString(QXWS_IDS_PRINT_STRUCTURE_TITLE, 200);
        if (MessageBoxA(Window(), text.c_str(), title.c_str(), MB_OKCANCEL | MB_ICONHAND) != IDOK) return;
        if (Save(TRUE, untitled) != 1) return;
    }
    Print(1);
}

void CQXWS_StructurePainter::Print(UINT copies) {
    CQX_WaitCursor wait;
    // With no path known, the library is taken from the group that the class belongs to. The null
    // test matters because a std::string cannot be assigned from a null pointer.
    if (libraryPath.empty()) {
        const char* groupText = QXVM_GetGroupText(context->ClassTable, QXVM_GroupWord(classId));
        libraryPath = groupText != nullptr ? groupText : "";
    }
    // The report takes the entry with its extension: "s_point" is printed as "s_point.srs".
    const std::string entry = name + ".srs";
    // The record only points into libraryPath and entry, so both must stay unchanged until
    // PW_Print returns.
    ReportEntryRecord printed{libraryPath.c_str(), entry.c_str()};
    QXVM_LIST list = QXVM_ListCreate(context->Heap, 0);
    if (list == nullptr) return;
    if (QXVM_ListAppend(list, &printed) != nullptr) PW_Print(context, context->FrameWindow, list, copies);
    QXVM_ListDestroy(list);
}

// kind decides what buffer is: an array of WORDs to fill for the toolbar and Return lists, a
// command id for a tip. The result is the number of entries written, or the string id of the tip;
// 0 means no answer. For the toolbar the array needs room for 13 WORDs.
LRESULT CQXWS_StructurePainter::AnswerToolbarList(WPARAM kind, LPARAM buffer) const {
    auto* entries = reinterpret_cast<WORD*>(buffer);
    switch (kind) {
    case kListToolbar:
    case kListToolbarToo:
        if (entries == nullptr) return 0;
        for (size_t i = 0; i < std::size(kToolbar); ++i) entries[i] = WORD(kToolbar[i]);
        return LRESULT(std::size(kToolbar));
    case kListReturn: {
        if (entries == nullptr) return 0;
        // Close is the default, overwritten when the opener has a button of its own: opener 1013
        // gives QXWS_IDS_RETURN_TO_WINDOW.
        entries[0] = WORD(QXWS_CMD_CLOSE_STRUCTURE);
        for (const ReturnButton& button : kReturnButtons)
            if (button.opener == openerKind) entries[0] = WORD(button.command);
        return 1;
    }
    case kListTip:
        for (const TipPair& tip : kTips)
            if (tip.command == UINT(buffer)) return tip.stringId;
        return 0;
    default:
        return 0;
    }
}

LRESULT CQXWS_StructurePainter::Describe(PainterRequest* request) const {
    if (request == nullptr) return 0;
    QX_StrCpyBounded(request->EntryName, sizeof request->EntryName, name.c_str());
    QX_StrCpyBounded(request->LibraryPath, sizeof request->LibraryPath, libraryPath.c_str());
    request->EntryKind = QXWS_STRUCTURE_ENTRY_KIND;
    return 1;
}

// Kind, name and library must all match before the frame is brought to the front. The frame handle
// doubles as the answer, and 0 says that this painter holds a different entry.
LRESULT CQXWS_StructurePainter::ActivateFor(const PainterRequest* request) const {
    if (request == nullptr || request->EntryKind != QXWS_STRUCTURE_ENTRY_KIND ||
        QX_StrICmp(request->EntryName, name.c_str()) != 0 || QX_StrICmp(request->LibraryPath, libraryPath.c_str()) != 0)
        return 0;
    SendMessageA(context->MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Frame()), 0);
    return reinterpret_cast<LRESULT>(Frame());
}

// Returning 1 ends the request here, before the base class sees it; with nothing to save, or once
// QuerySave agrees, the base class handles it.
LRESULT CQXWS_StructurePainter::AskToSaveFirst(UINT message, WPARAM wParam, LPARAM lParam) {
    if (modified && QuerySave(untitled) == 0) return 1;
    return CQXWS_Painter::WindowProc(message, wParam, lParam);
}

LRESULT CQXWS_StructurePainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        // A nonzero wParam skips the save prompt. closing lets QueryClose notify the caller
        // window.
        return QueryClose({.closing = true, .noPrompt = wParam != 0});
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // The empty BeginPaint and EndPaint pair validates the update region; without it Windows
        // would keep sending WM_PAINT.
        BeginPaint(Window(), &paint);
        EndPaint(Window(), &paint);
        break;
    }
    case WM_INITMENU: {
        BOOL answered = FALSE;
        // Asked before InitMenu, so that its settings for Paste, Cut, Copy, Delete and Save come
        // after any states delivered during the broadcast.
        bus->Broadcast(nullptr, QXWSN_QUERYCOMMANDSTATES, 0, reinterpret_cast<LPARAM>(&answered));
        InitMenu(reinterpret_cast<HMENU>(wParam));
        break;
    }
    case QXWS_STRUCTURE_REQ_TOOLBAR_LIST:
        return AnswerToolbarList(wParam, lParam);
    case QXWS_STRUCTURE_REQ_CALLER:
        // Remembered so that QueryClose or OnDestroyWindow can send it
        // QXWS_STRUCTURE_REQ_CALLER_CLOSED.
        callerWindow = reinterpret_cast<HWND>(wParam);
        QXSYS_SetModified(context, callerWindow);
        return 0;
    case QXWS_STRUCTURE_REQ_COMMAND_STATES:
        for (UINT command : kToolbar) QXSYS_SetCommandState(context, Window(), command, 0);
        return 0;
    case QXWS_STRUCTURE_REQ_DESCRIBE:
        return Describe(reinterpret_cast<PainterRequest*>(lParam));
    case QXWS_STRUCTURE_REQ_ACTIVATE:
        return ActivateFor(reinterpret_cast<const PainterRequest*>(lParam));
    case QXWS_HOST_SAVE_REQUEST:
    case QXWS_HOST_SAVE_REQUEST2:
        return AskToSaveFirst(message, wParam, lParam);
    case QXWS_HOST_QUERY_3C:
    case QXWS_HOST_QUERY_3D:
        return 1;
    case QXWS_HOST_QUERY_CLOSE:
        StoreContext(context, lParam);
        // The result is turned round: QueryClose gives 0 when closing may go on, and this request
        // then answers 1.
        return QueryClose({}) == 0 ? 1 : 0;
    case QXWS_HOST_CONTEXT:
        StoreContext(context, lParam);
        break;
    }
    return CQXWS_Painter::WindowProc(message, wParam, lParam);
}

HWND QXWS_OpenStructurePainter(ContextRecord* context, WORD kind, DWORD opener, PainterRequest* request) {
    return QXWS_MakeAndOpenPainter<CQXWS_StructurePainter>(context, request, DWORD(kind), opener);
}
