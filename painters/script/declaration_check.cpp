// The declaration check: the fields compared with the committed declaration, every changed part
// run through the language's name rules and the classes the class table knows, and the first
// broken rule shown on the status line. A changed argument list of a routine that existed asks
// once per view whether callers may need regenerating; No puts the committed rows back.
#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "painters/script/argument_blocks.h"
#include "painters/script/declaration_token.h"
#include "painters/script/prototype_view.h"
#include "painters/script/script_view.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "resources/declaration_strings.h"
#include "resources/string_ids.h"

namespace {

void CopyBounded(char* to, size_t size, const std::string& text) { QX_StrCpyBounded(to, size, text.c_str()); }

// The pass kinds, types and array flags of the records, for the class table's signature search.
struct SignatureArrays {
    // passKinds and arrayFlags are copies, but types points into the block's records, so the
    // arrays are good only while the block is unchanged.
    std::vector<DWORD> passKinds;
    std::vector<const char*> types;
    std::vector<DWORD> arrayFlags;
};

SignatureArrays ArraysOf(ArgumentBlock* block, DWORD count) {
    SignatureArrays arrays;
    for (DWORD at = 0; at < count; ++at) {
        const ArgumentDisplayEntry& entry = block->Entries()[at];
        arrays.passKinds.push_back(QXWS_RuntimePassKind(entry.Mode));
        arrays.types.push_back(entry.TypeName);
        // An array is recognised by the bracket in its name: "ids[]" gives 1, "row" gives 0.
        arrays.arrayFlags.push_back(std::strchr(entry.Name, '[') != nullptr ? 1 : 0);
    }
    return arrays;
}

}  // namespace

BOOL CQXWS_PrototypeView::IsDeclarationChanged() {
    return nameField != nullptr && !TextOf(nameField).empty() && (newDeclaration || modified) ? TRUE : FALSE;
}

BOOL CQXWS_PrototypeView::CommitDeclaration() { return ApplyDeclaration(); }

// Reads the rows into the working block; with both set the result becomes the committed block too,
// which ends any difference the check could find. Reserved1 is the number of records the block has
// room for: it is grown until the rows fit or an allocation fails, and rows beyond the room are
// then left out.
void CQXWS_PrototypeView::ReadArgumentRows(BOOL both) {
    if (argumentBlock == nullptr) return;
    while (argumentBlock->Reserved1 < static_cast<DWORD>(argumentCount) && AllocArgumentBlocks(TRUE)) {
    }
    argumentBlock->Count = 0;
    for (int row = 0; row < argumentCount && static_cast<DWORD>(row) < argumentBlock->Reserved1; ++row) {
        ArgumentDisplayEntry& entry = argumentBlock->Entries()[row];
        CopyBounded(entry.Name, sizeof entry.Name, TextOf(rows[row].name));
        CopyBounded(entry.TypeName, sizeof entry.TypeName, TextOf(rows[row].type));
        entry.Mode = Selection(rows[row].passBy);
        ++argumentBlock->Count;
    }
    // The whole block is copied, header included, so the committed one must have room for at least
    // as many records; with less room it keeps its old contents.
    if (both && committedArgumentBlock != nullptr && committedArgumentBlock->Reserved1 >= argumentBlock->Reserved1)
        std::memcpy(committedArgumentBlock, argumentBlock, ArgumentBlockSize(argumentBlock->Reserved1));
}

// Builds the rows anew from the committed block. Drawing is off meanwhile, and RedrawAll is needed
// at the end because turning it on again paints nothing by itself.
void CQXWS_PrototypeView::RestoreArguments() {
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    DestroyRows();
    const DWORD count = committedArgumentBlock != nullptr ? committedArgumentBlock->Count : 0;
    for (DWORD at = 0; at < count && AddParameter({}) != 0; ++at) {
        const ArgumentDisplayEntry& entry = committedArgumentBlock->Entries()[at];
        SetRowValues(argumentCount - 1, entry.Mode <= 2 ? entry.Mode : 0, entry.TypeName, entry.Name);
    }
    ReadArgumentRows(FALSE);
    if (argumentCount == 0)
        for (HWND label : {passByLabel, argumentTypeLabel, argumentNameLabel}) ShowWindow(label, SW_HIDE);
    QXWS_LayoutPrototypeView();
    if (commitTypeRowFlag && commitTypeRow < argumentCount) SetFocus(rows[commitTypeRow].type);
    else if (commitPassRowFlag && commitPassRow < argumentCount) SetFocus(rows[commitPassRow].passBy);
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    RedrawAll();
}

