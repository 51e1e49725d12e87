// What the person does to a script becomes "Script Change" units on the painter's undo manager:
// the editor's key reports drive a pending change that grows while typing goes on along one line
// and becomes a unit when it ends (a navigation key, a click, the focus leaving, another line,
// a command). The units' Undo and Redo put the change out of and into the editor again.
#include "framework/module/com_helpers.h"
#include "painters/script/script_undo_unit.h"
#include "painters/script/script_view.h"
#include "resources/string_ids.h"

namespace {

constexpr WPARAM kBackspace = VK_BACK;
constexpr WPARAM kDeleteKey = VK_DELETE;

bool CtrlHeld() { return (GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// Shift, Ctrl, Alt, Pause, Caps Lock, Esc, Execute, Print Screen, Insert and Help change nothing.
bool ChangesNothing(WPARAM key) {
    return (key >= VK_SHIFT && key <= VK_CAPITAL) || key == VK_ESCAPE || (key >= 43 && key <= 45) || key == 47;
}
bool IsNavigationKey(WPARAM key) { return key >= VK_PRIOR && key <= VK_DOWN; }
bool IsCutOrPasteKey(WPARAM key) { return key == 'X' || key == 'x' || key == 'V' || key == 'v'; }
bool IsLineBreak(const std::optional<std::string>& typed) {
    return typed && !typed->empty() && (typed->front() == '\r' || typed->front() == '\n');
}
// The whole-script kinds: their "after" is the script when the change ends.
bool KeepsWholeScript(DWORD kind) {
    return kind == QXWS_CHANGE_BACKSPACING || kind == QXWS_CHANGE_DELETION || kind == QXWS_CHANGE_WHOLE_TEXT;
}

}  // namespace

CQX_IfacePtr<IQXWS_UndoManager> CQXWS_ScriptView::ScriptUndoManager() {
    return QueryServiceAs<IQXWS_UndoManager>(serviceContainer.Get(), IID_IQXWS_UndoManager);
}

CQXWS_ScriptView::CaretLine CQXWS_ScriptView::ReadCaretLine() {
    CaretLine caret;
    char* text = nullptr;
    if (editor != nullptr && SUCCEEDED(editor->GetCaretLine(&text, &caret.line, &caret.column)) && text != nullptr) {
        caret.text = text;
        QXVM_HeapFree(context->Heap, text);
    }
    return caret;
}

std::unique_ptr<CQXWS_ScriptEditContext> CQXWS_ScriptView::NewScriptChange(DWORD kind) {
    std::unique_ptr<CQXWS_ScriptEditContext> change(new CQXWS_ScriptEditContext(serviceContainer.Get()));
    if (change == nullptr) return nullptr;
    change->kind = kind;
    change->classId = currentClassId;
    change->routine = currentRoutine;
    change->view = this;
    return change;
}

void CQXWS_ScriptView::OpenScriptChangeGroup() {
    if (auto undo = ScriptUndoManager()) undo->BeginGroup(QX_MakeString(LoadResourceText(QXWS_IDS_SCRIPT_CHANGE)).Get());
}

void CQXWS_ScriptView::BeginScriptChange(DWORD kind) {
    CommitScriptChange(TRUE);
    OpenScriptChangeGroup();
    pendingScriptChange = NewScriptChange(kind);
    if (pendingScriptChange == nullptr) return;
    if (kind == QXWS_CHANGE_LINE_EDIT) {
        const CaretLine caret = ReadCaretLine();
        pendingScriptChange->before = caret.text;
        pendingScriptChange->line = caret.line;
        pendingScriptChange->column = caret.column;
    } else {
        pendingScriptChange->before = EditorText();
    }
    bulkChange = TRUE;
}

void CQXWS_ScriptView::CommitScriptChange(BOOL endGroup) {
    if (pendingScriptChange == nullptr) return;
    std::unique_ptr<CQXWS_ScriptEditContext> change = std::move(pendingScriptChange);
    if (KeepsWholeScript(change->kind)) change->after = EditorText();
    const DWORD kind = change->kind;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    QXWS_MakeUndoUnit<CQXWS_ScriptUndoUnit>(&unit, std::move(change));
    if (auto undo = ScriptUndoManager()) {
        if (unit) undo->Add(unit.Get());
        if (endGroup) undo->EndGroup();
    }
    if (kind == QXWS_CHANGE_LINE_EDIT || kind == QXWS_CHANGE_WHOLE_TEXT) bulkChange = FALSE;
}

// A Backspace keeps the whole script before it, as a Delete does: a run of Backspaces may join
// lines and delete inside a line, which only the whole text puts back right.
void CQXWS_ScriptView::BeginTypingChange(WPARAM key, BOOL newGroup) {
    if (pendingScriptChange != nullptr) CommitScriptChange(newGroup);
    if (newGroup) OpenScriptChangeGroup();
    const CaretLine caret = ReadCaretLine();
    const DWORD kind = key == kBackspace && !selectionReplace ? QXWS_CHANGE_BACKSPACING
                       : key == kBackspace || key == kDeleteKey ? QXWS_CHANGE_DELETION
                                                                 : QXWS_CHANGE_TYPING;
    pendingScriptChange = NewScriptChange(kind);
    if (pendingScriptChange == nullptr) return;
    pendingScriptChange->line = caret.line;
    pendingScriptChange->column = caret.column;
    if (kind == QXWS_CHANGE_TYPING) {
        pendingScriptChange->after = std::string(1, key == 26 ? ' ' : static_cast<char>(key));
        pendingScriptChange->length = 1;
        return;
    }
    pendingScriptChange->before = kind == QXWS_CHANGE_BACKSPACING ? EditorText() : textBeforeEdit;
    pendingScriptChange->length = static_cast<LONG>(caret.text.size());
}

void CQXWS_ScriptView::ExtendTypingChange(WPARAM key) {
    CQXWS_ScriptEditContext* change = pendingScriptChange.get();
    if (change == nullptr || change->kind != QXWS_CHANGE_TYPING) return;
    std::string& typed = *change->after;
    if (key != kBackspace) {
        typed.push_back(key == 26 ? ' ' : static_cast<char>(key));
        ++change->length;
        return;
    }
    // A Backspace past what was typed deletes what was there before: a change of its own.
    if (change->length == 0) {
        BeginTypingChange(kBackspace, FALSE);
        return;
    }
    typed.pop_back();
    --change->length;
}

HRESULT CQXWS_ScriptView::KeyEvent(UINT message, WPARAM key, BOOL hadSelection) {
    if (message == 0) {
        if (pendingScriptChange != nullptr) CommitScriptChange(TRUE);
        else BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
        return S_OK;
    }
    if (selectionReplace || bulkChange || contextMenuFlag) {
        selectionReplace = FALSE;
        contextMenuFlag = FALSE;
        return S_OK;
    }
    if (message == WM_KILLFOCUS || message == WM_LBUTTONDOWN) CommitScriptChange(TRUE);
    else if (message == WM_KEYDOWN) OnKeyDownReport(key, hadSelection);
    else OnCharacterReport(key);
    return S_OK;
}

void CQXWS_ScriptView::OnKeyDownReport(WPARAM key, BOOL hadSelection) {
    if (key == kBackspace && hadSelection) {
        textBeforeEdit = EditorText();
        selectionReplace = TRUE;
        BeginTypingChange(kBackspace, TRUE);
        return;
    }
    if (key == kBackspace) {
        if (pendingScriptChange == nullptr) textBeforeEdit = ReadCaretLine().text;
        return;
    }
    if (ChangesNothing(key)) return;
    if (IsNavigationKey(key)) {
        CommitScriptChange(TRUE);
        return;
    }
    if (key == kDeleteKey) {
        textBeforeEdit = EditorText();
        BeginTypingChange(kDeleteKey, TRUE);
        return;
    }
    const bool ctrl = CtrlHeld();
    if (ctrl && (key == 'C' || key == 'c')) return;
    if (hadSelection || (ctrl && IsCutOrPasteKey(key))) {
        BeginScriptChange(QXWS_CHANGE_WHOLE_TEXT);
        bulkChange = FALSE;
        selectionReplace = TRUE;
    }
    if (pendingScriptChange == nullptr) textBeforeEdit = ReadCaretLine().text;
}

void CQXWS_ScriptView::OnCharacterReport(WPARAM key) {
    if (pendingScriptChange == nullptr) {
        BeginTypingChange(key, TRUE);
        return;
    }
    const CaretLine caret = ReadCaretLine();
    textBeforeEdit = caret.text;
    if (caret.line != pendingScriptChange->line) {
        if (key == kBackspace) pendingScriptChange->joined = TRUE;
        BeginTypingChange(key, FALSE);
        return;
    }
    ExtendTypingChange(key);
}

// Undo and Redo.

BOOL CQXWS_ScriptView::ShowsScriptOf(const CQXWS_ScriptEditContext* change) const {
    return change->routine == currentRoutine && QXVM_SameTypeId(change->classId, currentClassId);
}

void CQXWS_ScriptView::ClearScriptHistory() {
    if (auto undo = ScriptUndoManager()) undo->Clear();
}

void CQXWS_ScriptView::ReplaceEditorText(const std::optional<std::string>& text) {
    editor->SetText("");
    editor->SetText(text ? text->c_str() : "");
}

// A routine deletion is stepped on its own path. Any other change is placed in the editor, but a
// change of a script that is no longer shown cannot be: the history goes, as nothing of it can be
// undone any more. The editor then holds what the class does not: it is modified.
BOOL CQXWS_ScriptView::StepsInEditor(CQXWS_ScriptEditContext* change, RoutineDeletionStep routineDeletionStep) {
    if (change->kind == QXWS_CHANGE_ROUTINE_DELETION) {
        (this->*routineDeletionStep)(change);
        return FALSE;
    }
    if (editor == nullptr || !ShowsScriptOf(change)) {
        ClearScriptHistory();
        return FALSE;
    }
    return TRUE;
}

void CQXWS_ScriptView::UndoScriptChange(CQXWS_ScriptEditContext* change) {
    if (!StepsInEditor(change, &CQXWS_ScriptView::UndoRoutineDelete)) return;
    switch (change->kind) {
    case QXWS_CHANGE_TYPING:
        if (IsLineBreak(change->after)) editor->RemoveLineBreak(change->line);
        else if (change->length > 0) editor->DeleteText(change->line, change->column, change->column + change->length - 1);
        break;
    case QXWS_CHANGE_LINE_EDIT: {
        const std::string before = change->before.value_or("");
        if (change->joined) {
            editor->InsertLine(change->line, before.c_str(), static_cast<LONG>(before.size()));
            break;
        }
        editor->DeleteText(change->line, 0, static_cast<LONG>(change->after.value_or("").size()));
        editor->InsertText(change->line, 0, before.c_str());
        break;
    }
    default: ReplaceEditorText(change->before); break;
    }
    AfterScriptUndoStep();
}

// Redoing typing puts the typed text back where it was typed, a line break splitting the line
// at that column again.
void CQXWS_ScriptView::RedoScriptChange(CQXWS_ScriptEditContext* change) {
    if (!StepsInEditor(change, &CQXWS_ScriptView::RedoRoutineDelete)) return;
    switch (change->kind) {
    case QXWS_CHANGE_TYPING:
        editor->InsertText(change->line, change->column, change->after.value_or("").c_str());
        break;
    case QXWS_CHANGE_LINE_EDIT:
        if (change->joined) {
            editor->RemoveLineBreak(change->line);
            break;
        }
        editor->DeleteText(change->line, 0, static_cast<LONG>(change->before.value_or("").size()));
        editor->InsertText(change->line, 0, change->after.value_or("").c_str());
        break;
    default: ReplaceEditorText(change->after); break;
    }
    AfterScriptUndoStep();
}

void CQXWS_ScriptView::AfterScriptUndoStep() {
    editor->SetModified(TRUE);
    TextModified();
    RemarkBreakpoints();
}
