// The script view's commands: the states of its edit and view command groups, the lists that
// gray them when it gives a group up, and what each command does. Every command that changes
// the text runs inside one recorded "Script Change".
#include <initializer_list>

#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "framework/module/module_startup.h"
#include "painters/script/prototype_view.h"
#include "painters/script/script_undo_unit.h"
#include "painters/script/script_view.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

constexpr LONG kEnabled = 1;
constexpr LONG kDisabled = 2;
constexpr LONG kCheckOn = 4;
constexpr LONG kCheckOff = 8;

LONG StateOf(bool enabled) { return enabled ? kEnabled : kDisabled; }

// A run of ids from the first: the Paste Special statements (twelve) and SQL statements (ten).
void AppendRun(CommandStateList* list, UINT first, UINT count, LONG state) {
    for (UINT id = first; id < first + count; ++id) list->Append(static_cast<LONG>(id), state);
}
void AppendAll(CommandStateList* list, std::initializer_list<UINT> ids, LONG state) {
    for (UINT id : ids) list->Append(static_cast<LONG>(id), state);
}

// The paste commands both disabled lists hold after the comment, compile and function commands.
void AppendPasteCommands(CommandStateList* list) {
    AppendRun(list, QXWS_CMD_PASTE_STATEMENT_FIRST, 12, kDisabled);
    AppendAll(list, {QXWS_CMD_PASTE_TRY_CATCH, QXWS_CMD_PASTE_TRY_FINALLY, QXWS_CMD_PASTE_TRY_CATCH_FINALLY}, kDisabled);
    AppendRun(list, QXWS_CMD_PASTE_SQL_FIRST, 10, kDisabled);
    AppendAll(list, {QXWS_CMD_PASTE_REMOTE_PROCEDURES, QXWS_CMD_PASTE_INSTANCE, QXWS_CMD_PASTE_SHARED, QXWS_CMD_PASTE_GLOBAL,
                     QXWS_CMD_PASTE_WINDOW, QXWS_CMD_PASTE_ARGUMENT, QXWS_CMD_PASTE_OBJECT},
              kDisabled);
}

// The sections, pastes, Go To entries, markers and breakpoints: grayed alike when the view gives
// its view group up and while it shows an ancestor's script read-only.
void AppendWritingCommands(CommandStateList* list) {
    AppendAll(list, {QXWS_CMD_GOTO_GLOBAL_EXTERNAL_FUNCTIONS, QXWS_CMD_GOTO_LOCAL_EXTERNAL_FUNCTIONS,
                     QXWS_CMD_GOTO_GLOBAL_VARIABLES, QXWS_CMD_GOTO_SHARED_VARIABLES, QXWS_CMD_GOTO_INSTANCE_VARIABLES,
                     QXWS_CMD_PASTE_BUILT_IN_FUNCTION, QXWS_CMD_PASTE_USER_FUNCTION, QXWS_CMD_PASTE_EXTERNAL_FUNCTION,
                     QXWS_CMD_PASTE_FROM_FILE},
              kDisabled);
    AppendPasteCommands(list);
    AppendAll(list, {QXWS_CMD_GOTO_EVENT, QXWS_CMD_GOTO_FUNCTION, QXWS_CMD_GOTO_CONTROL, 40288, QXWS_CMD_NEXT_MARKER,
                     QXWS_CMD_ACTIVATE_QUICKFILL, QXWS_CMD_TOGGLE_BREAKPOINT, QXWS_CMD_ENABLE_BREAKPOINT},
              kDisabled);
}

}  // namespace

void CQXWS_ScriptView::GetEditCommandStates(CommandStateList* list) {
    if (destroying || QXVM_IsNoneClass(currentClassId)) return;
    BOOL selected = FALSE;
    if (editor != nullptr) editor->HasSelection(&selected);
    const bool writable = !ancestorDisplay;
    list->Append(QXWS_CMD_CUT, StateOf(selected && writable));
    list->Append(QXWS_CMD_COPY, StateOf(selected != FALSE));
    list->Append(QXWS_CMD_PASTE, StateOf(IsClipboardFormatAvailable(CF_TEXT) && writable));
    list->Append(QXWS_CMD_SELECT_ALL, kEnabled);
    list->Append(QXWS_CMD_DELETE, StateOf(selected && writable));
    const bool deletable = currentRoutine != QXWS_NO_ROUTINE && objectKind != QXWS_SCRIPT_GLOBAL_FUNCTION &&
                           RoutineDeletable();
    list->Append(QXWS_CMD_DELETE_ROUTINE, StateOf(deletable && writable));
    LONG row = kDisabled;
    if (prototypeShownCopy != 0) WithPrototype([&](CQXWS_PrototypeView& prototype) { row = prototype.GetAddParameterState(); });
    list->Append(QXWS_CMD_INSERT_ROW, row);
}