// Works out modified afresh in a fixed order: arguments, exceptions, return type, name, then the
// regenerate question. Each committed string takes the field's text before its rule runs, but the
// validated one only after the rule holds. A refused text therefore still differs at the next
// check and is judged again.
BOOL CQXWS_PrototypeView::CheckDeclaration() {
    ReadArgumentRows(FALSE);
    modified = FALSE;
    BOOL argumentsChanged = FALSE;
    const DWORD committedCount = committedArgumentBlock != nullptr ? committedArgumentBlock->Count : 0;
    if (static_cast<DWORD>(argumentCount) != committedCount) modified = argumentsChanged = TRUE;
    // deletingArgument is also set while AskRegenerate shows its message, so a check that arrives
    // meanwhile leaves out the rules for the rows.
    if (deletingArgument) {
        modified = TRUE;
    } else {
        for (int row = 0; row < argumentCount; ++row) {
            // The last row of a new declaration, or one just added with Tab, may still be
            // unfinished and is neither compared nor checked.
            if (row == argumentCount - 1 && (tabAddedArgument || newDeclaration)) continue;
            if (!modified && static_cast<DWORD>(row) < committedCount) {
                const ArgumentDisplayEntry& was = committedArgumentBlock->Entries()[row];
                if (Selection(rows[row].passBy) != was.Mode || !QXWS_SameIgnoringCase(TextOf(rows[row].type), was.TypeName) ||
                    !QXWS_SameIgnoringCase(TextOf(rows[row].name), was.Name))
                    modified = argumentsChanged = TRUE;
            }
            if (!CheckArgumentName(row) || !CheckArgumentType(row)) return FALSE;
        }
    }
    committedThrows = TextOf(throwsField);
    if (!QXWS_SameIgnoringCase(committedThrows, validatedThrows)) {
        modified = TRUE;
        if (!CheckThrows()) return FALSE;
    }
    committedReturnType = TextOf(returnTypeBox);
    if (!QXWS_SameIgnoringCase(committedReturnType, validatedReturnType)) {
        modified = TRUE;
        if (!CheckReturnType(committedReturnType)) return FALSE;
        validatedReturnType = committedReturnType;
    }
    committedName = TextOf(nameField).substr(0, kRoutineNameLimit);
    if (IsWindowEnabled(nameField)) {
        // A name that passed once is not checked again, except for an object function whose
        // arguments changed: of_get(integer) changed to of_get(long) may now match another
        // overload of the same name.
        const bool validated = !validatedName.empty() && QXWS_SameIgnoringCase(validatedName, committedName) &&
                               (!argumentsChanged || declarationKind != QXWS_DECL_OBJECT_FUNCTION);
        if (!validated) {
            modified = TRUE;
            if (!CheckRoutineName(committedName, committedReturnType)) return FALSE;
            validatedName = committedName;
        }
    }
    // The question is only for a declaration that was loaded; NewDeclaration clears
    // declarationLoaded, so a new routine does not bring it up.
    if (modified && declarationLoaded && argumentsChanged && !AskRegenerate()) return FALSE;
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_IDLE_STATUS, 0);
    return TRUE;
}

// The regenerate question, asked once per view; No restores the committed rows.
BOOL CQXWS_PrototypeView::AskRegenerate() {
    // Sent before the flag is tested, so it goes out whether or not the question follows. Yes
    // clears askRegenerate; No leaves it set, and the next change asks again.
    BroadcastModified();
    if (!askRegenerate) return TRUE;
    deletingArgument = TRUE;
    const UINT question = routineMode == QXWS_ROUTINE_EVENT ? QXWS_IDS_REGENERATE_EVENT : QXWS_IDS_REGENERATE_FUNCTION;
    const int answer = QXWS_ShowPrototypeMessage(this, MB_YESNO | MB_ICONQUESTION, question);
    deletingArgument = FALSE;
    if (answer == IDNO) {
        modified = FALSE;
        RestoreArguments();
        return FALSE;
    }
    askRegenerate = FALSE;
    return TRUE;
}

