// What the function painter answers: the host's requests to its window, its bus, its commands,
// the menu states, the status panes, a child painter's result and the Options sheet.

#include <iterator>
#include <memory>

#include "framework/module/dialog_base.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_handlers.h"
#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "framework/controls/options_sheet.h"
#include "framework/controls/quickfill_options_page.h"
#include "painters/function/function_painter.h"
#include "platform/win32/property_sheets.h"
#include "painters/script/prototype_view.h"
#include "painters/script/script_view.h"
#include "painters/structure/structure_view.h"
#include "painters/structure/structure_painter.h"
#include "painters/window/window_painter.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "reports/library_reports.h"
#include "resources/function_painter_strings.h"
#include "resources/string_ids.h"

namespace {

// The host's requests that only the function painter answers.
constexpr UINT kRequestStatusPanes = 1039;  // wParam the status bar's width
constexpr UINT kRequestChildResult = 1062;  // wParam the child painter's window, lParam a shared block
constexpr UINT kRequestChildClosed = 1063;
constexpr UINT kRequestRelayEditor = 1075;
constexpr UINT kRequestFrameValue = 1081;  // lParam a value for the views

constexpr UINT kSeparator = 0xFFFF;
constexpr UINT kToolbar[] = {QXWS_CMD_SAVE_WINDOW, kSeparator, QXWS_CMD_UNDO, QXWS_CMD_REDO, QXWS_CMD_CUT, QXWS_CMD_COPY,
                             QXWS_CMD_PASTE, kSeparator, QXWS_CMD_SELECT_ALL, kSeparator, QXWS_CMD_COMMENT_SELECTION,
                             QXWS_CMD_UNCOMMENT_SELECTION, kSeparator, QXWS_CMD_FIND, QXWS_CMD_FIND_NEXT, QXWS_CMD_REPLACE,
                             kSeparator, QXWS_CMD_COMPILE_SCRIPT, kSeparator, QXWS_CMD_PASTE_SPECIAL, QXWS_CMD_PASTE_FUNCTION,
                             QXWS_CMD_PASTE_SQL, QXWS_CMD_PASTE_STATEMENT, QXWS_CMD_PASTE_GLOBAL, QXWS_CMD_PASTE_SHARED,
                             QXWS_CMD_PASTE_INSTANCE, QXWS_CMD_PASTE_WINDOW, QXWS_CMD_PASTE_OBJECT, QXWS_CMD_PASTE_ARGUMENT,
                             kSeparator, 1};
// AnswerToolbarList copies up to this many words into a buffer whose size it is not told, so a
// longer table also needs more room on the asking side.
static_assert(std::size(kToolbar) == 31);

struct TipPair {
    UINT command;
    UINT stringId;
};
// The tips name the window painter's commands, as the painter's resources always did.
constexpr TipPair kTips[] = {
    {QXWS_CMD_CLOSE_FUNCTION_TIP, QXWS_IDS_HELP_CLOSE_PAINTER}, {QXWS_CMD_OPEN_FUNCTION, QXWS_IDS_HELP_OPEN_WINDOW},
    {QXWS_CMD_OPTIONS_TIP, QXWS_IDS_HELP_OPTIONS},              {QXWS_CMD_PRINT_FUNCTION, QXWS_IDS_HELP_PRINT_WINDOW},
    {QXWS_CMD_NEW_GLOBAL_FUNCTION, QXWS_IDS_HELP_NEW_WINDOW},          {QXWS_CMD_UNDO, QXWS_IDS_HELP_UNDO},
};

constexpr WPARAM kListToolbar = 0, kListToolbarToo = 16, kListReturn = 17, kListTip = 18;
constexpr DWORD kStateEnabled = 0x1, kStateOn = 0x4, kStateOff = 0x8;
constexpr WORD kSharedBlockFreed = 0x2000;
constexpr WORD kChildPastesText = 1;

// The first 16-bit words of a child painter's shared block and the text it hands over.
struct ChildResultBlock {
    WORD Flags;
    WORD Kind;
    // These ten bytes end at offset 14, and under default alignment Text then lies at offset 16
    // with 4-byte as well as 8-byte pointers. The child painter fills the block by this layout, so
    // the fields cannot be moved or resized here alone.
    BYTE Unused[10];
    char* Text;
};

// The message's lParam is the address of a context pointer to be filled in; 0 means that the
// sender wants none.
void StoreContext(ContextRecord* context, LPARAM lParam) {
    if (lParam != 0) *reinterpret_cast<ContextRecord**>(lParam) = context;
}

// Items are found by command id, which also reaches into submenus. A command the menu does not
// have is passed over, so callers need not know which menu is shown.
void Enable(HMENU menu, UINT command, bool enabled) { EnableMenuItem(menu, command, MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED)); }

}  // namespace