void CQXWS_ScriptView::GetViewCommandStates(CommandStateList* list) {
    if (!scriptViewFlag || destroying) return;
    if (editor == nullptr) {
        DisableEditCommands(list);
        return;
    }
    list->Append(QXWS_CMD_PASTE_GLOBAL, StateOf(pasteAvailability.global != FALSE));
    if (QXVM_IsNoneClass(currentClassId)) return;
    DWORD length = 0, busy = 0;
    BOOL searchText = FALSE;
    editor->GetTextLength(&length);
    editor->GetSearchState(&busy);
    editor->HasSearchText(&searchText);
    const bool text = length > 0, searchable = text && busy == 0;
    const bool declare = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    list->Append(QXWS_CMD_PRINT_SCRIPT, StateOf(text));
    list->Append(QXWS_CMD_FIND, StateOf(searchable));
    list->Append(QXWS_CMD_FIND_NEXT, StateOf(searchable && searchText));
    list->Append(QXWS_CMD_REPLACE, StateOf(searchable && !ancestorDisplay));
    list->Append(QXWS_CMD_GOTO_LINE, kEnabled);
    AppendAll(list, {QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION}, StateOf(!ancestorDisplay));
    list->Append(QXWS_CMD_COMPILE_SCRIPT, kEnabled);
    list->Append(QXWS_CMD_NEXT_MARKER, StateOf(!declare));
    list->Append(QXWS_CMD_ACTIVATE_QUICKFILL, StateOf(!declare));
    list->Append(QXWS_CMD_EXTEND_ANCESTOR_SCRIPT, ExtendAncestorState(text));
    list->Append(QXWS_CMD_GOTO_ANCESTOR_SCRIPT, StateOf(ancestorScriptLoaded != FALSE));
    list->Append(QXWS_CMD_GOTO_DESCENDANT_SCRIPT, StateOf(!backStack.empty()));
    // An ancestor's script shown read-only, or one Descendant Script steps back from: nothing
    // that writes or pastes.
    if (ancestorDisplay || !backStack.empty()) {
        AppendAll(list, {QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION, QXWS_CMD_COMPILE_SCRIPT}, kDisabled);
        AppendWritingCommands(list);
        return;
    }
    const bool globalFunction = objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION;
    AppendAll(list, {QXWS_CMD_GOTO_LOCAL_EXTERNAL_FUNCTIONS, QXWS_CMD_GOTO_SHARED_VARIABLES, QXWS_CMD_GOTO_INSTANCE_VARIABLES},
              StateOf(!globalFunction));
    AppendAll(list, {QXWS_CMD_GOTO_GLOBAL_EXTERNAL_FUNCTIONS, QXWS_CMD_GOTO_GLOBAL_VARIABLES, QXWS_CMD_PASTE_BUILT_IN_FUNCTION,
                     QXWS_CMD_PASTE_EXTERNAL_FUNCTION, QXWS_CMD_PASTE_FROM_FILE},
              kEnabled);
    list->Append(QXWS_CMD_PASTE_USER_FUNCTION, StateOf(!globalFunction));
    // Statements and SQL go into scripts; a variables section takes a cursor declaration only.
    AppendRun(list, QXWS_CMD_PASTE_STATEMENT_FIRST, 12, StateOf(!declare));
    AppendAll(list, {QXWS_CMD_PASTE_TRY_CATCH, QXWS_CMD_PASTE_TRY_FINALLY, QXWS_CMD_PASTE_TRY_CATCH_FINALLY}, StateOf(!declare));
    // The procedure statements need a context that offers stored procedures.
    const bool cursorDeclare = scriptMode != QXWS_MODE_EXTERNAL_FUNCTIONS, procedures = (context->OptionFlags & 0x20) == 0;
    list->Append(QXWS_CMD_PASTE_SQL_FIRST, StateOf(cursorDeclare));
    AppendRun(list, QXWS_CMD_PASTE_SQL_FIRST + 1, 7, StateOf(!declare));
    list->Append(QXWS_CMD_PASTE_SQL_FIRST + 8, StateOf(procedures && cursorDeclare));
    list->Append(QXWS_CMD_PASTE_SQL_FIRST + 9, StateOf(procedures && !declare));
    // No database connection offers remote stored procedures.
    AppendAll(list, {QXWS_CMD_PASTE_REMOTE_PROCEDURES, 40288}, kDisabled);
    AppendPasteListStates(list);
    // The Go To lists offer the shown object's events and functions; a global function and the
    // declaration view have none to go to.
    const bool shown = currentRoutine != QXWS_NO_ROUTINE, lists = shown && !globalFunction && !wsvFlag;
    list->Append(QXWS_CMD_GOTO_EVENT, StateOf(lists && pasteAvailability.eventDeclarations));
    list->Append(QXWS_CMD_GOTO_FUNCTION, StateOf(lists && pasteAvailability.functions));
    list->Append(QXWS_CMD_GOTO_CONTROL, StateOf(shown && !wsvFlag));
    AppendBreakpointStates(list, declare);
    list->Append(QXWS_CMD_REVERT_SCRIPT, kEnabled);
}