BOOL CQXWS_PrototypeView::CheckRoutineName(const std::string& name, const std::string& returnType) {
    if (!QXWS_ScanDeclarationToken(name.c_str())) {
        WarnStatus(QXWS_IDS_FUNCTION_NAME_INVALID, nullptr);
        return FALSE;
    }
    // The reserved word test is made without the brackets: "string[]" is tested as "string".
    std::string word = name;
    if (word.find("[]") != std::string::npos && word.size() >= 2) word.resize(word.size() - 2);
    const bool event = routineMode == QXWS_ROUTINE_EVENT;
    if (QXWS_IsDeclarationReservedWord(word.c_str())) {
        WarnStatus(event ? QXWS_IDS_EVENT_NAME_RESERVED : QXWS_IDS_FUNCTION_NAME_RESERVED, nullptr);
        return FALSE;
    }
    if (event) {
        // eventNameAccepted remembers that the applied name was once found unique. While the name
        // stays the applied one, a duplicate that turns up later is let through; a different name
        // loses the flag and must be unique by itself.
        if (!QXWS_SameIgnoringCase(name, appliedName)) eventNameAccepted = FALSE;
        if (CheckEventNameUnique(name) == 0) eventNameAccepted = TRUE;
        else if (!eventNameAccepted) {
            WarnStatus(QXWS_IDS_DUPLICATE_EVENT, nullptr);
            return FALSE;
        }
    }
    return WarnConflict(name, returnType);
}

// A function of that signature other than the one shown: the conflict's warning.
BOOL CQXWS_PrototypeView::WarnConflict(const std::string& name, const std::string& returnType) {
    DWORD conflict = 0;
    WORD found = QXWS_NO_ROUTINE;
    if (!FindConflictingRoutine(name, returnType, &conflict, &found, TRUE)) return TRUE;
    const bool global = declarationKind == QXWS_DECL_GLOBAL_FUNCTION;
    // Finding the shown routine itself is no conflict. A new global function is the exception:
    // both numbers are then QXWS_NO_ROUTINE, and the name found in the library belongs to another
    // function.
    if (found == routineIndex && !(global && routineIndex == QXWS_NO_ROUTINE)) return TRUE;
    if (conflict == QXVM_CONFLICT_SAME)
        WarnStatus(declarationKind == QXWS_DECL_OBJECT_FUNCTION ? QXWS_IDS_FUNCTION_IN_OBJECT : QXWS_IDS_FUNCTION_IN_LIBRARY, nullptr);
    else
        WarnStatus(conflict == QXVM_CONFLICT_PASS_KINDS ? QXWS_IDS_OVERLOAD_BY_PASS : QXWS_IDS_OVERLOAD_BY_RETURN, nullptr);
    return FALSE;
}

// Gives a message id, not a truth value: 0 means unique. The shown routine's own entry is passed
// over by its number, otherwise an unchanged name would clash with itself.
UINT CQXWS_PrototypeView::CheckEventNameUnique(const std::string& name) {
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, routineClass, &count);
    UINT result = 0;
    for (DWORD at = 0; events != nullptr && at < count && result == 0; ++at)
        if (events[at].Name != nullptr && QX_StrICmp(events[at].Name, name.c_str()) == 0 && events[at].RoutineNumber != routineIndex)
            result = QXWS_IDS_DUPLICATE_EVENT;
    QXVM_ContextFree(table, events);
    return result;
}

// The argument block's last record is left out while its name is empty (a row being added).
BOOL CQXWS_PrototypeView::FindConflictingRoutine(const std::string& name, const std::string& returnType, DWORD* conflict,
                                                 WORD* found, BOOL searchClass) {
    if (routineMode == QXWS_ROUTINE_EVENT || argumentBlock == nullptr) return FALSE;
    ClassTableRecord* table = context->ClassTable;
    // Works on the argument block, not on the rows, so ReadArgumentRows must have run;
    // CheckDeclaration does that first.
    DWORD count = argumentBlock->Count;
    if (count > 0 && argumentBlock->Entries()[count - 1].Name[0] == '\0') --count;
    if (declarationKind == QXWS_DECL_OBJECT_FUNCTION) {
        const std::string returns = QXWS_SameIgnoringCase(returnType, kNoneText) ? std::string() : returnType;
        const SignatureArrays arrays = ArraysOf(argumentBlock, count);
        WORD word = 0;
        // The search climbs from the routine's class, or from that class's ancestor when
        // searchClass is not set, and stops at the first class with a conflict.
        TypeId asked = searchClass ? routineClass : QXVM_GetAncestorClass(table, routineClass);
        for (; !QXVM_IsNoneClass(asked); asked = QXVM_GetAncestorClass(table, asked))
            if (QXVM_ClassOp2590(table, asked, 0, name.c_str(), returns.c_str(), count, arrays.passKinds.data(), arrays.types.data(),
                                 arrays.arrayFlags.data(), conflict, &word, found))
                return TRUE;
        return FALSE;
    }
    *conflict = QXVM_CONFLICT_SAME;
    DWORD names = 0;
    // A global function is searched by name alone, its arguments playing no part. The list has to
    // be freed here, once the search has its answer.
    const char** functions = QXVM_ClassOp2233(table, &names, libraryPath.c_str());
    BOOL exists = FALSE;
    for (DWORD at = 0; at < names && !exists; ++at) exists = QX_StrICmp(functions[at], name.c_str()) == 0;
    QXVM_ContextFree(table, functions);
    // The list holds names without routine numbers, so a name equal to committedName is taken for
    // the shown routine itself.
    if (exists) *found = QXWS_SameIgnoringCase(name, committedName) ? routineIndex : QXWS_NO_ROUTINE;
    return exists;
}

