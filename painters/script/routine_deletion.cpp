// Deleting the shown event script or function: the class loses it, the deletion is recorded as
// one "Event Delete" or "Function Delete" unit whose Undo declares and stores it again, and every
// script view that shows it (or a later routine of the class) follows.
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "painters/script/routine_text.h"
#include "painters/script/script_undo_unit.h"
#include "painters/script/script_view.h"
#include "platform/qxsql/qxsql.h"
#include "resources/string_ids.h"

namespace {

constexpr DWORD kEventKind = 0;
constexpr DWORD kFunctionKind = 2;

const char* ListCodeOf(DWORD routineKind) { return routineKind == kEventKind ? "WSEL" : "WSFL"; }

std::string TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }

}  // namespace

// An event the class declares itself can go; a function unless the run-time holds it locked
// (declared by an ancestor) and the class gives it no body of its own. Nothing goes while
// Descendant Script can step back.
bool CQXWS_ScriptView::RoutineDeletable() {
    if (!backStack.empty()) return false;
    if (scriptMode == QXWS_MODE_EVENT) return EventDeclaredHere();
    if (scriptMode != QXWS_MODE_FUNCTION) return false;
    ClassTableRecord* table = context->ClassTable;
    DWORD locked = 0;
    ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, currentClassId, currentRoutine, nullptr, nullptr, nullptr, nullptr,
                                                    nullptr, nullptr, nullptr, &locked, nullptr);
    if (arguments != nullptr) QXVM_ContextFree(table, arguments);
    return locked == 0 || !qxws::ExtractRoutineBody(TextOrEmpty(QXVM_GetRoutineDeclText(table, currentClassId, currentRoutine))).empty();
}

void CQXWS_ScriptView::DeleteCurrentRoutine(BOOL recordUndo) {
    ClassTableRecord* table = context->ClassTable;
    EntryLocation deleted{};
    deleted.ClassId = currentClassId;
    deleted.RoutineNumber = currentRoutine;
    deleted.ViewCode = "WSP";
    if (recordUndo) RecordRoutineDeletion();
    if (scriptMode == QXWS_MODE_EVENT) {
        const std::string name = TextOrEmpty(QXVM_FindEvent(table, currentClassId, currentRoutine));
        QXVM_ClassOp2158(table, currentClassId, name.c_str());
        deleted.RoutineKind = kEventKind;
        routineChangeInProgress = TRUE;
        OnEventDeleted(&deleted);
        routineChangeInProgress = FALSE;
    } else {
        QXVM_ClassOp2221(table, currentClassId, deleted.RoutineNumber);
        deleted.RoutineKind = kFunctionKind;
        OnFunctionDeleted(&deleted);
    }
    MarkPainterModified();
    deleted.ViewCode = "WSS";
    if (bus == nullptr) return;
    bus->Broadcast(Sink(), QXWSN_OBJECTDELETED, reinterpret_cast<WPARAM>(&deleted), 0);
    QXWS_ListRefreshRecord refresh{ListCodeOf(deleted.RoutineKind), deleted.ClassId, 0};
    bus->Broadcast(Sink(), QXWSN_REFRESHLIST, reinterpret_cast<WPARAM>(&refresh), 0);
}

void CQXWS_ScriptView::RecordRoutineDeletion() {
    CommitScriptChange(TRUE);
    std::unique_ptr<CQXWS_ScriptEditContext> change = NewScriptChange(QXWS_CHANGE_ROUTINE_DELETION);
    if (change == nullptr) return;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0, access = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
    const char* name = nullptr;
    const char* returned = nullptr;
    WORD eventCode = 0xFFFF;
    ArgumentRecord* records = QXVM_GetRoutineInfo(table, currentClassId, currentRoutine, &count, &name, &returned, &access,
                                                  &hidden, &excluded, &eventCode, &inherited, &external);
    change->name = TextOrEmpty(name);
    change->returnType = TextOrEmpty(returned);
    for (DWORD i = 0; records != nullptr && i < count; ++i)
        change->arguments.push_back({TextOrEmpty(records[i].Name), TextOrEmpty(records[i].TypeName), records[i].PassKind,
                                     records[i].SuffixFlag});
    if (records != nullptr) QXVM_ContextFree(table, records);
    change->body = EditorText();
    if (scriptMode == QXWS_MODE_EVENT) {
        change->routineKind = kEventKind;
        change->declaredHere = EventDeclaredHere() ? TRUE : FALSE;
        change->eventIdText = TextOrEmpty(QXVM_GetEventIdText(table, currentClassId, currentRoutine));
        change->storedText = TextOrEmpty(QXVM_GetEventScript(table, currentClassId, currentRoutine));
    } else {
        change->routineKind = kFunctionKind;
        change->declaredHere = TRUE;
        change->storedText = TextOrEmpty(QXVM_GetRoutineDeclText(table, currentClassId, currentRoutine));
    }
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    if (FAILED(QXWS_MakeUndoUnit<CQXWS_ScriptUndoUnit>(&unit, std::move(change)))) return;
    if (auto undo = ScriptUndoManager()) undo->Add(unit.Get());
}