// The breakpoint items name the caret line's breakpoint: bit 4 keeps "Insert Breakpoint" and
// "Enable Breakpoint", bit 8 asks for "Clear Breakpoint" and "Disable Breakpoint". A declare
// section and an empty script hold none.
void CQXWS_ScriptView::AppendBreakpointStates(CommandStateList* list, bool declare) {
    const LONG line = declare ? -1 : CaretBreakpointLine();
    const QXSCR_BreakpointRecord* breakpoint = line >= 0 ? ShownBreakpointAt(static_cast<DWORD>(line)) : nullptr;
    if (line < 0) {
        AppendAll(list, {QXWS_CMD_TOGGLE_BREAKPOINT, QXWS_CMD_ENABLE_BREAKPOINT}, kDisabled | kCheckOn);
        return;
    }
    list->Append(QXWS_CMD_TOGGLE_BREAKPOINT, kEnabled | (breakpoint == nullptr ? kCheckOn : kCheckOff));
    if (breakpoint == nullptr) list->Append(QXWS_CMD_ENABLE_BREAKPOINT, kDisabled | kCheckOn);
    else list->Append(QXWS_CMD_ENABLE_BREAKPOINT, kEnabled | (breakpoint->enabled == 0 ? kCheckOn : kCheckOff));
}

// Extend Ancestor Script is offered for a script of a routine an ancestor scripts; an empty one
// extends the ancestor's (the check comes on by itself, once, with a word on the status line).
// The shared and instance sections count as having an ancestor script while the class inherits.
LONG CQXWS_ScriptView::ExtendAncestorState(bool text) {
    LONG state = kDisabled;
    if (classFlags == 0 || QXVM_IsNoneClass(currentClassId)) return state;
    if (sectionKind >= QXWS_ENTRY_SHARED_VARIABLES && sectionKind <= QXWS_ENTRY_LOCAL_EXTERNALS) ancestorScriptLoaded = TRUE;
    else if (ancestorScriptShown && text) state = kEnabled;
    if (!ancestorScriptLoaded) return state;
    if (!text && (classFlags & QXWS_CLASS_EXTENDS_ANCESTOR) == 0) {
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_EXTEND_ANCESTOR_CHECKED, kStatusError);
        classFlags |= QXWS_CLASS_EXTENDS_ANCESTOR;
    }
    if (objectKind == QXWS_SCRIPT_OBJECT_FUNCTIONS) return state | kCheckOff;
    return state | ((classFlags & QXWS_CLASS_EXTENDS_ANCESTOR) != 0 ? kCheckOn : kCheckOff);
}

// The groups go only when a changed variables section compiles: else the view takes them back.
void CQXWS_ScriptView::DisableEditCommands(CommandStateList* list) {
    if (scriptMode == QXWS_MODE_VARIABLES && editor != nullptr) {
        const std::string text = EditorText();
        if (_stricmp(text.c_str(), lastSavedText.c_str()) != 0 && IsEditorModified() && !QXWS_BuildDeclareVariables()) {
            ActivateAndShow();
            return;
        }
    }
    AppendAll(list, {QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_PASTE, QXWS_CMD_SELECT_ALL, QXWS_CMD_DELETE, QXWS_CMD_DELETE_ROUTINE,
                     QXWS_CMD_INSERT_ROW, QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION, QXWS_CMD_COMPILE_SCRIPT,
                     QXWS_CMD_PASTE_BUILT_IN_FUNCTION, QXWS_CMD_PASTE_USER_FUNCTION, QXWS_CMD_PASTE_EXTERNAL_FUNCTION},
              kDisabled);
    AppendPasteCommands(list);
}

