// Applying the shown script: the event text is built around the editor's body and compiled into
// the class (the compile stores it); a fault shows in the message pane with the caret on its
// line, and the script stays shown and modified.
#include "painters/script/script_view.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxvm/routines.h"

BOOL CQXWS_ScriptView::CommitScript() {
    commitFailed = FALSE;
    if (scriptMode != QXWS_MODE_EVENT || QXVM_IsNoneClass(currentClassId) || currentRoutine == QXWS_NO_ROUTINE) return TRUE;
    BOOL modified = FALSE;
    if (editor != nullptr) editor->IsModified(&modified);
    if (!modified) return TRUE;
    commitFailed = CompileEventScript() ? FALSE : TRUE;
    return commitFailed ? FALSE : TRUE;
}

BOOL CQXWS_ScriptView::CompileEventScript() {
    DWORD bodyLength = 0;
    DWORD totalLength = 0;
    char* text = QXWS_BuildEventPrototype(&bodyLength, &totalLength);
    if (text == nullptr) return FALSE;
    BOOL compiled = TRUE;
    if (bodyLength == 0) {
        QXVM_ClearEventScript(context->ClassTable, currentClassId, currentRoutine);
        QXCMP_ResetErrors(context->Compiler);
    } else {
        QXCMP_ResetErrors(context->Compiler);
        compiled = QXCMP_CompileText(context->Compiler, currentClassId, StartScriptRead(text)) != 0 ? TRUE : FALSE;
    }
    QXVM_HeapFree(context->Heap, text);
    return ShowCompileOutcome(compiled);
}

BOOL CQXWS_ScriptView::ShowCompileOutcome(BOOL compiled) {
    BOOL has = FALSE;
    if (messagePane != nullptr) messagePane->TakeCompileMessages(0, &has);
    if (!compiled) {
        LONG line = 0;
        BOOL noError = TRUE;
        if (messagePane != nullptr) messagePane->GetFirstError(0, &line, &noError);
        ShowMessagePane();
        if (editor != nullptr) {
            if (line > 0) editor->SetCaretLine(line, 1);
            editor->Activate();
        }
        return FALSE;
    }
    HideMessagePane();
    if (editor != nullptr) editor->SetModified(FALSE);
    if (selector != nullptr) selector->UpdateScriptMarks(TRUE, currentClassId);
    MarkPainterModified();
    if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_MODIFIED, 0, 0);
    return TRUE;
}
