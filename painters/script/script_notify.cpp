// What the script view hears on its painter's bus: the painted object's class, which the painter
// makes or finds again (a new object gets its class, a save may give it another), is taken up
// by the selector and the view's first script; a change of the controls renews the objects list;
// a save first applies the shown script, and so does a new layout (which a script that does not
// compile refuses); a painter or list's request for a script is taken. The selector lets its
// objects list wait while the view is behind another tab, and renews it when the view comes to
// the front. A view that restored its state keeps its script against the painter's first
// request, until the layout reports its views made or another view has kept its own.
#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "painters/script/editor_site.h"
#include "painters/script/function_painter_service.h"
#include "painters/script/script_undo_unit.h"
#include "painters/script/script_view.h"
#include "platform/qxscr/service_windows.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

// The notices after which the painted object's class may be another.
constexpr UINT kClassNotices[] = {QXWSN_CONTROLSCHANGED, QXWSN_VIEWACTIVATED, QXWSN_AFTERSAVE};

}  // namespace

HRESULT CQXWS_ScriptView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    // A save stores what the class holds: the shown script is applied first, and a script that
    // does not compile refuses the save (its fault in the message pane).
    if (message == QXWSN_BEFORESAVE && OnBeforeSave() == E_FAIL && lParam != 0) *reinterpret_cast<HRESULT*>(lParam) = E_FAIL;
    // A function painter's save stores the function's class: the script shown of it goes in first.
    if (message == QXWSN_COMPILESCRIPT && wParam != 0 && objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION && scriptShown &&
        QXVM_SameTypeId(reinterpret_cast<const FunctionCompileRequest*>(wParam)->ClassId, currentClassId) &&
        !(CommitShownDeclaration() && CommitScript()) && lParam != 0)
        *reinterpret_cast<DWORD*>(lParam) = 1;
    if (message == QXWSN_BEFORELAYOUTCHANGE) LeaveForNewLayout(reinterpret_cast<BOOL*>(lParam));
    if (message == QXWSN_QUERYSELECTION) layoutChanging = FALSE;
    if (message == QXWSN_QUERYSELECTION || message == QXWSN_STATERESTOREDONE) skipNextOpen = FALSE;
    if (message == QXWSN_OPENOBJECT && wParam != 0) OpenRequested(reinterpret_cast<const EntryLocation*>(wParam), reinterpret_cast<DWORD*>(lParam));
    if (message == QXWSN_ISOBJECTOPEN && wParam != 0 && lParam != 0 && ShowsLocator(reinterpret_cast<const EntryLocation*>(wParam)))
        *reinterpret_cast<BOOL*>(lParam) = TRUE;
    OnDeclarationNotice(message, wParam, lParam);
    OnFunctionPainterNotice(message, wParam, lParam);
    if (message == QXWSN_SAVELOCATION && ownsEditGroup && wParam != 0) WriteScriptLocation(reinterpret_cast<PainterRequest*>(wParam));
    // A menu opening or the painter's Undo ends the change being typed, so it is a step of its own.
    if (message == QXWSN_MENUPOPUP || message == QXWSN_BEFOREUNDO) CommitScriptChange(TRUE);
    // The host's editing command acts on the editor the person works in, as one change.
    if (message == QXWSN_RELAYEDITORCOMMAND && ownsEditGroup && editor != nullptr) {
        BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
        editor->RunHostCommand();
        CommitScriptChange(TRUE);
    }
    if (message == QXWSN_EDITORSETTING && wParam != 0) ApplyEditorSetting(reinterpret_cast<const EditorSettingRecord*>(wParam));
    if (message == QXWSN_OBJECTDELETED && wParam != 0) OnRoutineDeleted(reinterpret_cast<const EntryLocation*>(wParam));
    if (message == QXWSN_ROUTINESRENUMBERED && wParam != 0) ResyncRoutineIndex(*reinterpret_cast<const TypeId*>(wParam));
    if (message == QXWSN_QUICKFILLOPTIONS) ApplyQuickfillOptions();
    AnswerViewRequest(message, wParam, lParam);
    if (message == QXWSN_BREAKPOINTCHANGED) QXWS_OnBreakpointNotice(reinterpret_cast<const BreakpointChange*>(wParam));
    const TypeId shownBefore = currentClassId;
    for (UINT notice : kClassNotices)
        if (message == notice) TakePainterClass();
    if (message == QXWSN_AFTERSAVE) StoreGlobalSections(reinterpret_cast<const SaveNoticeRecord*>(wParam));
    // The next save compiles the class shown after this one.
    if (message == QXWSN_AFTERSAVE && !QXVM_IsNoneClass(currentClassId)) compileClassId = currentClassId;
    // A save that gave the shown class another id takes its breakpoints along.
    if (message == QXWSN_AFTERSAVE && !QXVM_IsNoneClass(shownBefore) && !QXVM_SameTypeId(shownBefore, currentClassId)) {
        RekeyBreakpoints(shownBefore);
        QXWS_RefreshBreakpointMarkers();
    }
    return CQXWS_View::OnNotify(message, wParam, lParam);
}

