// The script view's own commands around its two executors: what a WM_COMMAND to the view window
// does (a choice in the open popup list, the executors, the paste menus, Undo, the Return
// commands, Print), the commands a person reaches from the context menu (statements, the next
// placeholder, breakpoints) and the command lists the host asks for. Every text change runs
// inside one recorded "Script Change".
#include <array>
#include <cstring>
#include <string_view>

#include "framework/painter/command_ids.h"
#include "painters/script/script_undo_unit.h"
#include "painters/script/script_view.h"
#include "platform/qxsys/qxsys.h"

namespace {

// The largest WORD value stands between groups of ids in the two command lists below and is copied
// to the host like any other entry.
constexpr WORD kSeparator = 65535;

// The statement of each Paste Special command.
struct StatementCommand {
    UINT command;
    UINT text;
};
// ExecScriptCommand searches this table for the string to paste. The pairs are spelled out because
// the string ids don't follow the command ids: 4741 gives 50093, but the next command, 4742, gives
// 50069.
constexpr StatementCommand kStatements[] = {
    {QXWS_CMD_PASTE_STATEMENT_FIRST, 50090}, {4739, 50091}, {4740, 50092}, {4741, 50093}, {4742, 50069}, {4743, 50070},
    {4744, 50025}, {4745, 50026},
    {4746, 50027}, {4747, 50028}, {4748, 50011}, {4749, 50012}, {QXWS_CMD_PASTE_TRY_CATCH, 51557},
    {QXWS_CMD_PASTE_TRY_FINALLY, 51558}, {QXWS_CMD_PASTE_TRY_CATCH_FINALLY, 51559},
};

// The host gets this list entry by entry, separators and the closing 1 included, so the order here
// is the order it receives. The list counts 19 entries.
constexpr WORD kEditCommandList[] = {40247, 40236, 40235, 40244, QXWS_CMD_PASTE_FUNCTION, QXWS_CMD_DELETE, kSeparator,
                                     QXWS_CMD_SELECT_ALL, kSeparator, QXWS_CMD_COMMENT_SELECTION,
                                     QXWS_CMD_UNCOMMENT_SELECTION, kSeparator, QXWS_CMD_FIND, QXWS_CMD_FIND_NEXT,
                                     QXWS_CMD_REPLACE, kSeparator, QXWS_CMD_COMPILE_SCRIPT, kSeparator, 1};
constexpr WORD kPrintCommandList[] = {QXWS_CMD_PRINT_FUNCTION, 40247, 40236, 40235, 40244, QXWS_CMD_PASTE_FUNCTION,
                                      QXWS_CMD_DELETE, kSeparator, QXWS_CMD_SELECT_ALL, kSeparator,
                                      QXWS_CMD_COMMENT_SELECTION,
                                      QXWS_CMD_UNCOMMENT_SELECTION, kSeparator, QXWS_CMD_FIND, QXWS_CMD_FIND_NEXT,
                                      QXWS_CMD_REPLACE, kSeparator, QXWS_CMD_COMPILE_SCRIPT, kSeparator, 40243, 1};

struct CommandPair {
    UINT from;
    UINT to;
};
// Keyed by the object kind, not by a command: kind 1042 gives 1284.
constexpr CommandPair kReturnCommands[] = {{1040, 1280}, {1041, 1282}, {1042, 1284}, {1043, 1286}, {1044, 1314}};
// Turns ids such as those in the lists above into the general edit and window commands, so 40236
// becomes Cut. An id added to a list needs a pair here if request 18 is to answer anything but 0
// for it.
constexpr CommandPair kHostCommands[] = {{QXWS_CMD_CLOSE_FUNCTION_TIP, QXWS_CMD_CLOSE}, {40238, QXWS_CMD_OPEN_WINDOW},
                                         {40243, QXWS_CMD_OPTIONS}, {40246, 1336},
                                         {40244, QXWS_CMD_PASTE}, {40235, QXWS_CMD_COPY}, {40236, QXWS_CMD_CUT},
                                         {40247, QXWS_CMD_UNDO},
                                         {QXWS_CMD_PRINT_FUNCTION, QXWS_CMD_PRINT_WINDOW}, {40237, QXWS_CMD_NEW_WINDOW},
                                         {40239, QXWS_CMD_SAVE_WINDOW}};
// Wider than the targets in kReturnCommands: 1312 and the updating return also close the window,
// though no object kind is mapped to them.
constexpr UINT kReturnCommandIds[] = {1280, 1282, 1284, 1286, 1312, 1314, QXWS_CMD_RETURN_UPDATING};

template <size_t N>
LRESULT CopyCommandList(const WORD (&list)[N], LPARAM buffer) {
    // A null buffer only asks for the count. Otherwise the buffer must have room for all N words,
    // as the whole list is copied; the answer counts entries, not bytes.
    if (buffer != 0) std::memcpy(reinterpret_cast<WORD*>(buffer), list, sizeof list);
    return static_cast<LRESULT>(N);
}

template <size_t N>
UINT Lookup(const CommandPair (&pairs)[N], UINT from) {
    for (const CommandPair& pair : pairs)
        if (pair.from == from) return pair.to;
    // 0 means that no pair matched, so 0 can't be used as a target.
    return 0;
}

bool IsReturnCommand(UINT command) {
    for (UINT id : kReturnCommandIds)
        if (id == command) return true;
    return false;
}

}  // namespace

