// Applying a declaration: once the check passes, a function is compiled from its declaration
// text into its class (a global function is a class of its own, in its library), an event is
// created or rewritten in its class; the script view is told and the lists refreshed. A
// function whose new declaration does not compile keeps its old routine and text, and the
// compiler's messages are shown.
#include <cstring>
#include <string>

#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "painters/script/declaration_text.h"
#include "painters/script/declaration_token.h"
#include "painters/script/prototype_view.h"
#include "painters/script/script_view.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxsys/qxsys.h"
#include "resources/declaration_strings.h"

namespace {

// The environment's window whose presence stops the apply of a global function.
constexpr WPARAM kBlockingFrameId = 0x3F9;
constexpr UINT kQueryFrameWindow = 0x40D;

std::string HeapText(QXVM_HEAP heap, char* text) {
    std::string copy = text != nullptr ? text : "";
    if (text != nullptr) QXVM_HeapFree(heap, text);
    return copy;
}

void BroadcastRefresh(IQXWS_NotifyBus* bus, const char* viewCode, TypeId classId, DWORD keep) {
    if (bus == nullptr) return;
    RefreshListRequest request{viewCode, classId, keep};
    DWORD answer = 0;
    bus->Broadcast(nullptr, QXWSN_REFRESHLIST, reinterpret_cast<WPARAM>(&request), reinterpret_cast<LPARAM>(&answer));
}

}  // namespace

// TRUE means that the view may go on to another declaration, also when there was nothing to write;
// FALSE comes from a failed check or a function that did not compile. NewDeclaration and
// FillFromDescriptor stop on FALSE, which keeps the fields in place.
BOOL CQXWS_PrototypeView::ApplyDeclaration() {
    if (declarationKind == QXWS_DECL_OBJECT_FUNCTION && scriptView != nullptr) {
        TypeId shown = QXVM_NONE_ID;
        scriptView->GetCurrentClass(&shown);
        if (!QXVM_SameTypeId(shown, routineClass)) return TRUE;
    }
    if (addingArgument && !tabAddedArgument) return TRUE;
    if (declarationKind == 0 && scriptView != nullptr) declarationKind = scriptView->GetDeclarationKind();
    if (routineIndex == QXWS_NO_ROUTINE && !newDeclaration) return TRUE;
    // A disabled return type box marks fields that take no edits, as ClearDeclaration leaves them,
    // so nothing is applied from them. A new declaration goes through regardless.
    if (returnTypeBox == nullptr || (!IsWindowEnabled(returnTypeBox) && !newDeclaration)) return TRUE;
    if (TextOf(nameField).empty()) return TRUE;
    if (!CheckDeclaration()) return FALSE;
    // Only now do the rows become the committed ones: CheckDeclaration compares the rows with the
    // committed block, and a copy made earlier would hide the change from it.
    ReadArgumentRows(TRUE);
    // The access is compared after the check because CheckDeclaration starts by clearing modified.
    // A selection above 2 is ignored.
    const DWORD access = Selection(accessBox);
    if (access != committedAccess && access <= 2) {
        committedAccess = access;
        modified = TRUE;
    }
    BOOL applied = TRUE;
    if (declarationKind == QXWS_DECL_GLOBAL_FUNCTION || declarationKind == QXWS_DECL_OBJECT_FUNCTION) applied = QXWS_CompileDeclaration(FALSE);
    else ApplyEventDeclaration();
    tabAddedArgument = FALSE;
    return applied;
}