// A case that returns gives the final answer, while one that breaks does its part and then lets
// CQXWS_Painter handle the same message too. A new case has to choose between the two on purpose.
LRESULT CQXWS_FunctionPainter::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        BeginPaint(Window(), &paint);
        EndPaint(Window(), &paint);
        break;
    }
    case WM_CLOSE:
    case WM_QUERYENDSESSION:
        // The views commit their open edits first, so that a change still pending in one of them
        // can reach OnModified before the close query runs.
        bus->Broadcast(nullptr, QXWSN_COMMITEDITS, 0, 0);
        closing = 1;
        return QueryClose({.closing = true, .noPrompt = wParam != 0});
    case WM_INITMENU: {
        // ApplyCommandStates works on this saved handle, so it is stored before the states are
        // asked for. InitMenu runs before that query, which gives states reported by the views the
        // last word over the painter's own.
        menu = reinterpret_cast<HMENU>(wParam);
        InitMenu(menu);
        DWORD answer = 0;
        bus->Broadcast(nullptr, QXWSN_QUERYCOMMANDSTATES, 0, reinterpret_cast<LPARAM>(&answer));
        break;
    }
    case QXWS_HOST_CONNECTION_CHANGED:
        // The connection is part of the environment the caption is built from, so the caption is
        // made anew.
        connection = context->Database;
        SetCaption();
        break;
    case kRequestStatusPanes:
        InitStatusPanes(int(wParam));
        return 0;
    case QXWS_STRUCTURE_REQ_TOOLBAR_LIST:
        return AnswerToolbarList(wParam, lParam);
    case QXWS_STRUCTURE_REQ_CALLER:
        callerWindow = reinterpret_cast<HWND>(wParam);
        QXSYS_SetModified(context, callerWindow);
        break;
    case kRequestChildResult:
        // The lParam is a shared block, not a plain pointer; it has to be locked before its
        // contents can be read, which OnChildPainterResult does.
        OnChildPainterResult(reinterpret_cast<HWND>(wParam), reinterpret_cast<QXVM_SHAREDBLOCK>(lParam));
        break;
    case kRequestChildClosed:
        childPainterWindow = nullptr;
        QXSYS_ActivatePainterWindow(context, Frame());
        break;
    case QXWS_STRUCTURE_REQ_COMMAND_STATES:
        for (UINT command : kToolbar) QXSYS_SetCommandState(context, Window(), command, 0);
        return 0;
    case QXWS_VIEW_ANSWER_ONE:
        return 1;
    case kRequestRelayEditor:
        BroadcastValue(QXWSN_RELAYEDITORCOMMAND, 0);
        break;
    case QXWS_STRUCTURE_REQ_DESCRIBE:
        return Describe(reinterpret_cast<PainterRequest*>(lParam));
    case QXWS_STRUCTURE_REQ_ACTIVATE:
        return ActivateFor(reinterpret_cast<const PainterRequest*>(lParam));
    case kRequestFrameValue:
        bus->Broadcast(nullptr, QXWSN_BREAKPOINTCHANGED, WPARAM(lParam), 0);
        break;
    case QXWS_HOST_SAVE_REQUEST:
    case QXWS_HOST_SAVE_REQUEST2:
        // QuerySave gives 0 when the user cancelled and 1 to go on. The host gets the reverse: 1
        // for cancelled, 0 for go on.
        return QuerySave(FALSE) == 0 ? 1 : 0;
    case QXWS_HOST_QUERY_3C:
    case QXWS_HOST_QUERY_3D:
        return 1;
    case QXWS_HOST_QUERY_CLOSE:
        StoreContext(context, lParam);
        bus->Broadcast(nullptr, QXWSN_COMMITEDITS, 0, 0);
        // QueryClose gives 0 when the painter may close, and the host gets 1 for that. WM_CLOSE
        // above hands back QueryClose's own value instead, so the two answers have opposite
        // senses.
        return QueryClose({}) == 0 ? 1 : 0;
    case QXWS_HOST_CONTEXT:
        StoreContext(context, lParam);
        break;
    }
    return CQXWS_Painter::WindowProc(message, wParam, lParam);
}