// A type is looked up in the class table's scope for a global function, else in the group of
// the routine's class.
WORD CQXWS_PrototypeView::TypeScope() const {
    return declarationKind == QXWS_DECL_GLOBAL_FUNCTION ? context->ClassTable->ScopeWord : QXVM_GroupWord(routineClass);
}

BOOL CQXWS_PrototypeView::CheckReturnType(const std::string& type) {
    if (QXWS_SameIgnoringCase(type, kNoneText)) return TRUE;
    if (!QXWS_ScanDeclarationToken(type.c_str())) {
        WarnStatus(QXWS_IDS_RETURN_TYPE_INVALID, nullptr);
        return FALSE;
    }
    if (!QXVM_IsTypeDefined(context->ClassTable, TypeScope(), type.c_str())) {
        WarnStatus(QXWS_IDS_RETURN_TYPE_UNDEFINED, nullptr);
        return FALSE;
    }
    return TRUE;
}

BOOL CQXWS_PrototypeView::CheckArgumentType(int row) {
    const std::string type = TextOf(rows[row].type).substr(0, 99);
    if (!QXWS_ScanDeclarationToken(type.c_str())) {
        WarnStatus(QXWS_IDS_ARGUMENT_TYPE_INVALID, type.c_str());
        return FALSE;
    }
    if (!QXVM_IsTypeDefined(context->ClassTable, TypeScope(), type.c_str())) {
        WarnStatus(QXWS_IDS_ARGUMENT_TYPE_UNDEFINED, type.c_str());
        return FALSE;
    }
    return TRUE;
}

BOOL CQXWS_PrototypeView::CheckArgumentName(int row) {
    // A changed argument can turn an object function into another overload's twin, so the
    // signature is tested before the name's own rules. The arguments come from the block read at
    // the start of the check.
    if (declarationKind == QXWS_DECL_OBJECT_FUNCTION && !WarnConflict(TextOf(nameField), TextOf(returnTypeBox))) return FALSE;
    const std::string name = TextOf(rows[row].name);
    // A nameless last row is a row still being entered; FindConflictingRoutine and
    // ApplyEventDeclaration leave it out of the count too.
    if (row == argumentCount - 1 && name.empty()) return TRUE;
    if (name.size() > 80) {
        WarnStatus(QXWS_IDS_ARGUMENT_NAME_TOO_LONG, nullptr);
        return FALSE;
    }
    if (!QXWS_ScanDeclarationToken(name.c_str())) {
        if (!name.empty()) WarnStatus(QXWS_IDS_ARGUMENT_NAME_INVALID, name.c_str());
        return FALSE;
    }
    // The array part is cut off for this test: "ids[10]" is tested as "ids". Without a bracket
    // find gives npos and the whole name is used.
    if (!QXLIB_CheckName(context, name.substr(0, name.find('[')).c_str(), 0)) {
        WarnStatus(QXWS_IDS_ARGUMENT_NAME_RESERVED, name.c_str());
        return FALSE;
    }
    for (int other = 0; other < argumentCount; ++other)
        if (other != row && QXWS_SameIgnoringCase(TextOf(rows[other].name), name)) {
            WarnStatus(QXWS_IDS_ARGUMENT_NAME_DUPLICATE, name.c_str());
            return FALSE;
        }
    return CheckArgumentHidesVariable(name);
}