// The group of a global function is made or found and locked, and told its class's text; a
// pending rename first gives the group its new name (refused: a group of that name exists).
BOOL CQXWS_PrototypeView::PrepareFunctionClass() {
    ClassTableRecord* table = context->ClassTable;
    const std::string classText = "global type " + committedName + " from function_object\r\nend type\r\n";
    if (renamePending && !QXVM_IsNoneClass(routineClass)) {
        const WORD group = QXVM_GroupWord(routineClass);
        // The old name is copied before the group is renamed: a refusal puts it back into the
        // field, and the class is still looked up under it after the group has its new name.
        const std::string oldName = QXVM_GetGroupName(table, group) != nullptr ? QXVM_GetGroupName(table, group) : "";
        if (QXVM_FindGroup(table, libraryPath.c_str(), committedName.c_str(), QXVM_CLASS_FUNCTION_OBJECT) != QXVM_NO_GROUP ||
            QXVM_GroupOp2018(table, group, committedName.c_str(), libraryPath.c_str()) == QXVM_NO_GROUP) {
            committedName = validatedName = oldName;
            SetText(nameField, oldName);
            renamePending = FALSE;
            WarnStatus(QXWS_IDS_FUNCTION_IN_LIBRARY, nullptr);
            return FALSE;
        }
        // The group is unlocked for the compile and locked again before the result is looked at,
        // so both outcomes leave it locked. The class is found by its old name before the compile
        // and by its new name after it, which is why routineClass is read again.
        QXVM_UnlockGroup(table, group);
        TypeId renamed = QXVM_FindClassInGroup(table, group, oldName.c_str());
        QXVM_AddClassDeclSource(table, renamed, classText.c_str(), static_cast<DWORD>(classText.size() + 1));
        const BOOL compiled = QXCMP_CompileClass(context->Compiler, group);
        routineClass = QXVM_FindClassInGroup(table, group, committedName.c_str());
        QXVM_LockGroup(table, group, 1);
        renamePending = FALSE;
        if (!compiled) {
            QXSYS_ShowCompileErrors(context, painterWindow);
            return FALSE;
        }
        return TRUE;
    }
    const WORD group = QXVM_ClassOp2067(table, libraryPath.c_str(), committedName.c_str(), QXVM_CLASS_FUNCTION_OBJECT);
    if (group == QXVM_NO_GROUP) return FALSE;
    routineClass = QXVM_ClassOp2024(table, group, committedName.c_str(), QXVM_CLASS_FUNCTION_OBJECT, QXVM_CLASS_NONE);
    QXVM_LockGroup(table, group, 1);
    QXVM_AddClassDeclSource(table, routineClass, classText.c_str(), static_cast<DWORD>(classText.size() + 1));
    return !QXVM_IsNoneClass(routineClass);
}

// Removes the old routine, compiles the new declaration and stores its text under the number the
// class then gives. With fromEditor the old routine is not removed first, so kept stays empty and
// RestoreRoutine has nothing to bring back.
BOOL CQXWS_PrototypeView::QXWS_CompileDeclaration(BOOL fromEditor) {
    if (recompileForced) modified = TRUE;
    if (!modified) return TRUE;
    const bool global = declarationKind == QXWS_DECL_GLOBAL_FUNCTION;
    if (global && QXSYS_SendFrameMessage(context, kQueryFrameWindow, kBlockingFrameId) != 0) return TRUE;
    ClassTableRecord* table = context->ClassTable;
    CompilerRecord* compiler = context->Compiler;
    // The text is built before the old routine is removed and before PrepareFunctionClass, which
    // may put the old name back into committedName.
    const std::string declaration = HeapText(context->Heap, QXWS_BuildDeclarationText(this, fromEditor));
    const WORD previous = routineIndex;
    const TypeId previousClass = routineClass;
    // The old routine's text is kept so that a declaration that does not compile gives it back.
    std::string kept;
    if (previous != QXWS_NO_ROUTINE && !fromEditor) {
        if (const char* stored = QXVM_GetRoutineDeclText(table, routineClass, previous)) kept = stored;
        QXVM_ClassOp2221(table, routineClass, previous);
    }
    std::string compiled = declaration;
    if (global) {
        if (!PrepareFunctionClass()) return RestoreRoutine(previousClass, kept);
        const bool subroutine = QXWS_SameIgnoringCase(committedReturnType, kNoneText);
        // The compiler gets only the header and an end line: "function integer f_sum (integer
        // a);return a" becomes "function integer f_sum (integer a);" and "end function". Without a
        // semicolon find gives npos and the whole text is taken.
        compiled = declaration.substr(0, declaration.find(';')) + (subroutine ? ";\r\nend subroutine\r\n" : ";\r\nend function\r\n");
    }
    QXCMP_ResetErrors(compiler);
    if (QXCMP_CompileText(compiler, routineClass, QXWS_SetPrototypeSource(compiled.c_str())) == 0) {
        QXSYS_ShowCompileErrors(context, painterWindow);
        return RestoreRoutine(routineClass, kept);
    }
    // The compile can give the routine another number, so it is asked for again. The text stored
    // is the full declaration, not the header form compiled for a global function.
    routineIndex = QXVM_ClassOp2224(table, routineClass);
    QXVM_ClassOp2223(table, routineClass, routineIndex, declaration.c_str(), static_cast<DWORD>(declaration.size() + 1));
    SendDeclarationChange(previous, TRUE);
    if (!global) {
        // An existing routine that moved, say from 4 to 7, is broadcast as a change of the class's
        // routines; one that kept its number, or is new, only needs the list refreshed.
        if (routineIndex != previous && previous != QXWS_NO_ROUTINE) {
            TypeId changed = routineClass;
            if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_ROUTINESCHANGED, reinterpret_cast<WPARAM>(&changed), 0);
        } else {
            BroadcastRefresh(bus.Get(), "WSFL", routineClass, 0);
        }
    }
    QXCMP_ResetErrors(compiler);
    // Cleared only after success, so a new declaration that failed to compile still counts as new
    // at the next apply.
    newDeclaration = recompileForced = FALSE;
    return TRUE;
}