// A script typed before its routine has a name is not dropped without a word: the person keeps it
// (the save is refused) or discards it. A declaration the check refuses refuses the save too, the
// check saying why; it is applied before the script, so that nothing reaches the class under a
// declaration that is then refused. What a save keeps is the text Revert Script goes back to.
HRESULT CQXWS_ScriptView::OnBeforeSave() {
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

void CQXWS_ScriptView::LeaveForNewLayout(BOOL* veto) {
    if (!CommitScript()) {
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_LAYOUT_CHANGE_ERROR, kStatusError);
        if (veto != nullptr) *veto = TRUE;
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
void CQXWS_ScriptView::OpenRequested(const EntryLocation* asked, DWORD* handled) {
    // The sender's record stays as it sent it: the routine resolved goes into a copy.
    EntryLocation copy = *asked;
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
    else if (asked->EventListFlag != 0 || !qxscr::IsCovered(window)) editor->Activate();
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

// The record QXWSN_QUERYEDITORSTATE fills, in its order.
struct EditorStateRecord {
    DWORD Modified;
    DWORD HasSearchText;
    DWORD SearchDialogOpen;
    DWORD CanUndo;
    DWORD HasSelection;
    DWORD TextLength;
};
static_assert(sizeof(EditorStateRecord) == 24);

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
// the painter's Options sheet the editor's pages.
void CQXWS_ScriptView::AnswerViewRequest(UINT message, WPARAM wParam, LPARAM lParam) {
    bool handled = false;
    switch (message) {
    case QXWSN_TAKESCRIPTFLAG:  // from a closing script view (the bus skips the sender)
        scriptViewFlag = TRUE;
        handled = true;
        break;
    case QXWSN_SELECTORMODE:
        if (!OwnsViewGroup() || wParam == 0) break;
        if (selector != nullptr) selector->SetListMode(SelectorListMode(*reinterpret_cast<const DWORD*>(wParam)));
        handled = true;
        break;
    case QXWSN_GOTOLINE:
        if (OwnsViewGroup() && editor != nullptr && wParam != 0)
            editor->SetCaretLine(static_cast<LONG>(*reinterpret_cast<const DWORD*>(wParam)), 0);
        break;
    case QXWSN_NEWSCRIPT:
        if (!OwnsViewGroup() || wsvFlag || wParam == 0) break;
        handled = true;
        OnNewScriptRequest(reinterpret_cast<const NewScriptRequest*>(wParam));
        break;
    case QXWSN_FINDVIEW:
        handled = wParam != 0 && _stricmp(reinterpret_cast<const char*>(wParam), wsvFlag ? "WSV" : "WSS") == 0;
        break;
    // The SQL painter this view started sends its statement back through the painter; only
    // that view answers, so another painter's answer stays.
    case QXWSN_QUERYSQLPAINTER:
        if (!scriptViewFlag || sqlPainterWindow == nullptr || wParam == 0) break;
        *reinterpret_cast<HWND*>(wParam) = sqlPainterWindow;
        handled = true;
        break;
    case QXWSN_PASTESQLTEXT:
        if (!scriptViewFlag || sqlPainterWindow == nullptr || !IsWindow(sqlPainterWindow) || editor == nullptr || wParam == 0)
            break;
        BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
        editor->ReplaceSelection(reinterpret_cast<const char*>(wParam));
        CommitScriptChange(TRUE);
        handled = true;
        break;
    case QXWSN_LOADFUNCTIONSCRIPT:
        if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION && scriptMode == QXWS_MODE_FUNCTION && wParam != 0)
            TakeHandedOverText(reinterpret_cast<const HandOverRecord*>(wParam));
        break;
    case QXWSN_SUSPENDFIELDCOMMIT:
        if (wParam != 0)
            WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.SetCommitSuspended(*reinterpret_cast<const DWORD*>(wParam)); });
        break;
    case QXWSN_QUERYFUNCTIONSCRIPT:
        if (sectionKind != QXWS_ENTRY_GLOBAL_FUNCTION || objectKind != QXWS_SCRIPT_GLOBAL_FUNCTION || wParam == 0) break;
        *reinterpret_cast<DWORD*>(wParam) = 1;
        handled = true;
        break;
    // The function's script answers, not the declaration view beside it, which would leave an
    // empty editor's state in the record (File > Print grayed while the script holds text).
    case QXWSN_QUERYEDITORSTATE:
        if (!OwnsViewGroup() || wsvFlag || wParam == 0) break;
        FillEditorState(editor.Get(), reinterpret_cast<EditorStateRecord*>(wParam));
        handled = true;
        break;
    case QXWSN_OPTIONPAGES:  // counted only when the editor gave a page
        if (!OwnsViewGroup() || wParam == 0) break;
        handled = AddMessageOptionsPage(reinterpret_cast<const OptionPageRequest*>(wParam));
        break;
    case QXWSN_QUERYOWNERCLASS:
        if (!ownsEditGroup || wParam == 0) break;
        *reinterpret_cast<TypeId*>(wParam) = currentClassId;
        handled = true;
        break;
    default: break;
    }
    if (handled && lParam != 0) *reinterpret_cast<BOOL*>(lParam) = TRUE;
}