void CQXWS_ScriptView::DisableViewCommands(CommandStateList* list) {
    if (!scriptViewFlag) return;
    AppendAll(list, {QXWS_CMD_PRINT_SCRIPT, QXWS_CMD_FIND, QXWS_CMD_FIND_NEXT, QXWS_CMD_REPLACE, QXWS_CMD_GOTO_LINE,
                     QXWS_CMD_COMMENT_SELECTION, QXWS_CMD_UNCOMMENT_SELECTION, QXWS_CMD_COMPILE_SCRIPT,
                     QXWS_CMD_EXTEND_ANCESTOR_SCRIPT, QXWS_CMD_GOTO_ANCESTOR_SCRIPT, QXWS_CMD_GOTO_DESCENDANT_SCRIPT},
              kDisabled);
    AppendWritingCommands(list);
    list->Append(QXWS_CMD_REVERT_SCRIPT, kDisabled);
}

BOOL CQXWS_ScriptView::ExecEditCommand(UINT commandId) {
    if (editor == nullptr) return FALSE;
    auto asOneChange = [this](HRESULT (IQXSCR_Editor::*edit)()) {
        BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
        (editor.Get()->*edit)();
        CommitScriptChange(TRUE);
        RemarkBreakpoints();
    };
    switch (commandId) {
    case QXWS_CMD_CUT: case 40236: asOneChange(&IQXSCR_Editor::Cut); break;
    case QXWS_CMD_COPY: case 40235: editor->Copy(); break;
    case QXWS_CMD_PASTE: case 40244: asOneChange(&IQXSCR_Editor::Paste); break;
    case QXWS_CMD_DELETE: asOneChange(&IQXSCR_Editor::DeleteSelection); break;
    case QXWS_CMD_SELECT_ALL: editor->SelectAll(); break;
    case QXWS_CMD_DELETE_ROUTINE: DeleteCurrentRoutine(TRUE); break;
    default: return CQXWS_View::ExecEditCommand(commandId);
    }
    QXSYS_UpdateToolbars(context, window);
    editor->Activate();
    return TRUE;
}

// Comment and Uncomment keep the caret where it was.
BOOL CQXWS_ScriptView::ExecViewCommand(UINT commandId) {
    if (!scriptViewFlag || editor == nullptr) return FALSE;
    bool focus = false;
    switch (commandId) {
    case QXWS_CMD_COMMENT_SELECTION:
    case QXWS_CMD_UNCOMMENT_SELECTION: {
        BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
        const CaretLine caret = ReadCaretLine();
        editor->CommentLines(commandId == QXWS_CMD_COMMENT_SELECTION);
        editor->SetCaretLine(caret.line + 1, caret.column);
        CommitScriptChange(TRUE);
        editor->SetModified(TRUE);
        TextModified();
        focus = true;
        break;
    }
    case QXWS_CMD_FIND: editor->Find(); break;
    case QXWS_CMD_FIND_NEXT: editor->FindNext(); focus = true; break;
    case QXWS_CMD_REPLACE:
        BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
        editor->Replace();
        CommitScriptChange(TRUE);
        break;
    case QXWS_CMD_COMPILE_SCRIPT:
        if (!CompileShownScript()) return FALSE;
        focus = true;
        break;
    case QXWS_CMD_GOTO_LINE: editor->GoToLineDialog(); return TRUE;
    case QXWS_CMD_GOTO_GLOBAL_VARIABLES: return GoToSection(QXWS_ENTRY_GLOBAL_VARIABLES);
    case QXWS_CMD_GOTO_SHARED_VARIABLES: return GoToSection(QXWS_ENTRY_SHARED_VARIABLES);
    case QXWS_CMD_GOTO_INSTANCE_VARIABLES: return GoToSection(QXWS_ENTRY_INSTANCE_VARIABLES);
    case QXWS_CMD_GOTO_LOCAL_EXTERNAL_FUNCTIONS: return GoToSection(QXWS_ENTRY_LOCAL_EXTERNALS);
    case QXWS_CMD_GOTO_GLOBAL_EXTERNAL_FUNCTIONS: return GoToSection(QXWS_ENTRY_GLOBAL_EXTERNALS);
    case QXWS_CMD_EXTEND_ANCESTOR_SCRIPT:
        classFlags ^= QXWS_CLASS_EXTENDS_ANCESTOR;
        savedClassFlags = classFlags;
        if (selector != nullptr) selector->SetScriptFlags(classFlags);
        editor->SetModified(TRUE);
        TextModified();
        return TRUE;
    case QXWS_CMD_PRINT_SCRIPT: editor->Print(titleText.c_str()); return TRUE;
    case QXWS_CMD_REVERT_SCRIPT: return RevertScript();
    case QXWS_CMD_PASTE_REMOTE_PROCEDURES: return PasteRemoteProcedures();
    case QXWS_CMD_TOGGLE_PROTOTYPE: return TogglePrototypePane();
    case QXWS_CMD_TOGGLE_ERRORS: return ToggleMessagePane();
    case QXWS_CMD_PROTOTYPE_WINDOW: return FocusPrototypeWindow();
    case QXWS_CMD_SCRIPT_WINDOW: return FocusScriptWindow();
    case QXWS_CMD_ERROR_WINDOW: return FocusErrorWindow();
    case QXWS_CMD_CONTEXT_HELP: return SUCCEEDED(editor->ContextHelp());
    case QXWS_CMD_ACTIVATE_QUICKFILL: return ActivateQuickfill();
    default: return ExecScriptCommand(commandId) || CQXWS_View::ExecViewCommand(commandId);
    }
    QXSYS_UpdateToolbars(context, window);
    if (focus) editor->Activate();
    return TRUE;
}