// The routine removed for a new declaration comes back: its header compiled with an empty body
// (its own body may be what failed), then its kept text stored. The view keeps its fields and
// stays modified. Answers 0: the declaration was not applied.
BOOL CQXWS_PrototypeView::RestoreRoutine(TypeId classId, const std::string& kept) {
    // Example: "function integer of_a ();return 1" closed by "end function" is compiled as the
    // header up to the semicolon and "end function". The last "end " is searched for so that an
    // "end if" in the body is not taken for the closing line. An empty kept text has neither mark
    // and skips the compile.
    const size_t header = kept.find(';');
    const size_t endLine = kept.rfind("end ");
    if (header != std::string::npos && endLine != std::string::npos && endLine > header) {
        ClassTableRecord* table = context->ClassTable;
        CompilerRecord* compiler = context->Compiler;
        // The messages shown are those of the declaration that failed.
        const std::vector<CompilerMessage> messages = compiler->Messages;
        const std::string declared = kept.substr(0, header + 1) + "\r\n" + kept.substr(endLine) + "\r\n";
        if (QXCMP_CompileText(compiler, classId, QXWS_SetPrototypeSource(declared.c_str())) != 0) {
            routineIndex = QXVM_ClassOp2224(table, classId);
            QXVM_ClassOp2223(table, classId, routineIndex, kept.c_str(), static_cast<DWORD>(kept.size() + 1));
        }
        compiler->Messages = messages;
    }
    modified = TRUE;
    return FALSE;
}

// For an event the class, name and library go out as none and null. The record points into the
// view's own strings, so those pointers last only until the view's fields change.
void CQXWS_PrototypeView::SendDeclarationChange(WORD previousIndex, BOOL function) {
    DeclarationChange change{routineIndex,
                             previousIndex,
                             function ? routineClass : QXVM_NONE_ID,
                             function ? committedName.c_str() : nullptr,
                             committedReturnType.c_str(),
                             function ? libraryPath.c_str() : nullptr,
                             routineMode,
                             declarationKind};
    if (scriptView != nullptr) scriptView->OnDeclarationApplied(&change);
    if (bus != nullptr) bus->Broadcast(nullptr, QXWSN_DECLARATIONAPPLIED, reinterpret_cast<WPARAM>(&change), 0);
}