// The value travels as the address of this parameter, so receivers must copy it during the
// broadcast. What they write into the answer is dropped.
void CQXWS_FunctionPainter::BroadcastValue(UINT message, DWORD value) {
    DWORD answer = 0;
    bus->Broadcast(nullptr, message, reinterpret_cast<WPARAM>(&value), reinterpret_cast<LPARAM>(&answer));
}

HRESULT CQXWS_FunctionPainter::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    using qxws::bus::On;
    using Painter = CQXWS_FunctionPainter;
    // A message reaches the painter only through an entry here, whose type also settles how wParam
    // and lParam are turned into the handler's arguments. The result is 0 whatever a handler did,
    // so answers have to go through the records or addresses the sender passed.
    static constexpr qxws::bus::Handler<Painter> kHandlers[] = {
        On<QXWSN_FUNCTIONTEXT, &Painter::OnFunctionText>(),
        On<QXWSN_FUNCTIONSCRIPTSHOWN, &Painter::OnFunctionScriptShown>(),
        On<QXWSN_SAVEFINISHED, &Painter::OnSaveFinished>(),
        On<QXWSN_QUERYSCRIPTCLASS, &Painter::AnswerScriptClass>(),
        On<QXWSN_DECLARATIONAPPLIED, &Painter::OnDeclarationApplied>(),
        On<QXWSN_MODIFIED, &Painter::OnModified>(),
        On<QXWSN_SETSCRIPTCLASS, &Painter::OnSetScriptClass>(),
        On<QXWSN_COMMANDSTATES, &Painter::ApplyCommandStates>(),
        On<QXWSN_BEFORELAYOUTCHANGE, &Painter::OnBeforeLayoutChange>(),
        On<QXWSN_QUERYSELECTION, &Painter::EndHandOver>(),
    };
    qxws::bus::Dispatch(kHandlers, *this, message, wParam, lParam);
    return 0;
}

// Outside a hand-over the answer is 0 and the text is ignored. During one, every view is answered
// with the flag but only the first text is copied: if two views send "A" and then "B", "A" is kept
// and "B" is dropped, because takeNext is 0 by then.
void CQXWS_FunctionPainter::OnFunctionText(FunctionTextRecord& record) {
    record.Answer = handOver;
    if (!handOver || !takeNext) return;
    handOverText = record.Text != nullptr ? record.Text : "";
    holdsHandOverText = true;
    takeNext = 0;
}

void CQXWS_FunctionPainter::OnFunctionScriptShown() {
    // A requested function is opened here, not in Open, because OpenFunction needs a script view
    // that can take it. A request for a new function has mode 1 and loads nothing.
    if (requestMode == 0) OpenFunction(requestLibrary, requestName);
}

void CQXWS_FunctionPainter::OnSaveFinished() { saving = 0; }

void CQXWS_FunctionPainter::AnswerScriptClass(TypeId* shown, DWORD& answered) {
    // The class is optional for the sender, but the answered flag is set either way, so the sender
    // can tell that a painter replied.
    if (shown != nullptr) *shown = classId;
    answered = 1;
}

