// Applying the shown script by its mode: the whole routine or section text is built around the
// editor's body and compiled into its class; a fault shows in the message pane with the caret on
// its line, the script stays shown and modified, and the selector goes back to it.
#include <algorithm>
#include <cstring>

#include "framework/painter/bus_messages.h"
#include "painters/script/script_view.h"
#include "surface/group_save.h"
#include "platform/host/application_record.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxsys/painter_services.h"
#include "platform/qxvm/class_operations.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/declaration_sections.h"
#include "platform/qxvm/group_locks.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/library_operations.h"
#include "platform/qxvm/routines.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"

namespace {

// Sent without arguments when a global function's text has gone to its class.
constexpr UINT kFunctionTextStored = 410;
// Sent to the frame once the global variables have changed.
constexpr UINT kGlobalsChanged = 0x430;
constexpr WORD kQuestionYesNoCancel = MB_YESNOCANCEL | MB_ICONQUESTION;

// The line ends of the whole text before the part (none when it is not there).
LONG LinesBefore(const std::string& whole, const char* part) {
    const size_t at = whole.find(part);
    return at == std::string::npos ? 0 : static_cast<LONG>(std::count(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

}  // namespace

BOOL CQXWS_ScriptView::IsEditorModified() {
    BOOL modified = FALSE;
    if (editor != nullptr) editor->IsModified(&modified);
    return modified;
}

BOOL CQXWS_ScriptView::CommitScript() {
    commitFailed = FALSE;
    BOOL applied = TRUE;
    switch (scriptMode) {
        case QXWS_MODE_EVENT: applied = CompileEventScript(); break;
        case QXWS_MODE_FUNCTION: applied = ApplyFunctionScript(); break;
        case QXWS_MODE_VARIABLES: applied = QXWS_BuildDeclareVariables(); break;
        case QXWS_MODE_EXTERNAL_FUNCTIONS: applied = QXWS_BuildDeclarePrototypes(); break;
        default: break;
    }
    if (applied) return TRUE;
    commitFailed = TRUE;
    PointSelectorAtShown();
    BringToTop();
    return FALSE;
}

BOOL CQXWS_ScriptView::CompileEventScript() {
    if (QXVM_IsNoneClass(currentClassId) || currentRoutine == QXWS_NO_ROUTINE) return TRUE;
    if (!IsEditorModified() && forcedCompile == 0) return TRUE;
    DWORD bodyLength = 0;
    DWORD totalLength = 0;
    // The ancestor's event takes other arguments now: this compile leaves its call out.
    const BYTE keptFlags = classFlags;
    if ((classFlags & QXWS_CLASS_EXTENDS_ANCESTOR) != 0 && AncestorPrototypeChanged())
        classFlags = static_cast<BYTE>(classFlags & ~QXWS_CLASS_EXTENDS_ANCESTOR);
    char* text = QXWS_BuildEventPrototype(&bodyLength, &totalLength);
    classFlags = keptFlags;
    if (text == nullptr) return FALSE;
    BOOL compiled = TRUE;
    QXCMP_ResetErrors(context->Compiler);
    // A blank body clears the event's script; any other, one character included, is compiled.
    if (bodyLength == 0) QXVM_ClearEventScript(context->ClassTable, currentClassId, currentRoutine);
    else compiled = QXCMP_CompileText(context->Compiler, currentClassId, StartScriptRead(text)) != 0 ? TRUE : FALSE;
    QXVM_HeapFree(context->Heap, text);
    return ShowCompileOutcome(compiled);
}

BOOL CQXWS_ScriptView::ApplyFunctionScript() {
    if (currentRoutine == QXWS_NO_ROUTINE && objectKind != QXWS_SCRIPT_GLOBAL_FUNCTION) return TRUE;
    if (IsEditorModified() || forcedCompile != 0) {
        if (!CompileFunctionScript()) return FALSE;
    } else if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION && prototypeView != nullptr && prototypeView->IsModified()) {
        // A changed declaration reaches the class even without an edited body; an unchanged one
        // leaves the stored text alone (the editor may not show it yet, as while a function opens).
        StoreFunctionPrototype();
    }
    UpdatePasteAvailability();
    return TRUE;
}

// An object function is compiled into its class and its text handed over whatever the compile
// gave; a global function is declared first when it has no routine yet, then its class compiled.
BOOL CQXWS_ScriptView::CompileFunctionScript() {
    ClassTableRecord* table = context->ClassTable;
    CompilerRecord* compiler = context->Compiler;
    const bool emptyBody = EditorText().empty();
    if (objectKind == QXWS_SCRIPT_OBJECT_FUNCTIONS && noStoredScript && emptyBody && AncestorHasRoutineScript()) return TRUE;
    DWORD bodyLength = 0, totalLength = 0;
    char* text = QXWS_BuildFunctionPrototype(&bodyLength, &totalLength);
    if (text == nullptr) return FALSE;
    QXCMP_ResetErrors(compiler);
    BOOL compiled = FALSE;
    LONG headerLines = 0;
    if (objectKind == QXWS_SCRIPT_GLOBAL_FUNCTION) {
        compiled = CompileGlobalFunction(text, totalLength, &headerLines);
    } else {
        compiled = QXCMP_CompileText(compiler, currentClassId, StartScriptRead(text)) != 0 ? TRUE : FALSE;
        const WORD renumbered = compiled ? QXVM_ClassOp2224(table, currentClassId) : currentRoutine;
        const WORD stored = renumbered == QXWS_NO_ROUTINE ? currentRoutine : renumbered;
        QXVM_ClassOp2223(table, currentClassId, stored, text, totalLength);
        if (stored != currentRoutine) {
            currentRoutine = stored;
            if (selector != nullptr) selector->RefreshLists();
            BroadcastRenumbered(currentClassId);
        }
        noStoredScript = emptyBody ? TRUE : FALSE;
    }
    QXVM_HeapFree(context->Heap, text);
    return ShowCompileOutcome(compiled, headerLines);
}

void CQXWS_ScriptView::StoreFunctionPrototype() {
    if (objectKind != QXWS_SCRIPT_GLOBAL_FUNCTION || QXVM_IsNoneClass(currentClassId) || currentRoutine == QXWS_NO_ROUTINE) return;
    DWORD bodyLength = 0, totalLength = 0;
    if (char* text = QXWS_BuildFunctionPrototype(&bodyLength, &totalLength)) {
        QXVM_ClassOp2223(context->ClassTable, currentClassId, currentRoutine, text, totalLength);
        QXVM_HeapFree(context->Heap, text);
    }
}

// A declaring compile that gives no routine stops here with its messages. The class compile
// counts lines in the whole class text: headerLines answers how many come before the body.
BOOL CQXWS_ScriptView::CompileGlobalFunction(const char* text, DWORD totalLength, LONG* headerLines) {
    ClassTableRecord* table = context->ClassTable;
    CompilerRecord* compiler = context->Compiler;
    if (currentRoutine == QXWS_NO_ROUTINE) {
        std::string declaration(text, std::strcspn(text, ";"));
        declaration += ";\r\nend function\r\n";
        if (QXCMP_CompileText(compiler, currentClassId, StartScriptRead(declaration.c_str())) == 0) return FALSE;
        currentRoutine = QXVM_ClassOp2224(table, currentClassId);
        if (currentRoutine == QXWS_NO_ROUTINE) return FALSE;
    }
    // The class compiles from the texts it holds, so the new text goes in first; a text the
    // compile refuses gives way to the one it replaced, and the class keeps its last good text.
    const char* stored = QXVM_GetRoutineDeclText(table, currentClassId, currentRoutine);
    const std::string previous = stored != nullptr ? stored : "";
    QXVM_ClassOp2223(table, currentClassId, currentRoutine, text, totalLength);
    if (bus != nullptr) bus->Broadcast(nullptr, kFunctionTextStored, 0, 0);
    const std::string name = QXVM_GetClassName(table, currentClassId) != nullptr ? QXVM_GetClassName(table, currentClassId) : "";
    const WORD group = QXVM_GroupWord(currentClassId);
    compiler->FunctionCompile = TRUE;
    const BOOL compiled = QXCMP_CompileClass(compiler, group) != 0 ? TRUE : FALSE;
    compiler->FunctionCompile = FALSE;
    *headerLines = LinesBefore(qxvm::GroupSourceText(table, group), text);
    if (!compiled) {
        QXVM_ClassOp2223(table, currentClassId, currentRoutine, previous.c_str(), DWORD(previous.size() + 1));
        return FALSE;
    }
    const TypeId again = QXVM_FindClassInGroup(table, group, name.c_str());
    if (!QXVM_IsNoneClass(again) && !QXVM_SameTypeId(again, currentClassId)) {
        currentClassId = again;
        TypeId renewed = again;
        if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_SETSCRIPTCLASS, reinterpret_cast<WPARAM>(&renewed), 0);
    }
    return compiled;
}

// The section is handed to its holder only once it compiled, so a fault leaves the stored one.
BOOL CQXWS_ScriptView::QXWS_BuildDeclareVariables() {
    if (!IsEditorModified() && forcedCompile == 0) return TRUE;
    ClassTableRecord* table = context->ClassTable;
    const WORD group = QXVM_GroupWord(declareClassId);
    const std::string text = BuildSectionText(EditorText());
    if (sectionKind == QXWS_ENTRY_GLOBAL_VARIABLES && !QXVM_IsGroupReadLocked(table, group)) QXVM_ClassOp2021(table, group);
    QXCMP_ResetErrors(context->Compiler);
    const BOOL compiled = QXCMP_CompileText(context->Compiler, declareClassId, StartScriptRead(text.c_str())) != 0 ? TRUE : FALSE;
    if (compiled) {
        switch (sectionKind) {
            case QXWS_ENTRY_GLOBAL_VARIABLES:
                QXVM_ClassOp2172(table, declareClassId, text.c_str());
                if (QXCMP_CompileClass(context->Compiler, group) != 0) QXSYS_SendFrameMessage(context, kGlobalsChanged, 1);
                NoteGlobalSectionChange(declareClassId);
                break;
            case QXWS_ENTRY_SHARED_VARIABLES: QXVM_ClassOp2173(table, declareClassId, text.c_str()); break;
            default: QXVM_ClassOp2267(table, declareClassId, text.c_str()); break;
        }
    }
    return ShowCompileOutcome(compiled, 1);
}

BOOL CQXWS_ScriptView::QXWS_BuildDeclarePrototypes() {
    if (!IsEditorModified() && forcedCompile == 0) return TRUE;
    ClassTableRecord* table = context->ClassTable;
    const WORD group = QXVM_GroupWord(declareClassId);
    const bool application = QXVM_GetClassTypeCode(table, declareClassId) == QXVM_CLASS_APPLICATION;
    const std::string text = BuildSectionText(EditorText());
    if (application) QXVM_ClassOp2021(table, group);
    QXCMP_ResetErrors(context->Compiler);
    const BOOL compiled = QXCMP_CompileText(context->Compiler, declareClassId, StartScriptRead(text.c_str())) != 0 ? TRUE : FALSE;
    if (compiled) {
        QXVM_ClassOp2265(table, declareClassId, text.c_str());
        if (application) {
            QXCMP_CompileClass(context->Compiler, group);
            NoteGlobalSectionChange(declareClassId);
        }
        BroadcastRenumbered(declareClassId);
    }
    return ShowCompileOutcome(compiled, 1);
}

void CQXWS_ScriptView::NoteGlobalSectionChange(TypeId declared) {
    const ApplicationRecord* application = context->Application;
    if (application != nullptr && application->LibraryPath[0] != '\0' && QXVM_SameTypeId(declared, application->ClassId))
        globalSectionsUnsaved = TRUE;
}

// After the painter's save, the application's group is written to its library too, unless the
// save was the application's own; a failed write is told and tried again at the next save.
void CQXWS_ScriptView::StoreGlobalSections(const SaveNotice* saved) {
    const ApplicationRecord* application = context->Application;
    if (!globalSectionsUnsaved || application == nullptr) return;
    const WORD group = QXVM_GroupWord(application->ClassId);
    if (saved != nullptr && saved->ClassGroup == group) {
        globalSectionsUnsaved = FALSE;
        return;
    }
    if (QXVM_ClassOp2016(context->ClassTable, group, application->LibraryPath, nullptr) != 1) {
        ShowMessage(MB_ICONEXCLAMATION, QXWS_IDS_SAVE_FAILED_BECAUSE, QXVM_LibErrorText());
        return;
    }
    globalSectionsUnsaved = FALSE;
}

// The notice carries the class by its address, as every listener reads it.
void CQXWS_ScriptView::BroadcastRenumbered(TypeId classId) {
    if (bus != nullptr) bus->Broadcast(Sink(), QXWSN_ROUTINESCHANGED, reinterpret_cast<WPARAM>(&classId), 0);
}

BOOL CQXWS_ScriptView::ShowCompileOutcome(BOOL compiled, LONG headerLines) {
    // The compiled text's header lines are not in the editor.
    for (CompilerMessage& message : context->Compiler->Messages)
        if (message.line > 0) message.line = std::max<LONG>(1, message.line - headerLines);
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

// Options changed since the shown event was applied make it compile and store again, changed
// text or not; a fault keeps it shown as any commit does.
BOOL CQXWS_ScriptView::ApplyWithMessageOptions() {
    messageOptions = QXWS_ReadMessageOptions(context);
    const bool optionsChanged = messageOptions != appliedMessageOptions;
    appliedMessageOptions = messageOptions;
    const DWORD keptForced = forcedCompile;
    if (optionsChanged) forcedCompile = 1;
    const BOOL applied = CommitScript();
    forcedCompile = keptForced;
    return applied;
}

// Yes applies the shown script by its mode (whatever it is, not only an event).
LONG CQXWS_ScriptView::ConfirmSaveOnClose() {
    if (!IsEditorModified()) return TRUE;
    switch (ShowMessage(kQuestionYesNoCancel, QXWS_IDS_SAVE_SCRIPT_CHANGES)) {
        case IDYES: return ApplyWithMessageOptions();
        case IDNO:
            if (editor != nullptr) editor->SetModified(FALSE);
            return TRUE;
        default: return FALSE;
    }
}

// The call of the ancestors' script of an event the class scripts, where every scripting
// ancestor is a user class, may be left out of a compile.
BOOL CQXWS_ScriptView::IsAncestorCallOptional(TypeId classId, WORD routine) {
    ClassTableRecord* table = context->ClassTable;
    if (QXVM_IsNoneClass(classId) || routine == QXWS_NO_ROUTINE || !QXVM_ClassOp2271(table, classId, routine)) return FALSE;
    DWORD arguments = 0, access = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
    const char* name = nullptr;
    const char* returned = nullptr;
    WORD eventCode = 0;
    ArgumentRecord* records = QXVM_GetRoutineInfo(table, classId, routine, &arguments, &name, &returned, &access, &hidden,
                                                  &excluded, &eventCode, &inherited, &external);
    if (records != nullptr) QXVM_ContextFree(table, records);
    if (QXVM_FindEvent(table, classId, routine) == nullptr || inherited == 0) return FALSE;
    for (TypeId ancestor = QXVM_GetAncestorClass(table, classId);
         !QXVM_IsNoneClass(ancestor) && QXVM_ClassOp2271(table, ancestor, routine); ancestor = QXVM_GetAncestorClass(table, ancestor))
        if (QXVM_ClassOp2289(table, QXVM_GetClassName(table, ancestor))) return FALSE;
    return TRUE;
}

BOOL CQXWS_ScriptView::AncestorPrototypeChanged() {
    return IsAncestorCallOptional(currentClassId, currentRoutine) &&
                   QXVM_ClassOp2872(context->ClassTable, currentClassId, currentRoutine)
               ? TRUE
               : FALSE;
}
