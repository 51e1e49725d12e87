// What the script view hears on its painter's bus: the painted object's class, which the painter
// makes or finds again (a new object gets its class, a save may give it another), is taken up
// by the selector and the view's first script; a change of the controls renews the objects list;
// a save first applies the shown script, and so does a new layout (which a script that does not
// compile refuses); a painter or list's request for a script is taken. The selector lets its
// objects list wait while the view is behind another tab, and renews it when the view comes to
// the front. A view that restored its state keeps its script against the painter's first
// request, until the layout reports its views made or another view has kept its own.
#include "framework/module/module_startup.h"
#include "framework/painter/bus_handlers.h"
#include "framework/painter/command_ids.h"
#include "painters/script/editor_site.h"
#include "painters/script/function_painter_service.h"
#include "painters/script/script_undo_unit.h"
#include "painters/script/script_view.h"
#include "platform/qxscr/service_windows.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

HRESULT CQXWS_ScriptView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    using qxws::bus::On;
    using View = CQXWS_ScriptView;
    static constexpr qxws::bus::Handler<View> kHandlers[] = {
        // Saving, the layout and what is opened.
        On<QXWSN_BEFORESAVE, &View::OnBeforeSave>(),
        On<QXWSN_COMPILESCRIPT, &View::OnCompileFunction>(),
        On<QXWSN_BEFORELAYOUTCHANGE, &View::LeaveForNewLayout>(),
        On<QXWSN_QUERYSELECTION, &View::OnLayoutSettled>(),
        On<QXWSN_STATERESTOREDONE, &View::OnStateRestoreDone>(),
        On<QXWSN_OPENOBJECT, &View::OpenRequested>(),
        On<QXWSN_ISOBJECTOPEN, &View::AnswerIsOpen>(),
        // Declaring routines (script_declarations.cpp) and the function painter's notices
        // (function_painter_rows.cpp).
        On<QXWSN_DEFINEROUTINE, &View::OnDefineRoutine>(),
        On<QXWSN_DUPLICATEOBJECT, &View::OnDuplicateRoutine>(),
        On<QXWSN_NEWENTRY, &View::OnNewRoutine>(),
        On<QXWSN_SETCOMPILECLASS, &View::OnSetCompileClass>(),
        On<QXWSN_SETSCRIPTCLASS, &View::OnSetScriptClass>(),
        On<QXWSN_SETPROTOTYPETEXTS, &View::OnSetPrototypeTexts>(),
        On<QXWSN_UPDATEPROTOTYPE, &View::OnUpdatePrototype>(),
        On<QXWSN_SWITCHFUNCTIONSCRIPT, &View::OnSwitchFunctionScript>(),
        On<QXWSN_DECLARATIONAPPLIED, &View::OnFunctionDeclared>(),
        // The editor.
        On<QXWSN_DESCRIBEPAINTER, &View::OnDescribePainter>(),
        On<QXWSN_MENUPOPUP, &View::EndTypedChange>(),
        On<QXWSN_BEFOREUNDO, &View::EndTypedChange>(),
        On<QXWSN_RELAYEDITORCOMMAND, &View::RunRelayedEditorCommand>(),
        On<QXWSN_EDITORSETTING, &View::OnEditorSetting>(),
        On<QXWSN_OBJECTDELETED, &View::OnRoutineDeletedNotice>(),
        On<QXWSN_ROUTINESCHANGED, &View::ResyncRoutineIndex>(),
        On<QXWSN_QUICKFILLOPTIONS, &View::ApplyQuickfillOptions>(),
        // The requests and questions of the painters and the other views.
        On<QXWSN_TAKESCRIPTFLAG, &View::OnTakeScriptFlag>(),
        On<QXWSN_EDITCOMMAND, &View::OnSelectorMode>(),
        On<QXWSN_GOTOLINE, &View::OnGoToLine>(),
        On<QXWSN_NEWSCRIPT, &View::OnNewScript>(),
        On<QXWSN_FINDVIEW, &View::AnswerFindView>(),
        On<QXWSN_QUERYSQLPAINTER, &View::AnswerSqlPainter>(),
        On<QXWSN_PASTESQLTEXT, &View::OnPasteSqlText>(),
        On<QXWSN_LOADFUNCTIONSCRIPT, &View::OnLoadFunctionScript>(),
        On<QXWSN_SUSPENDFIELDCOMMIT, &View::OnSuspendFieldCommit>(),
        On<QXWSN_QUERYFUNCTIONSCRIPT, &View::AnswerFunctionScript>(),
        On<QXWSN_QUERYEDITORSTATE, &View::AnswerEditorState>(),
        On<QXWSN_OPTIONPAGES, &View::OnOptionPages>(),
        On<QXWSN_QUERYSCRIPTCLASS, &View::AnswerScriptClass>(),
        On<QXWSN_BREAKPOINTCHANGED, &View::QXWS_OnBreakpointNotice>(),
        // The painted object's class may be another after these.
        On<QXWSN_CONTROLSCHANGED, &View::TakePainterClass>(),
        On<QXWSN_VIEWACTIVATED, &View::TakePainterClass>(),
        On<QXWSN_AFTERSAVE, &View::OnAfterSave>(),
    };
    qxws::bus::Dispatch(kHandlers, *this, message, wParam, lParam);
    return CQXWS_View::OnNotify(message, wParam, lParam);
}

