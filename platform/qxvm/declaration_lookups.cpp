/*
 * Answers questions about names and signatures from the class model, from the type and group
 * queries, and from library files. The checks go through their sources in a fixed order and stop
 * at the first hit, so that order decides which kind or routine is reported. Names are compared
 * without regard to case. Lists obtained from other queries are freed here, while the name list
 * that is returned passes to the caller.
 */
#include "platform/qxvm/declaration_lookups.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/group_locks.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/result_block.h"
#include "platform/qxvm/routines.h"
#include "platform/qxvm/type_codes.h"

namespace {

// A null text counts as empty, so a null return type matches a routine whose return type is empty.
bool SameText(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b == nullptr ? "" : b) == 0; }

// Types are compared position by position. Null arrayFlags means that no argument is an array.
bool SameArgumentTypes(const std::vector<qxvm::Argument>& arguments, DWORD count, const char* const* typeNames,
                       const DWORD* arrayFlags) {
    if (arguments.size() != count) return false;
    for (DWORD at = 0; at < count; ++at) {
        if (!SameText(arguments[at].typeName, typeNames[at])) return false;
        // An argument is an array when it has bounds, so equal truth values here mean a mismatch:
        // empty bounds with a set flag, or bounds with a clear one.
        if (arguments[at].bounds.empty() == (arrayFlags != nullptr && arrayFlags[at] != 0)) return false;
    }
    return true;
}

// Call this only after SameArgumentTypes has matched, since passKinds is read for as many entries
// as there are arguments. Null passKinds means that all are passed by value (0).
bool SamePassKinds(const std::vector<qxvm::Argument>& arguments, const DWORD* passKinds) {
    for (size_t at = 0; at < arguments.size(); ++at)
        if (arguments[at].passKind != (passKinds == nullptr ? 0 : passKinds[at])) return false;
    return true;
}

// The list holds the name; the list is freed.
bool NamedIn(ClassTableRecord* table, VariableRecord* records, DWORD count, const char* name) {
    bool found = false;
    for (DWORD at = 0; at < count && !found; ++at) found = records[at].Name != nullptr && lstrcmpiA(records[at].Name, name) == 0;
    QXVM_ContextFree(table, records);
    return found;
}

// The first spelling stays in the list; a later one that differs only in case is dropped.
void AddOnce(std::vector<std::string>& names, const std::string& name) {
    for (const std::string& known : names)
        if (lstrcmpiA(known.c_str(), name.c_str()) == 0) return;
    names.push_back(name);
}

}  // namespace

BOOL QXVM_ClassOp2590(ClassTableRecord* table, TypeId id, DWORD, const char* name, const char* returnType,
                      DWORD count, const DWORD* passKinds, const char* const* typeNames, const DWORD* arrayFlags,
                      DWORD* conflictKind, WORD*, WORD* routine) {
    // The type names may be null only for a function without arguments.
    if (table == nullptr || name == nullptr || (count > 0 && typeNames == nullptr)) return FALSE;
    qxvm::ClassRecord* record = qxvm::ModelOf(table).Find(id);
    if (record == nullptr) return FALSE;
    for (const qxvm::Routine& candidate : record->routines.Read()) {
        if (candidate.isEvent || !SameText(candidate.name, name)) continue;
        const qxvm::RoutineDeclaration& declared = candidate.declared.Read();
        if (!SameArgumentTypes(declared.arguments, count, typeNames, arrayFlags)) continue;
        const bool samePass = SamePassKinds(declared.arguments, passKinds);
        const bool sameReturn = SameText(declared.returnType, returnType);
        // The pass kinds are tested first, so they are the conflict reported even when the return
        // type differs as well. Both outputs are written only on a match.
        if (conflictKind != nullptr)
            *conflictKind = samePass && sameReturn ? QXVM_CONFLICT_SAME : !samePass ? QXVM_CONFLICT_PASS_KINDS : QXVM_CONFLICT_RETURN_TYPE;
        if (routine != nullptr) *routine = candidate.number;
        return TRUE;
    }
    return FALSE;
}