void CQXWS_FunctionPainter::OnDeclarationApplied(const DeclarationChange& change) {
    routineNumber = change.NewRoutineIndex;
    classId = change.RoutineClass;
    // An applied declaration can leave the function in another class. The lock follows only when
    // the group differs, so a group already held is not locked a second time, and a function
    // without a class yet locks nothing.
    if (!QXVM_IsNoneClass(classId) && lockedGroup != QXVM_GroupWord(classId)) LockFunction(classId);
    name = change.Name != nullptr ? change.Name : "";
    returnType = change.ReturnType != nullptr ? change.ReturnType : "";
    libraryPath = change.LibraryPath != nullptr ? change.LibraryPath : "";
    SetCaption();
}

void CQXWS_FunctionPainter::OnModified() {
    // Only the first change since the last save or open rebuilds the caption; later notices end
    // here, since the star is already shown.
    if (modified) return;
    modified = 1;
    SetCaption();
}

void CQXWS_FunctionPainter::OnSetScriptClass(const TypeId& shown) { classId = shown; }

// Before a new layout the closing views hand the function's text over (QXWSN_FUNCTIONTEXT); the first
// selection query of the new views ends the hand-over.
void CQXWS_FunctionPainter::OnBeforeLayoutChange() { handOver = 1; }

void CQXWS_FunctionPainter::EndHandOver() {
    // A flag of its own tells whether text is held, because an emptied script is a valid text and
    // has to be put back as well. The record points into handOverText, so that is cleared only
    // after the broadcast. When no hand-over is running, this merely sets the two flags to their
    // resting values again.
    if (holdsHandOverText) {
        HandOverRecord record{classId, routineNumber, handOverText.c_str()};
        bus->Broadcast(nullptr, QXWSN_LOADFUNCTIONSCRIPT, reinterpret_cast<WPARAM>(&record), 0);
        handOverText.clear();
        holdsHandOverText = false;
    }
    handOver = 0;
    takeNext = 1;
}

void CQXWS_FunctionPainter::InitMenu(HMENU shown) {
    // Both records start zeroed, so when no view answers there is no text and no selection, and
    // the commands that need them are greyed.
    EditorStateRecord editor{};
    DWORD answer = 0;
    bus->Broadcast(nullptr, QXWSN_QUERYEDITORSTATE, reinterpret_cast<WPARAM>(&editor), reinterpret_cast<LPARAM>(&answer));
    EditStateQuery state{};
    bus->Broadcast(nullptr, QXWSN_QUERYEDITSTATE, reinterpret_cast<WPARAM>(&state), reinterpret_cast<LPARAM>(&answer));
    const bool hasText = editor.TextLength != 0, searching = editor.SearchDialogOpen != 0;
    Enable(shown, QXWS_CMD_SAVE_WINDOW, modified != 0);
    // The selection may be in the script editor or in another edit field of a view, and either one
    // is enough.
    for (UINT command : {QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_DELETE}) Enable(shown, command, editor.HasSelection != 0 || state.HasSelection != 0);
    Enable(shown, QXWS_CMD_PRINT_FUNCTION, hasText);
    Enable(shown, QXWS_CMD_PASTE, IsClipboardFormatAvailable(CF_TEXT) || IsClipboardFormatAvailable(QXWS_StructureClipFormat));
    for (UINT command : {QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION, QXWS_CMD_GOTO_LINE}) Enable(shown, command, hasText);
    Enable(shown, QXWS_CMD_FIND, hasText && !searching);
    Enable(shown, QXWS_CMD_REPLACE, hasText && !searching);
    // Find Next also needs an earlier search text. With 120 characters of script, no search text
    // and no search dialog open, Find and Replace are enabled and Find Next is grey; an open
    // dialog greys all three.
    Enable(shown, QXWS_CMD_FIND_NEXT, hasText && editor.HasSearchText != 0 && !searching);
    // A declaration can be compiled before any script has been typed, so its text counts here too.
    Enable(shown, QXWS_CMD_COMPILE_SCRIPT, hasText || !declarationText.empty());
}