// A save stores what the class holds: the shown script is applied first, and a script that does
// not compile refuses the save (its fault in the message pane).
void CQXWS_ScriptView::OnBeforeSave(const SaveNotice&, HRESULT& verdict) {
    if (ApplyBeforeSave() == E_FAIL) verdict = E_FAIL;
}

// A function painter's save stores the function's class: the script shown of it goes in first.
void CQXWS_ScriptView::OnCompileFunction(const FunctionCompileRequest& request, DWORD& refused) {
    if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION && scriptShown && QXVM_SameTypeId(request.ClassId, currentClassId) &&
        !(CommitShownDeclaration() && CommitScript()))
        refused = 1;
}

void CQXWS_ScriptView::OnLayoutSettled() {
    layoutChanging = FALSE;
    skipNextOpen = FALSE;
}

void CQXWS_ScriptView::OnStateRestoreDone() { skipNextOpen = FALSE; }

void CQXWS_ScriptView::AnswerIsOpen(const EntryLocation& asked, DWORD* open) {
    if (open != nullptr && ShowsLocator(&asked)) *open = TRUE;
}

void CQXWS_ScriptView::OnDescribePainter(PainterRequest& request) {
    if (ownsEditGroup) WriteScriptLocation(&request);
}

// A menu opening or the painter's Undo ends the change being typed, so it is a step of its own.
void CQXWS_ScriptView::EndTypedChange() { CommitScriptChange(TRUE); }

// The host's editing command acts on the editor the person works in, as one change.
void CQXWS_ScriptView::RunRelayedEditorCommand() {
    if (!ownsEditGroup || editor == nullptr) return;
    BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
    editor->RunHostCommand();
    CommitScriptChange(TRUE);
}

void CQXWS_ScriptView::OnEditorSetting(const EditorSettingRecord& record) { ApplyEditorSetting(&record); }

void CQXWS_ScriptView::OnRoutineDeletedNotice(const EntryLocation& deleted) { OnRoutineDeleted(&deleted); }

// The next save compiles the class shown after this one; a save that gave the shown class
// another id takes its breakpoints along.
void CQXWS_ScriptView::OnAfterSave(const SaveNotice* saved) {
    const TypeId shownBefore = currentClassId;
    TakePainterClass();
    StoreGlobalSections(saved);
    if (!QXVM_IsNoneClass(currentClassId)) compileClassId = currentClassId;
    if (!QXVM_IsNoneClass(shownBefore) && !QXVM_SameTypeId(shownBefore, currentClassId)) {
        RekeyBreakpoints(shownBefore);
        QXWS_RefreshBreakpointMarkers();
    }
}