void CQXWS_PrototypeView::ApplyEventDeclaration() {
    if (newDeclaration && committedName.empty()) return;
    ClassTableRecord* table = context->ClassTable;
    const UINT external = SendMessageA(externalBox, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    const std::string returns = QXWS_SameIgnoringCase(committedReturnType, kNoneText) ? std::string() : committedReturnType;
    DWORD count = argumentBlock != nullptr ? argumentBlock->Count : 0;
    if (count > 0 && argumentBlock->Entries()[count - 1].Name[0] == '\0') --count;
    std::vector<const char*> names, types;
    std::vector<DWORD> passKinds, arrayFlags(count, 0);
    for (DWORD at = 0; at < count; ++at) {
        const ArgumentDisplayEntry& entry = argumentBlock->Entries()[at];
        names.push_back(entry.Name);
        types.push_back(entry.TypeName);
        passKinds.push_back(QXWS_RuntimePassKind(entry.Mode));
    }
    std::vector<std::string> thrown;
    for (const std::string& between : QXWS_SplitThrows(committedThrows))
        if (std::string name = QXWS_TrimBlanks(between); !name.empty()) thrown.push_back(name);
    // Pointers are taken in a second pass, because growing the vector of strings could move the
    // text they point to.
    std::vector<const char*> throwsNames;
    for (const std::string& name : thrown) throwsNames.push_back(name.c_str());
    const std::string eventId = TextOf(eventIdBox);
    const char* eventIdText = QXWS_SameIgnoringCase(eventId, kNoneText) || eventId.empty() ? nullptr : eventId.c_str();
    // Captures by reference, so it uses the routineIndex of the moment it runs; for a new event
    // that is the number found in the event list below.
    auto writePrototype = [&] {
        QXVM_ClassOp2610(table, routineClass, routineIndex, committedName.c_str(), eventIdText, returns.c_str(), count,
                         passKinds.data(), types.data(), names.data(), arrayFlags.data(), external,
                         static_cast<DWORD>(throwsNames.size()), throwsNames.data());
    };
    if (newDeclaration) {
        QXVM_ClassOp2146(table, routineClass, committedName.c_str(), eventIdText, returns.c_str(), count, passKinds.data(),
                         types.data(), names.data(), arrayFlags.data(), external);
        // The new event's number is looked up by name in the class's event list; entries 0 and 1
        // are passed over.
        DWORD listed = 0;
        EventTableEntry* events = QXVM_ClassOp2161(table, routineClass, &listed);
        for (DWORD at = 2; events != nullptr && at < listed; ++at)
            if (events[at].Name != nullptr && QX_StrICmp(events[at].Name, committedName.c_str()) == 0) {
                routineIndex = events[at].RoutineNumber;
                break;
            }
        QXVM_ContextFree(table, events);
        newDeclaration = recompileForced = FALSE;
        // The creating call takes no exception names, so an event that throws is written a second
        // time with them.
        if (!throwsNames.empty()) writePrototype();
        appliedName = committedName;
    } else if (!attached) {
        writePrototype();
        // A renamed event whose script the table gives gets the script's header rewritten: "event
        // ue_old;return 0" becomes "event ue_new;return 0". rest begins at the semicolon, so the
        // body is kept; a script without one is left alone.
        if (!appliedName.empty() && !QXWS_SameIgnoringCase(appliedName, committedName) && QXVM_ClassOp2271(table, routineClass, routineIndex)) {
            if (const char* script = QXVM_GetEventScript(table, routineClass, routineIndex)) {
                const char* rest = std::strchr(script, ';');
                if (rest != nullptr) {
                    const std::string renamed = "event " + committedName + rest;
                    QXVM_SetEventScript(table, routineClass, routineIndex, renamed.c_str(), static_cast<DWORD>(renamed.size() + 1));
                }
            }
        }
        appliedName = committedName;
    }
    SendDeclarationChange(routineIndex, FALSE);
    BroadcastRefresh(bus.Get(), "WSEL", routineClass, modified ? 0 : 1);
    // Attaching holds back one write only; the next apply writes again.
    attached = FALSE;
}