// Each entry pairs a command with state bits: 1 enables it, 4 means on and 8 off. State 5 enables
// and checks an item and 9 enables and unchecks it, while 1 enables it and leaves its check mark
// as it was. The breakpoint commands show on and off by their wording instead.
void CQXWS_FunctionPainter::ApplyCommandStates(const CommandStateList* list) {
    if (menu == nullptr || list == nullptr) return;
    struct Relabel {
        UINT command;
        UINT whenOn;
        UINT otherwise;
    };
    static constexpr Relabel kRelabels[] = {
        {QXWS_CMD_TOGGLE_BREAKPOINT, QXWS_IDS_INSERT_BREAKPOINT, QXWS_IDS_CLEAR_BREAKPOINT},
        {QXWS_CMD_ENABLE_BREAKPOINT, QXWS_IDS_ENABLE_BREAKPOINT, QXWS_IDS_DISABLE_BREAKPOINT},
    };
    // The count comes from the sender, so the loop also stops at the capacity of the list's
    // arrays.
    for (LONG i = 0; i < list->count && i < CommandStateList::kCapacity; ++i) {
        const UINT command = UINT(list->id[i]);
        const DWORD state = DWORD(list->state[i]);
        bool relabelled = false;
        for (const Relabel& relabel : kRelabels) {
            if (relabel.command != command) continue;
            const std::string text = QXWS_LoadModuleString((state & kStateOn) ? relabel.whenOn : relabel.otherwise, 250);
            ModifyMenuA(menu, command, MF_BYCOMMAND | MF_STRING, command, text.c_str());
            relabelled = true;
        }
        // This has to follow ModifyMenuA, which replaces the item's flags and would leave a
        // disabled command enabled.
        Enable(menu, command, (state & kStateEnabled) != 0);
        if (relabelled) continue;
        if (state & kStateOn) CheckMenuItem(menu, command, MF_BYCOMMAND | MF_CHECKED);
        else if (state & kStateOff) CheckMenuItem(menu, command, MF_BYCOMMAND | MF_UNCHECKED);
    }
}

// The one pane's text is the painter's, kept while the frame shows it.
void CQXWS_FunctionPainter::InitStatusPanes(int width) {
    StatusPaneLayout layout{};
    // 4 is the smallest width at which the unsigned subtractions below do not wrap: usable is 2,
    // the pane gets 0 and the message 2 - 0 - 2 = 0. With a width of 802, usable is 800, the pane
    // takes 100, the message 698, and the pane starts at 700.
    if (width >= 4) {
        const DWORD usable = DWORD(width - 2);
        layout.panes[0].width = usable / 8;
        layout.messageWidth = usable - layout.panes[0].width - 2;
        layout.paneCount = 1;
        layout.panes[0].x = layout.messageWidth + 2;
        statusPaneText.clear();
        // The frame is given the address of this string's buffer, so a later assignment that makes
        // the string grow could leave the frame with a stale pointer.
        layout.panes[0].text = statusPaneText.data();
    } else {
        layout.messageWidth = 2;
    }
    QXSYS_InitStatusPanes(context, Window(), &layout);
}

void CQXWS_FunctionPainter::OnChildPainterResult(HWND child, QXVM_SHAREDBLOCK block) {
    // The view that started the SQL painter answers with its window.
    HWND started = nullptr;
    bus->Broadcast(nullptr, QXWSN_QUERYSQLPAINTER, reinterpret_cast<WPARAM>(&started), 0);
    // The answer replaces the stored window even when no view replied, which leaves it null. A
    // result from a window other than the one a view names is then ignored.
    childPainterWindow = started;
    if (childPainterWindow == nullptr || childPainterWindow != child || block == nullptr) return;
    auto* shared = static_cast<ChildResultBlock*>(QXVM_SharedBlockLock(block));
    if (shared == nullptr) return;
    if (shared->Kind == kChildPastesText && shared->Text != nullptr) {
        bus->Broadcast(nullptr, QXWSN_PASTESQLTEXT, reinterpret_cast<WPARAM>(shared->Text), 0);
        // The views have taken the text by the time the broadcast returns. The pointer in the
        // block is cleared as the text is freed, so whoever reads the block next does not free it
        // again.
        QXVM_HeapFree(context->Heap, std::exchange(shared->Text, nullptr));
    }
    // The flag is read while the block is still locked, since the pointer must not be used after
    // the unlock. When it is set, freeing the block falls to this painter; otherwise the block is
    // left as it is.
    const bool freed = (shared->Flags & kSharedBlockFreed) != 0;
    QXVM_SharedBlockUnlock(block);
    if (freed) QXVM_SharedBlockFree(block);
}