// A script typed before its routine has a name is not dropped without a word: the person keeps it
// (the save is refused) or discards it. A declaration the check refuses refuses the save too, the
// check saying why; it is applied before the script, so that nothing reaches the class under a
// declaration that is then refused. What a save keeps is the text Revert Script goes back to.
HRESULT CQXWS_ScriptView::ApplyBeforeSave() {
    const bool section = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    if (currentRoutine == QXWS_NO_ROUTINE && !section && scriptMode != QXWS_MODE_NONE) {
        if (!QXVM_IsNoneClass(currentClassId) && !EditorText().empty()) {
            QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_PROTOTYPE_NEEDED, kStatusClosing);
            if (ShowMessage(MB_YESNO | MB_ICONQUESTION, QXWS_IDS_DISCARD_AND_CLOSE) == IDNO) return E_FAIL;
            if (!lastSavedText.empty()) RevertScript();
            else if (editor != nullptr) editor->SetText("");
            if (editor != nullptr) editor->SetModified(FALSE);
            return S_OK;
        }
        BOOL changed = FALSE;
        WithPrototype([&](CQXWS_PrototypeView& prototype) { changed = prototype.IsDeclarationChanged(); });
        if (changed) {
            QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_PROTOTYPE_NEEDED, kStatusClosing);
            return E_FAIL;
        }
        return S_OK;
    }
    if (!CommitShownDeclaration() || !CommitScript()) return E_FAIL;
    lastSavedText = EditorText();
    return S_OK;
}

BOOL CQXWS_ScriptView::CommitShownDeclaration() {
    BOOL committed = TRUE;
    if (prototypePaneShown) WithPrototype([&](CQXWS_PrototypeView& prototype) { committed = prototype.CommitDeclaration(); });
    return committed;
}

void CQXWS_ScriptView::LeaveForNewLayout(BOOL& refused) {
    if (!CommitScript()) {
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_LAYOUT_CHANGE_ERROR, kStatusError);
        refused = TRUE;
        return;
    }
    WithPrototype([](CQXWS_PrototypeView& prototype) { prototype.CommitFocusedField(); });
    layoutChanging = TRUE;
}

void CQXWS_ScriptView::TakePainterClass() {
    if (scriptMode == QXWS_MODE_NONE || destroying) return;
    const TypeId painted = PainterClassId();
    if (QXVM_IsNoneClass(painted)) return;
    if (painted == mainClassId) {
        if (selector != nullptr) selector->ReloadObjects();
        if (scriptShown) PointSelectorAtShown();
        return;
    }
    // A function or declare section stays shown until the person leaves it.
    if (scriptMode != QXWS_MODE_EVENT) return;
    if (scriptShown && !CommitScript()) return;
    mainClassId = painted;
    scriptShown = FALSE;
    currentRoutine = QXWS_NO_ROUTINE;
    if (selector != nullptr) {
        selector->LoadClass(painted);
        selector->Enable(TRUE);
    }
    if (editor != nullptr) editor->Enable(TRUE);
    editorEnabled = TRUE;
    ShowEventScript(painted, QXWS_NO_ROUTINE);
}