LRESULT CQXWS_ScriptView::OnCommand(UINT commandId, HWND control, UINT notifyCode) {
    // The null test matters: menu commands come without a control, and with no popup list window
    // set they would otherwise pass for its notifications.
    if (control != nullptr && control == popupListWindow) {
        if (notifyCode == LBN_DBLCLK || commandId == 40313) return AcceptPopupSelection();
        return CQXWS_View::OnCommand(commandId, control, notifyCode);
    }
    // The executors go first, so the cases below see only what both refused. A command they handle
    // returns here, without the toolbar update and the focus change at the end.
    if (ExecViewCommand(commandId) || ExecEditCommand(commandId)) return 0;
    bool focus = true;
    switch (commandId) {
    case QXWS_CMD_PASTE_STATEMENT:
    case QXWS_CMD_PASTE_FUNCTION:
    case QXWS_CMD_PASTE_SQL:
    case QXWS_CMD_PASTE_SPECIAL:
        QXWS_ShowScriptContextMenu(commandId);
        // The editor must not be activated after these paste menus, unlike after Undo or Print.
        focus = false;
        break;
    case QXWS_CMD_UNDO:
    case 40247:
        if (editor != nullptr) editor->Undo();
        break;
    case QXWS_CMD_PRINT_WINDOW:
        if (editor != nullptr) editor->Print(titleText.c_str());
        break;
    case 5595:
        if (editor != nullptr) editor->ContextHelp();
        return 1;
    case QXWS_CMD_LIST_CLOSE_PANE:
        // A script that can't be committed keeps its pane open, and the answer is 0.
        if (!CommitScript()) return 0;
        if (pane != nullptr) pane->Close();
        return 1;
    case QXWS_CMD_FUNCTION_KEY_E:
        if (editor != nullptr) editor->Activate();
        return 1;
    default:
        if (!IsReturnCommand(commandId)) return CQXWS_View::OnCommand(commandId, control, notifyCode);
        // In event mode the script has to be applied before the window may close; when that fails,
        // the window stays and the command still counts as handled.
        if (scriptMode == QXWS_MODE_EVENT && !ApplyWithMessageOptions()) return 1;
        // Posted, not sent: the close is handled only after this method is done, so the toolbar
        // update and the activation below still find the view alive.
        PostMessageA(frameParentWindow, WM_CLOSE, 0, 0);
        break;
    }
    QXSYS_UpdateToolbars(context, window);
    if (focus && editor != nullptr) editor->Activate();
    return 1;
}