// The views add their pages, then the Quickfill page; the page object goes when the sheet has
// closed.
void CQXWS_FunctionPainter::ShowOptions() {
    PROPSHEETPAGEA pages[4] = {};
    // The views may fill at most three of the four slots, which keeps the last one free for the
    // Quickfill page. With three pages added, that page goes into slot 3 and the sheet has four.
    UINT filled = QXWS_AddEnvironmentOptionPages(this, pages, 0, std::size(pages) - 1);
    CQXWS_QuickfillOptionsPage* made = nullptr;
    QXWS_CreateQuickfillPage(context, this, &made);
    const std::unique_ptr<CQXWS_QuickfillOptionsPage> quickfill(made);
    if (quickfill != nullptr) pages[filled++] = QXWS_QuickfillPageRecord(quickfill.get());
    // With neither a page from the views nor the Quickfill page there is nothing to show, and no
    // empty sheet is opened.
    if (filled == 0) return;
    const std::string caption = QXWS_LoadModuleString(QXWS_IDS_EDITOR_OPTIONS, 128);
    PROPSHEETHEADERA header{};
    header.dwSize = sizeof header;
    header.dwFlags = PSH_PROPTITLE | PSH_PROPSHEETPAGE;
    header.hwndParent = Window();
    header.hInstance = g_qxwsProcess.workspaceInstance;
    header.pszCaption = caption.c_str();
    header.nPages = filled;
    header.ppsp = pages;
    QXVM_PropertySheet(&header);
}

// A painter that holds no function asks for one: the function chosen in the library's Open
// dialog (asked again when it cannot be opened), or a new one; cancelled, the painter closes.
LRESULT CQXWS_FunctionPainter::OpenChosenFunction() {
    const PainterRequest chosen = QXLIB_OpenEntryDialog(context, QXWS_FUNCTION_ENTRY_TYPE, Window());
    switch (chosen.Mode) {
    case QXLIB_ACTION_OPEN:
        OpenFunction(chosen.LibraryPath, chosen.EntryName);
        break;
    case QXLIB_ACTION_NEW: {
        // StartRequest reads nothing but the mode, so the rest of this record can stay zeroed.
        PainterRequest request{};
        request.Mode = QXWS_FUNCTION_MODE_NEW;
        StartRequest(&request);
        break;
    }
    default:
        // The close is posted because the window is still used below for the toolbars; a sent
        // message could destroy it first.
        PostMessageA(Frame(), WM_CLOSE, 0, 0);
        break;
    }
    QXSYS_UpdateToolbars(context, Window());
    return 0;
}