// A painter or list asks for a script (the menu painter's Script, a list's open): the "WSV" view
// takes only the declare sections, the "WSS" view the rest; a script another view shows is
// left to that one.
void CQXWS_ScriptView::OpenRequested(const EntryLocation& asked, DWORD* handled) {
    // The sender's record stays as it sent it: the routine resolved goes into a copy.
    EntryLocation copy = asked;
    EntryLocation* locator = &copy;
    commitFailed = FALSE;
    untitled = FALSE;
    const bool section = locator->RoutineKind >= QXWS_ENTRY_GLOBAL_VARIABLES;
    if ((wsvFlag != FALSE) != section) return;
    if (skipNextOpen) {
        skipNextOpen = FALSE;
        if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_STATERESTOREDONE, 0, 0);
        if (handled != nullptr) *handled = 1;
        return;
    }
    if (locator->ViewCode == nullptr || _stricmp(locator->ViewCode, "WSS") != 0) return;
    if (locator->RoutineKind == QXWS_ENTRY_EVENT && locator->EventListFlag == 0 && locator->RoutineNumber == QXWS_NO_ROUTINE)
        locator->RoutineNumber = FirstEventToShow(locator->ClassId, QXWS_NO_ROUTINE);
    locator->NotOpenedFlag = 0;
    const BOOL open = AnotherViewShows(locator);
    if (handled != nullptr) *handled = 1;
    if (open) return;
    // The objects list holds the classes of the outermost class the asked one is nested in.
    const TypeId main = OutermostClass(locator->ClassId);
    if (!section && !QXVM_IsNoneClass(main) && !QXVM_SameTypeId(main, mainClassId)) {
        if (scriptShown && !CommitScript()) return;
        mainClassId = main;
        if (selector != nullptr) selector->LoadClass(main);
    }
    if (editor != nullptr) editor->Enable(TRUE);
    if (selector != nullptr) selector->Enable(TRUE);
    editorEnabled = TRUE;
    SelectScript(locator);
    if (selector != nullptr) selector->Refresh();
    // The person types into the script asked for in the view in front, or opened from a list
    // (the view comes forward with it); a view behind another tab asked for the painter's
    // opening script leaves the focus where the person works. A view asked while its painter
    // opens is not shown yet, and its pane's controls take the focus as they are laid out: the
    // editor takes it once the painter is shown.
    if (editor == nullptr) return;
    if (!IsWindowVisible(window)) PostMessageA(window, QXWS_VIEW_FOCUS_OPENED_SCRIPT, 0, 0);
    else if (asked.EventListFlag != 0 || !qxscr::IsCovered(window)) editor->Activate();
}

void CQXWS_ScriptView::FocusOpenedScript() {
    if (editor != nullptr && IsWindowVisible(window) && !qxscr::IsCovered(window) && QXSYS_IsPainterActive(painterWindow))
        editor->Activate();
}

TypeId CQXWS_ScriptView::OutermostClass(TypeId classId) const {
    TypeId main = classId;
    for (TypeId outer = main; !QXVM_IsNoneClass(outer); outer = QXVM_GetOuterClass(context->ClassTable, outer)) main = outer;
    return main;
}

// This view shows the script already: the asking view leaves it to this one, which comes forward
// (and says so on the status line) unless the ask is quiet.
BOOL CQXWS_ScriptView::ShowsLocator(const EntryLocation* locator) {
    const bool sections = scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS;
    const bool shows = scriptShown && (sections ? sectionKind == locator->RoutineKind
                                                : locator->ViewCode != nullptr && _stricmp(locator->ViewCode, "WSS") == 0 &&
                                                      locator->RoutineKind <= QXWS_ENTRY_OBJECT_FUNCTION &&
                                                      QXVM_SameTypeId(locator->ClassId, currentClassId) &&
                                                      currentRoutine != QXWS_NO_ROUTINE && locator->RoutineNumber == currentRoutine);
    if (!shows) return FALSE;
    if (locator->NotOpenedFlag == 0) {
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_SCRIPT_ALREADY_OPEN, 0);
        BringToTop();
    }
    return TRUE;
}

HRESULT CQXWS_ScriptView::BringToTop() {
    const HRESULT result = CQXWS_View::BringToTop();
    if (selector != nullptr) selector->RenewStaleObjects();
    return result;
}

namespace {

void FillEditorState(IQXSCR_Editor* editor, EditorStateRecord* record) {
    *record = {};
    if (editor == nullptr) return;
    BOOL modified = FALSE, searchText = FALSE, canUndo = FALSE, selected = FALSE;
    editor->IsModified(&modified);
    editor->HasSearchText(&searchText);
    editor->GetSearchState(&record->SearchDialogOpen);
    editor->CanUndo(&canUndo);
    editor->HasSelection(&selected);
    editor->GetTextLength(&record->TextLength);
    record->Modified = modified != FALSE;
    record->HasSearchText = searchText != FALSE;
    record->CanUndo = canUndo != FALSE;
    record->HasSelection = selected != FALSE;
}

// The selector's list mode a function painter's command asks for.
DWORD SelectorListMode(DWORD command) {
    if (command == QXWS_CMD_SELECTOR_MODE_1) return 1;
    return command == QXWS_CMD_SELECTOR_MODE_2 ? 2 : 3;
}

}  // namespace