// The commands the view's dispatcher hands on beyond its own.
BOOL CQXWS_ScriptView::ExecScriptCommand(UINT commandId) {
    // The tables and ranges are tried before the switch, and the first match ends the search. TRUE
    // or another nonzero answer means the command was taken; FALSE leaves it to the caller.
    for (const StatementCommand& statement : kStatements)
        if (statement.command == commandId) return PasteStatement(statement.text);
    if (ShowPasteListOf(commandId)) return TRUE;
    if (commandId >= QXWS_CMD_PASTE_SQL_FIRST && commandId <= QXWS_CMD_PASTE_SQL_LAST) return PasteSqlStatement(commandId);
    // The Go To commands show the view first when another one holds the edit commands.
    if (commandId == QXWS_CMD_GOTO_EVENT || commandId == QXWS_CMD_GOTO_FUNCTION || commandId == QXWS_CMD_GOTO_CONTROL)
        ActivateIfInactive();
    switch (commandId) {
    case QXWS_CMD_PASTE_FROM_FILE: ImportFromFile(); return TRUE;
    case QXWS_CMD_GOTO_EVENT: return GoToEvent();
    case QXWS_CMD_GOTO_FUNCTION: return GoToFunction();
    case QXWS_CMD_GOTO_CONTROL:
    case QXWS_CMD_CONTROL_DROPDOWN: return DropDownControls();
    case QXWS_CMD_SCRIPT_DROPDOWN: return DropDownScripts();
    case QXWS_CMD_ANCESTOR_DROPDOWN: return DropDownAncestors();
    case QXWS_CMD_NEXT_MARKER: SelectNextMarker(); return TRUE;
    case QXWS_CMD_TOGGLE_BREAKPOINT: ToggleBreakpoint(-1); return TRUE;
    case QXWS_CMD_ENABLE_BREAKPOINT: ToggleBreakpointEnabled(); return TRUE;
    case QXWS_CMD_GOTO_ANCESTOR_SCRIPT: return ShowAncestorScript();
    case QXWS_CMD_GOTO_DESCENDANT_SCRIPT: return ShowDescendantScript();
    default: return FALSE;
    }
}

// The second argument changes its meaning with the request: for 0 and 16 it is a buffer for a
// whole list, for 17 a buffer for a single word, and for 18 the command id to translate.
LRESULT CQXWS_ScriptView::GetHostCommandTable(WPARAM request, LPARAM buffer) {
    switch (request) {
    case 0: return CopyCommandList(kEditCommandList, buffer);
    case 16: return CopyCommandList(kPrintCommandList, buffer);
    case 17: {
        const UINT command = Lookup(kReturnCommands, objectKind);
        // An object kind without a pair writes 0, and the answer is 1 all the same, so the caller
        // has to look at the word itself.
        if (buffer != 0) *reinterpret_cast<WORD*>(buffer) = static_cast<WORD>(command);
        return 1;
    }
    case 18: return static_cast<LRESULT>(Lookup(kHostCommands, static_cast<UINT>(buffer)));
    default: return 0;
    }
}

// The statement replaces the selection and its first placeholder is selected.
LONG CQXWS_ScriptView::PasteStatement(UINT stringId) {
    if (editor == nullptr) return 1;
    // The change is opened before the text is touched and committed after the placeholder is
    // selected, which makes the paste one recorded step.
    BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
    const std::string text = LoadResourceText(stringId);
    DWORD start = 0, end = 0;
    // The start has to be read before the replacement, because it is where the pasted text will
    // begin.
    editor->GetSelection(&start, &end);
    editor->ReplaceSelection(text.c_str());
    const size_t open = text.find("/*");
    const size_t close = open == std::string::npos ? std::string::npos : text.find("*/", open);
    if (close != std::string::npos) editor->SetSelection(start + static_cast<DWORD>(open), start + static_cast<DWORD>(close + 2));
    CommitScriptChange(TRUE);
    editor->SetModified(TRUE);
    TextModified();
    RemarkBreakpoints();
    return 1;
}

// The search starts at the selection, or past it when the selection is a placeholder; with no
// placeholder ahead the selection stays and the answer is 0.
LONG CQXWS_ScriptView::SelectNextMarker() {
    if (editor == nullptr) return 0;
    DWORD length = 0;
    char* buffer = nullptr;
    editor->GetText(&length, &buffer);
    const std::string text = buffer != nullptr ? std::string(buffer, length) : std::string();
    // The text is copied into a string first, so the editor's buffer can go back to the heap here,
    // ahead of the early returns.
    if (buffer != nullptr) QXVM_HeapFree(context->Heap, buffer);
    if (text.size() <= 1) return 0;
    DWORD start = 0, end = 0;
    editor->GetSelection(&start, &end);
    const size_t from = text.compare(std::min<size_t>(start, text.size()), 2, "/*") == 0 ? end : start;
    const size_t open = text.find("/*", from);
    const size_t close = open == std::string::npos ? std::string::npos : text.find("*/", open + 2);
    if (close == std::string::npos) return 0;
    editor->SetSelection(static_cast<DWORD>(open), static_cast<DWORD>(close + 2));
    return 1;
}