// One another script view shows stays there, and that view comes forward.
BOOL CQXWS_ScriptView::GoToSection(DWORD kind) {
    EntryLocation locator{};
    locator.RoutineNumber = QXWS_NO_ROUTINE;
    locator.RoutineKind = kind;
    locator.ViewCode = "WSS";
    locator.DeclarationKind = objectKind;
    locator.ClassId = SectionClassOf(kind, currentClassId);
    if (AnotherViewShows(&locator)) return TRUE;
    SelectScript(&locator);
    editor->Activate();
    return TRUE;
}

// Compile runs even when the text is unchanged; without a class or routine there is nothing to
// compile into.
BOOL CQXWS_ScriptView::CompileShownScript() {
    const bool routineMode = scriptMode == QXWS_MODE_EVENT || scriptMode == QXWS_MODE_FUNCTION;
    if (QXVM_IsNoneClass(currentClassId) || (routineMode && currentRoutine == QXWS_NO_ROUTINE)) {
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_PROTOTYPE_NEEDED, 0x40000000);
        return FALSE;
    }
    forcedCompile = 1;
    switch (scriptMode) {
    case QXWS_MODE_EVENT:
        if (CompileEventScript() && messagePaneShown) HideMessagePane();
        break;
    case QXWS_MODE_FUNCTION:
        if (CompileFunctionScript() && editor != nullptr) editor->SetModified(FALSE);
        break;
    case QXWS_MODE_VARIABLES: QXWS_BuildDeclareVariables(); break;
    case QXWS_MODE_EXTERNAL_FUNCTIONS: QXWS_BuildDeclarePrototypes(); break;
    default: break;
    }
    forcedCompile = 0;
    return TRUE;
}

LONG CQXWS_ScriptView::FocusScriptWindow() {
    if (editor != nullptr) editor->Activate();
    return 1;
}

LONG CQXWS_ScriptView::FocusPrototypeWindow() {
    if (prototypePaneShown == 0) TogglePrototypePane();
    WithPrototype([](CQXWS_PrototypeView& prototype) { prototype.FocusFirstField(); });
    return 1;
}

LONG CQXWS_ScriptView::FocusErrorWindow() {
    if (messagePaneShown == 0) ToggleMessagePane();
    if (messagePane != nullptr) messagePane->Focus();
    return 1;
}

LONG CQXWS_ScriptView::RevertScript() {
    if (editor == nullptr || !scriptShown) return 1;
    BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
    editor->SetText("");
    editor->SetText(lastSavedText.c_str());
    CommitScriptChange(TRUE);
    return 1;
}