// The function's text a view of the layout left held, unapplied: it is the text to apply.
void CQXWS_ScriptView::TakeHandedOverText(const HandOverRecord* record) {
    currentClassId = record->ClassId;
    currentRoutine = record->RoutineNumber;
    if (editor == nullptr) return;
    const char* text = record->Text != nullptr ? record->Text : "";
    const bool differs = EditorText() != text;
    editor->SetText(text);
    if (differs) editor->SetModified(TRUE);
    editor->Enable(TRUE);
}

// What the painters and the other views ask of a script view: the view that holds the view
// commands moves its caret, switches the selector's lists and tells its editor's state; the view
// that holds the edit commands names its class; a view writing the global function says so; a
// closing view's script commands go to the others; the view that holds the view commands gives
// the painter's Options sheet the editor's pages. A view that takes a request says so in the
// answer.

// From a closing script view (the bus skips the sender).
void CQXWS_ScriptView::OnTakeScriptFlag(DWORD& taken) {
    scriptViewFlag = TRUE;
    taken = TRUE;
}

void CQXWS_ScriptView::OnSelectorMode(DWORD command, DWORD& taken) {
    if (!OwnsViewGroup()) return;
    if (selector != nullptr) selector->SetListMode(SelectorListMode(command));
    taken = TRUE;
}

void CQXWS_ScriptView::OnGoToLine(DWORD line) {
    if (OwnsViewGroup() && editor != nullptr) editor->SetCaretLine(static_cast<LONG>(line), 0);
}

void CQXWS_ScriptView::OnNewScript(const NewScriptRequest& request, DWORD& taken) {
    if (!OwnsViewGroup() || wsvFlag) return;
    taken = TRUE;
    OnNewScriptRequest(&request);
}

void CQXWS_ScriptView::AnswerFindView(const char* code, DWORD& found) {
    if (code != nullptr && _stricmp(code, wsvFlag ? "WSV" : "WSS") == 0) found = TRUE;
}

// The SQL painter this view started sends its statement back through the painter; only that
// view answers, so another painter's answer stays.
void CQXWS_ScriptView::AnswerSqlPainter(HWND& started, DWORD& taken) {
    if (!scriptViewFlag || sqlPainterWindow == nullptr) return;
    started = sqlPainterWindow;
    taken = TRUE;
}

void CQXWS_ScriptView::OnPasteSqlText(const char* text, DWORD& taken) {
    if (!scriptViewFlag || sqlPainterWindow == nullptr || !IsWindow(sqlPainterWindow) || editor == nullptr || text == nullptr)
        return;
    BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
    editor->ReplaceSelection(text);
    CommitScriptChange(TRUE);
    taken = TRUE;
}

void CQXWS_ScriptView::OnLoadFunctionScript(const HandOverRecord& record) {
    if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION && scriptMode == QXWS_MODE_FUNCTION) TakeHandedOverText(&record);
}

void CQXWS_ScriptView::OnSuspendFieldCommit(DWORD suspended) {
    WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.SetCommitSuspended(suspended); });
}

void CQXWS_ScriptView::AnswerFunctionScript(DWORD& writes, DWORD& taken) {
    if (sectionKind != QXWS_ENTRY_GLOBAL_FUNCTION || objectKind != QXWS_SCRIPT_GLOBAL_FUNCTION) return;
    writes = 1;
    taken = TRUE;
}

// The function's script answers, not the declaration view beside it, which would leave an empty
// editor's state in the record (File > Print grayed while the script holds text).
void CQXWS_ScriptView::AnswerEditorState(EditorStateRecord& state, DWORD& taken) {
    if (!OwnsViewGroup() || wsvFlag) return;
    FillEditorState(editor.Get(), &state);
    taken = TRUE;
}

// Counted only when the editor gave a page.
void CQXWS_ScriptView::OnOptionPages(const OptionPageRequest& request, DWORD& taken) {
    if (OwnsViewGroup() && AddMessageOptionsPage(&request)) taken = TRUE;
}

void CQXWS_ScriptView::AnswerScriptClass(TypeId& shown, DWORD& taken) {
    if (!ownsEditGroup) return;
    shown = currentClassId;
    taken = TRUE;
}