// A new argument must not hide a variable the script already sees.
BOOL CQXWS_PrototypeView::CheckArgumentHidesVariable(const std::string& name) {
    const DWORD committedCount = committedArgumentBlock != nullptr ? committedArgumentBlock->Count : 0;
    // Names of the committed declaration pass without a lookup, whichever row they now stand in,
    // so reordering arguments brings no warning.
    for (DWORD at = 0; at < committedCount; ++at)
        if (QXWS_SameIgnoringCase(committedArgumentBlock->Entries()[at].Name, name)) return TRUE;
    ClassTableRecord* table = context->ClassTable;
    const bool global = declarationKind == QXWS_DECL_GLOBAL_FUNCTION;
    DWORD kind = 0, value = 0;
    // A global function has no class to start from here, so its lookup begins at the table's scope
    // with no class, and a hit is reported as a global variable whatever kind comes back.
    const TypeId scope = global ? QXVM_MakeTypeId(table->ScopeWord, QXVM_CLASS_NONE) : routineClass;
    if (!QXVM_ClassOp2591(table, scope, global ? 1 : 0, name.c_str(), 0, global ? 1 : 0, &kind, &value)) return TRUE;
    const UINT warning = global || kind == QXVM_HIDES_GLOBAL ? QXWS_IDS_ARGUMENT_HIDES_GLOBAL
                         : kind == QXVM_HIDES_SHARED         ? QXWS_IDS_ARGUMENT_HIDES_SHARED
                                                             : QXWS_IDS_ARGUMENT_HIDES_PROPERTY;
    WarnStatus(warning, name.c_str());
    return FALSE;
}

// A thrown class must be a user object descending from "throwable"; a known type that is no
// user object passes only as "throwable", "exception" or a "corba…" name.
BOOL CQXWS_PrototypeView::CheckThrownName(const std::string& name) {
    if (!QXWS_ScanDeclarationToken(name.c_str())) {
        WarnStatus(QXWS_IDS_EXCEPTION_NAME_INVALID, name.c_str());
        return FALSE;
    }
    ClassTableRecord* table = context->ClassTable;
    bool valid = QXVM_IsTypeDefined(table, TypeScope(), name.c_str()) != FALSE;
    if (valid) {
        const WORD group = QXVM_FindGroup(table, nullptr, name.c_str(), QXVM_CLASS_USEROBJECT);
        if (group != QXVM_NO_GROUP) {
            valid = false;
            // The walk begins with the class itself, so "throwable" passes as well as its
            // descendants. It ends at the first match or past the topmost ancestor.
            for (TypeId at = QXVM_FindClassInGroup(table, group, name.c_str()); !QXVM_IsNoneClass(at) && !valid;
                 at = QXVM_GetAncestorClass(table, at)) {
                const char* className = QXVM_GetClassName(table, at);
                valid = className != nullptr && QX_StrICmp(className, "throwable") == 0;
            }
        } else {
            // Only the first five letters count for the last case: "corbasystemexception" passes.
            valid = QXWS_SameIgnoringCase(name, "throwable") || QXWS_SameIgnoringCase(name, "exception") ||
                    QXWS_SameIgnoringCase(name.substr(0, 5), "corba");
        }
    }
    if (!valid) WarnStatus(QXWS_IDS_EXCEPTION_UNKNOWN, name.c_str());
    return valid ? TRUE : FALSE;
}

BOOL CQXWS_PrototypeView::CheckThrows() {
    // Without a comma the text is one name and is checked as typed, blanks included; an empty text
    // means that nothing is thrown and passes.
    if (committedThrows.find(',') == std::string::npos) {
        if (!committedThrows.empty() && !CheckThrownName(committedThrows)) return FALSE;
        validatedThrows = committedThrows;
        return TRUE;
    }
    std::vector<std::string> accepted;
    const std::vector<std::string> names = QXWS_SplitThrows(committedThrows);
    for (const std::string& between : names) {
        const std::string name = QXWS_TrimBlanks(between);
        if (!CheckThrownName(name)) return FALSE;
        if (std::any_of(accepted.begin(), accepted.end(), [&](const std::string& known) { return QXWS_SameIgnoringCase(known, name); })) {
            WarnStatus(QXWS_IDS_EXCEPTION_DUPLICATE, between.c_str());
            return FALSE;
        }
        accepted.push_back(name);
    }
    // The names must outnumber the commas by one: "a, b" has one comma and two names, while "a,
    // b," has two commas and would need three names.
    if (accepted.size() != static_cast<size_t>(std::count(committedThrows.begin(), committedThrows.end(), ',')) + 1) {
        WarnStatus(QXWS_IDS_EXCEPTION_DELIMITER, nullptr);
        return FALSE;
    }
    validatedThrows = committedThrows;
    return TRUE;
}