// Both reactions: the view showing the deleted routine is left on an untitled, empty script
// that is marked modified, its selector on no script; a view showing another routine of the
// class finds it again.
void CQXWS_ScriptView::ShowDeletedRoutineGone(const EntryLocation* deleted) {
    const WORD routine = currentRoutine;
    currentRoutine = QXWS_NO_ROUTINE;
    scriptShown = FALSE;
    if (editor != nullptr) {
        editor->SetText("");
        editor->SetModified(TRUE);
    }
    const std::string untitledCaption = LoadResourceText(QXWS_IDS_UNTITLED_OBJECT);
    SetCaptions(untitledCaption, untitledCaption);
    TextModified();
    if (selector != nullptr) {
        selector->RemoveScriptMark(deleted->ClassId, routine);
        // The lists lose the routine and name no script, as the view shows none: a pick of any
        // routine then shows it.
        selector->RefreshRoutines();
        selector->ShowNoScript();
    }
}

void CQXWS_ScriptView::OnFunctionDeleted(const EntryLocation* deleted) {
    const bool ours = (deleted->RoutineKind == 1 || deleted->RoutineKind == kFunctionKind) && deleted->RoutineKind == sectionKind &&
                      QXVM_SameTypeId(deleted->ClassId, currentClassId);
    if (!ours) return;
    if (deleted->RoutineNumber != currentRoutine) {
        ResyncFunctionIndex(deleted->ClassId);
        return;
    }
    ShowDeletedRoutineGone(deleted);
    currentClassId = QXVM_NONE_ID;
    classFlags = 0;
}

void CQXWS_ScriptView::OnEventDeleted(const EntryLocation* deleted) {
    if (deleted->RoutineKind != kEventKind || sectionKind != QXWS_ENTRY_EVENT || !QXVM_SameTypeId(deleted->ClassId, currentClassId))
        return;
    if (deleted->RoutineNumber != currentRoutine) {
        ResyncEventIndex(deleted->ClassId);
        return;
    }
    ShowDeletedRoutineGone(deleted);
}

// Undo: a routine the class declared is declared again; the script is stored again through the
// editor, as the person would, and the lists show it once more.
void CQXWS_ScriptView::UndoRoutineDelete(CQXWS_ScriptEditContext* change) {
    if (QXVM_IsNoneClass(change->classId)) return;
    ClassTableRecord* table = context->ClassTable;
    std::vector<const char*> names, typeNames;
    std::vector<DWORD> passKinds, suffixFlags;
    for (const auto& argument : change->arguments) {
        names.push_back(argument.name.c_str());
        typeNames.push_back(argument.typeName.c_str());
        passKinds.push_back(argument.passKind);
        suffixFlags.push_back(argument.suffixFlag);
    }
    const auto count = static_cast<DWORD>(change->arguments.size());
    if (change->routineKind == kEventKind) {
        WORD routine = change->routine;
        if (change->declaredHere)
            routine = QXVM_ClassOp2146(table, change->classId, change->name.c_str(), change->eventIdText.c_str(),
                                       change->returnType.c_str(), count, passKinds.data(), typeNames.data(), names.data(),
                                       suffixFlags.data(), 0);
        if (routine == QXWS_NO_ROUTINE) return;
        ShowEventScript(change->classId, routine);
        if (editor != nullptr) {
            editor->SetText(change->body.c_str());
            editor->SetModified(TRUE);
        }
        CompileEventScript();
        if (selector != nullptr) {
            selector->ResetRoutines();
            selector->ShowEvent(change->classId, routine);
        }
    } else {
        // The function's whole text declares it again when compiled; the class then keeps the text.
        if (QXCMP_CompileText(context->Compiler, change->classId, StartScriptRead(change->storedText.c_str())) == 0) return;
        const WORD routine = QXVM_ClassOp2224(table, change->classId);
        if (routine == QXWS_NO_ROUTINE) return;
        QXVM_ClassOp2223(table, change->classId, routine, change->storedText.c_str(), 0);
        ShowFunctionScript(change->classId, routine, kFunctionKind);
        if (selector != nullptr) selector->ShowFunction(change->classId, routine);
    }
    if (editor != nullptr) editor->SetModified(TRUE);
    MarkPainterModified();
    TextModified();
    if (bus != nullptr) {
        QXWS_ListRefreshRecord refresh{ListCodeOf(change->routineKind), change->classId, 0};
        bus->Broadcast(Sink(), QXWSN_REFRESHLIST, reinterpret_cast<WPARAM>(&refresh), 0);
    }
    change->routine = currentRoutine;
}

void CQXWS_ScriptView::RedoRoutineDelete(CQXWS_ScriptEditContext* change) {
    if (QXVM_IsNoneClass(change->classId) || change->routine == QXWS_NO_ROUTINE) return;
    if (!ShowsScriptOf(change)) {
        if (change->routineKind == kEventKind) ShowEventScript(change->classId, change->routine);
        else ShowFunctionScript(change->classId, change->routine, kFunctionKind);
    }
    if (ShowsScriptOf(change)) DeleteCurrentRoutine(FALSE);
}

// The SQL services put the procedures they declare on the clipboard; the editor pastes them.
BOOL CQXWS_ScriptView::PasteRemoteProcedures() {
    char unused[1] = {};
    if (QXSQL_SelectRemoteProcedures(context, window, unused, sizeof unused) && editor != nullptr) {
        BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
        editor->Paste();
        CommitScriptChange(TRUE);
    }
    return TRUE;
}