// The first hit wins in the order global, shared, member. The kind is written only on a hit, while
// value is set to 0 on every call that supplies it.
BOOL QXVM_ClassOp2591(ClassTableRecord* table, TypeId id, UINT globalOnly, const char* name, DWORD, UINT, DWORD* kind,
                      DWORD* value) {
    if (value != nullptr) *value = 0;
    if (table == nullptr || name == nullptr) return FALSE;
    DWORD found = 0;
    const std::vector<qxvm::Variable>& globals = qxvm::ModelOf(table).globals;
    if (std::any_of(globals.begin(), globals.end(), [name](const qxvm::Variable& global) { return lstrcmpiA(global.name.c_str(), name) == 0; }))
        found = QXVM_HIDES_GLOBAL;
    DWORD count = 0;
    // With globalOnly set, neither the shared variables nor the members are looked at.
    if (found == 0 && !globalOnly) {
        VariableRecord* shared = QXVM_GetScopeVariables(table, id, 1, 0, &count);
        if (NamedIn(table, shared, count, name)) found = QXVM_HIDES_SHARED;
    }
    if (found == 0 && !globalOnly) {
        VariableRecord* members = QXVM_GetStructMembers(table, id, &count);
        if (NamedIn(table, members, count, name)) found = QXVM_HIDES_MEMBER;
    }
    if (kind != nullptr && found != 0) *kind = found;
    return found != 0 ? TRUE : FALSE;
}

BOOL QXVM_IsTypeDefined(ClassTableRecord* table, WORD scope, const char* name) {
    if (table == nullptr || name == nullptr || name[0] == '\0') return FALSE;
    BOOL enumerated = FALSE;
    const TypeId type = QXVM_FindTypeByName(table, name, &enumerated);
    // A class word of 0xFFFF and a none class both mean that the name was not resolved here, and
    // the search goes on.
    if (QXVM_ClassWord(type) != 0xFFFF && !QXVM_IsNoneClass(type)) return TRUE;
    // The scope's own group is asked before the wider lookup, whose group result is needed only as
    // an argument.
    if (!QXVM_IsNoneClass(QXVM_FindClassInGroup(table, scope, name))) return TRUE;
    WORD group = 0;
    return QXVM_IsNoneClass(QXVM_LookupClass(table, name, &group)) ? FALSE : TRUE;
}

const char** QXVM_ClassOp2233(ClassTableRecord* table, DWORD* count, const char* library) {
    if (count != nullptr) *count = 0;
    if (table == nullptr || library == nullptr) return nullptr;
    std::vector<std::string> names;
    std::string error;
    // A library that cannot be opened is no failure: the groups already in the table can still
    // supply names.
    if (auto file = qxvm::LibraryFile::Open(library, false, error)) {
        for (const qxvm::LibraryEntry& entry : file->List(error))
            if (entry.kind == "srf") AddOnce(names, entry.name.substr(0, entry.name.size() - 4));
    }
    // Groups in the table add the functions that the file did not list; for a name in both, the
    // spelling from the file stays.
    for (qxvm::Group* group : qxvm::ModelOf(table).Groups())
        if (group->typeCode == QXVM_CLASS_FUNCTION_OBJECT && lstrcmpiA(group->library.c_str(), library) == 0) AddOnce(names, group->name);
    if (names.empty()) return nullptr;
    // The names vector must live until each text has been placed in the block, which is sized from
    // it.
    qxvm::ResultBlock<const char*> result(names.size(), names);
    if (result.Records() == nullptr) return nullptr;
    for (size_t at = 0; at < names.size(); ++at) result.Records()[at] = result.Text(names[at]);
    return result.Release(count);
}

// A function is found in three steps: its group, the class in that group, then the routine of that
// class with the function's name. Failure at any step gives 0xFFFF and leaves classId at the none
// id.
WORD QXVM_ClassOp2242(ClassTableRecord* table, const char* name, const char* library, TypeId* classId) {
    if (classId != nullptr) *classId = QXVM_NONE_ID;
    if (table == nullptr || name == nullptr || name[0] == '\0') return 0xFFFF;
    const WORD group = QXVM_FindGroup(table, library, name, QXVM_CLASS_FUNCTION_OBJECT);
    if (group == QXVM_NO_GROUP) return 0xFFFF;
    const char* groupName = QXVM_GetGroupName(table, group);
    // The class is looked up under the group's own name, and under the given one only when the
    // group has no name to offer.
    const TypeId found = QXVM_FindClassInGroup(table, group, groupName != nullptr ? groupName : name);
    if (QXVM_IsNoneClass(found)) return 0xFFFF;
    DWORD count = 0;
    WORD* routines = QXVM_GetFunctionList(table, found, 1, 0, &count);
    WORD routine = 0xFFFF;
    for (DWORD at = 0; at < count && routine == 0xFFFF; ++at) {
        // This query supplies the name for a routine number from the list; a routine without a
        // name is passed over.
        const char* routineName = QXVM_FindEvent(table, found, routines[at]);
        if (routineName != nullptr && lstrcmpiA(routineName, name) == 0) routine = routines[at];
    }
    QXVM_ContextFree(table, routines);
    // The class is handed out only together with a routine number, so a class that lacks the
    // function is not reported.
    if (routine != 0xFFFF && classId != nullptr) *classId = found;
    return routine;
}