LRESULT CQXWS_FunctionPainter::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    switch (commandId) {
    case QXWS_CMD_OPTIONS:
        // A view that gives up its text while the sheet is open gets it stored by OnFunctionText,
        // and EndHandOver puts it back once the sheet has closed.
        handOver = 1;
        ShowOptions();
        EndHandOver();
        QXSYS_UpdateToolbars(context, Window());
        return 0;
    case QXWS_CMD_SAVE_WINDOW:
        return CommandSave();
    case QXWS_CMD_CLOSE:
    case QXWS_CMD_RETURN_UPDATING:
        SendMessageA(Frame(), WM_CLOSE, 0, 0);
        QXSYS_UpdateToolbars(context, Window());
        return 0;
    case QXWS_CMD_SELECTOR_MODE_1:
    case QXWS_CMD_SELECTOR_MODE_2:
    case QXWS_CMD_SELECTOR_MODE_3:
        BroadcastValue(QXWSN_EDITCOMMAND, commandId);
        return 0;
    case QXWS_CMD_SAVE_AS_FUNCTION:
        return CommandSaveAs();
    case QXWS_CMD_NEW_GLOBAL_FUNCTION: {
        NewEntryRequest record{"WSP", 1};
        DWORD answer = 0;
        bus->Broadcast(nullptr, QXWSN_NEWENTRY, reinterpret_cast<WPARAM>(&record), reinterpret_cast<LPARAM>(&answer));
        QXSYS_UpdateToolbars(context, Window());
        return 0;
    }
    case QXWS_CMD_PRINT_FUNCTION:
        PW_DoPrintReport(context, name.c_str(), libraryPath.c_str(), 5, 1);
        return 0;
    case QXWS_CMD_OPEN_FUNCTION:
        // Only a painter with neither a class nor a new, untitled function picks one for itself.
        // In every other state Open is left to the base class, so the function being worked on is
        // not replaced from here.
        if (QXVM_IsNoneClass(classId) && untitled == 0) return OpenChosenFunction();
        return CQXWS_Painter::OnCommand(commandId, control, notifyCode);
    default:
        return CQXWS_Painter::OnCommand(commandId, control, notifyCode);
    }
}

LRESULT CQXWS_FunctionPainter::AnswerToolbarList(WPARAM kind, LPARAM buffer) const {
    auto* entries = reinterpret_cast<WORD*>(buffer);
    switch (kind) {
    case kListToolbar:
    case kListToolbarToo: {
        if (entries == nullptr) return 0;
        // List 16 leaves out the separator before the last entry.
        size_t count = 0;
        // The entry left out is the one two places from the end. With 31 entries that is index 29,
        // so list 0 answers 31 and list 16 answers 30, with the closing entry moved up to index
        // 29.
        for (size_t i = 0; i < std::size(kToolbar); ++i)
            if (kind == kListToolbar || i + 2 != std::size(kToolbar)) entries[count++] = WORD(kToolbar[i]);
        return LRESULT(count);
    }
    case kListReturn:
        if (entries == nullptr) return 0;
        entries[0] = WORD(QXWS_CMD_RETURN_UPDATING);
        return 1;
    // For this kind the buffer argument is a command id and not an address, so it is compared and
    // not tested for null. A command without a tip gives 0.
    case kListTip:
        for (const TipPair& tip : kTips)
            if (tip.command == UINT(buffer)) return tip.stringId;
        return 0;
    default:
        return 0;
    }
}

LRESULT CQXWS_FunctionPainter::Describe(PainterRequest* request) {
    if (request == nullptr) return 0;
    // Name and library go into the fixed arrays of the request, bounded by their sizes. The views
    // are asked last, so they find the painter's own fields filled in when they add theirs.
    QX_StrCpyBounded(request->EntryName, sizeof request->EntryName, name.c_str());
    QX_StrCpyBounded(request->LibraryPath, sizeof request->LibraryPath, libraryPath.c_str());
    request->EntryKind = QXWS_FUNCTION_ENTRY_KIND;
    bus->Broadcast(nullptr, QXWSN_DESCRIBEPAINTER, reinterpret_cast<WPARAM>(request), 0);
    return 1;
}

// The host offers a request to find out whether its entry is already open. Kind, name and library
// must all match, the last two without regard to case; then this frame is brought to the front and
// returned, and 0 means that the entry is not the one shown here.
LRESULT CQXWS_FunctionPainter::ActivateFor(const PainterRequest* request) const {
    if (request == nullptr || request->EntryKind != QXWS_FUNCTION_ENTRY_KIND || QX_StrICmp(request->EntryName, name.c_str()) != 0 ||
        QX_StrICmp(request->LibraryPath, libraryPath.c_str()) != 0)
        return 0;
    SendMessageA(context->MdiClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(Frame()), 0);
    return reinterpret_cast<LRESULT>(Frame());
}
