/*
 * Answers queries and small state changes on a class table, mostly by way of the ClassModel that
 * ModelOf gives for it. The variable queries merge two sources: what the model holds, and what the
 * text of a compiled section declares besides. Lists are first gathered in vectors that own their
 * strings, then copied into one ResultBlock, whose size has to be known before it is made. A
 * missing table, class or group gives an empty answer, null, zero or FALSE.
 */
#include "platform/qxvm/class_operations.h"

#include "platform/qxvm/class_interface.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/declaration_sections.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/result_block.h"
#include "platform/qxvm/type_codes.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

// Returns the depth after the increment, so the outermost call gives 1; a null table gives 0.
// QXVM_SurfOp5592 undoes one level.
int QXVM_SurfOp5591(ClassTableRecord* table, QXVM_HEAP) {
    return table == nullptr ? 0 : ++qxvm::ModelOf(table).surfaceNesting;
}

int QXVM_SurfOp5592(ClassTableRecord* table, QXVM_HEAP) {
    if (table == nullptr) return 0;
    int& nesting = qxvm::ModelOf(table).surfaceNesting;
    // The depth stops at 0, so an unmatched call cannot make later nesting start below zero.
    if (nesting > 0) --nesting;
    return nesting;
}

// The previous mode is returned so that a caller can put it back afterwards. A null table also
// gives 0, which cannot be told from a previous mode of 0.
DWORD QXVM_ClassOp2240(ClassTableRecord* table, DWORD mode) {
    if (table == nullptr) return 0;
    DWORD previous = qxvm::ModelOf(table).modeWord;
    qxvm::ModelOf(table).modeWord = mode;
    return previous;
}

void QXVM_ClassOp2866(ClassTableRecord*) {}

BOOL QXVM_ClassOp2021(ClassTableRecord*, WORD) { return TRUE; }

// Equal ids are not enough: the class must also be in the model, so two equal ids of an unknown
// class give FALSE.
BOOL QXVM_ClassOp2674(ClassTableRecord* table, TypeId a, TypeId b) {
    return table != nullptr && QXVM_SameTypeId(a, b) && qxvm::ModelOf(table).Find(a) != nullptr;
}

// One class with autoInstantiate anywhere in the chain is enough for TRUE, so the answer may come
// from a class other than the one asked about.
BOOL QXVM_ClassOp2621(ClassTableRecord* table, TypeId id) {
    if (table == nullptr) return FALSE;
    qxvm::ClassModel& model = qxvm::ModelOf(table);
    qxvm::ClassRecord* record = model.Find(id);
    if (record == nullptr) return FALSE;
    for (qxvm::ClassRecord* walk : model.UserChain(*record))
        if (walk->autoInstantiate) return TRUE;
    return FALSE;
}

// The application is found in two steps: the group by library and name, then the class in it that
// bears the group's own name. CurrentClass is set only once both have succeeded; on any failure it
// keeps its value.
BOOL QXVM_ClassOp2203(ClassTableRecord* table, const char* library, const char* name) {
    WORD group = QXVM_FindGroup(table, library, name, QXVM_CLASS_APPLICATION);
    if (group == QXVM_NO_GROUP) return FALSE;
    TypeId application = QXVM_FindClassInGroup(table, group, QXVM_GetGroupName(table, group));
    if (QXVM_IsNoneClass(application) || qxvm::ModelOf(table).Find(application) == nullptr) return FALSE;
    table->CurrentClass = application;
    return TRUE;
}

namespace {

// Holds its own copies of the strings, so an entry stays valid after the section text or the
// parsed list it came from is gone.
struct ScopeVariable {
    std::string name, className;
    WORD flags;
};

// The texts are measured before the block is made, with 2 added for the two terminators: "total"
// of type "long" needs 5 + 4 + 2 = 11 bytes. The early returns leave the count alone, so callers
// set it to 0 beforehand.
QXVM_GlobalVariableRecord* MakeScopeRecords(const std::vector<ScopeVariable>& variables, DWORD* count) {
    if (variables.empty()) return nullptr;
    size_t textBytes = 0;
    for (const ScopeVariable& variable : variables) textBytes += variable.name.size() + variable.className.size() + 2;
    qxvm::ResultBlock<QXVM_GlobalVariableRecord> result(variables.size(), textBytes);
    if (result.Records() == nullptr) return nullptr;
    for (size_t i = 0; i < variables.size(); ++i)
        result.Records()[i] = {result.Text(variables[i].name), result.Text(variables[i].className), variables[i].flags};
    return result.Release(count);
}

template <typename Variables>
void AddVariables(const Variables& list, std::vector<ScopeVariable>& into) {
    for (const qxvm::Variable& variable : list) into.push_back({std::string(variable.name), std::string(variable.typeName), variable.flags});
}

// A compiled section is kept as its text: the variables it declares that the model does not hold.
void AddDeclaredVariables(const char* section, std::vector<ScopeVariable>& into) {
    if (section == nullptr) return;
    for (qxvm::DeclaredVariable& declared : qxvm::DeclaredVariablesIn(section)) {
        // The test runs against the growing list, so a name declared twice in the section is also
        // taken once. Case is ignored: "Total" counts as listed when "TOTAL" is there.
        const bool listed = std::any_of(into.begin(), into.end(), [&](const ScopeVariable& v) { return lstrcmpiA(v.name.c_str(), declared.name.c_str()) == 0; });
        // The strings are moved out only after the name has been compared.
        if (!listed) into.push_back({std::move(declared.name), std::move(declared.type), WORD(declared.array ? qxvm::kFlagArray : 0)});
    }
}

}  // namespace

// Shared and global are independent switches, and with both set the shared variables come first.
// The system group and an unknown group give null with a count of 0.
QXVM_GlobalVariableRecord* QXVM_ClassOp2177(ClassTableRecord* table, TypeId id, DWORD shared, DWORD global, DWORD* count) {
    if (count != nullptr) *count = 0;
    if (table == nullptr || QXVM_IsNoneClass(id)) return nullptr;
    qxvm::ClassModel& model = qxvm::ModelOf(table);
    const WORD word = QXVM_GroupWord(id);
    const qxvm::Group* group = word == QXVM_SYSTEM_GROUP ? nullptr : model.FindGroup(word);
    if (group == nullptr) return nullptr;
    std::vector<ScopeVariable> variables;
    if (shared) {
        // The model's variables go in first, so for a name in both sources the model's type and
        // flags are the ones reported.
        AddVariables(group->shared, variables);
        AddDeclaredVariables(QXVM_ClassOp2175(table, word, nullptr), variables);
    }
    if (global) {
        // The pair holds the class name first while the record wants the variable's name first,
        // hence the swap; these entries carry no flags.
        for (const auto& [className, name] : group->globalVariables) variables.push_back({name, className, 0});
        // The model's own globals are added only when the group is an application; other groups
        // give just their global variable entries.
        if (group->typeCode == QXVM_CLASS_APPLICATION) {
            AddVariables(model.globals, variables);
            AddDeclaredVariables(QXVM_ClassOp2174(table, id), variables);
        }
    }
    return MakeScopeRecords(variables, count);
}

QXVM_GlobalVariableRecord* QXVM_ClassOp2284(ClassTableRecord* table, TypeId id, DWORD* count) {
    if (count != nullptr) *count = 0;
    std::vector<ScopeVariable> variables;
    qxvm::VisitInstanceVariables(table, id, [&](const QXVM_GlobalVariableRecord& variable) {
        // The strings are copied because the visitor's pointers into a parsed declaration do not
        // outlive the visit. A null table or unknown class visits nothing, and the empty list
        // becomes null.
        variables.push_back({variable.Name, variable.ClassName, variable.Flags});
        return true;
    });
    return MakeScopeRecords(variables, count);
}

// The model's variables, then those the compiled section declares that it does not hold.
void qxvm::VisitInstanceVariables(ClassTableRecord* table, TypeId id, const std::function<bool(const QXVM_GlobalVariableRecord&)>& visit) {
    // An answer of false from `visit` ends everything, including the declared variables still to
    // come; the section is then not even fetched.
    qxvm::ClassRecord* record = table == nullptr ? nullptr : qxvm::ModelOf(table).Find(id);
    if (record == nullptr || QXVM_GroupWord(id) == QXVM_SYSTEM_GROUP) return;
    for (const qxvm::Variable& variable : record->variables)
        if (!visit({variable.name.c_str(), variable.typeName.c_str(), variable.flags})) return;
    const char* section = QXVM_ClassOp2268(table, id);
    if (section == nullptr) return;
    // Names already reported from the section, so that a repeated declaration is visited once; the
    // model's names are checked separately.
    std::vector<std::string> declaredNames;
    for (const qxvm::DeclaredVariable& declared : qxvm::DeclaredVariablesIn(section)) {
        auto named = [&](const char* name) { return lstrcmpiA(name, declared.name.c_str()) == 0; };
        const bool listed = std::any_of(record->variables.begin(), record->variables.end(), [&](const qxvm::Variable& v) { return named(v.name.c_str()); }) ||
                            std::any_of(declaredNames.begin(), declaredNames.end(), [&](const std::string& name) { return named(name.c_str()); });
        if (listed) continue;
        declaredNames.push_back(declared.name);
        if (!visit({declared.name.c_str(), declared.type.c_str(), WORD(declared.array ? qxvm::kFlagArray : 0)})) return;
    }
}

// Only the count matters, so the list is freed at once. The count is a local of its own and stays
// readable after that.
BOOL QXVM_ClassOp2908(ClassTableRecord* table, WORD typeCode, WORD) {
    DWORD count = 0;
    GroupClassEntry* classes = QXVM_GetClassesOfType(table, typeCode, &count);
    if (classes != nullptr) QXVM_ContextFree(table, classes);
    return count > 0;
}

// Lists the external routines that are not events. Having none gives null with a count of 0, the
// same as an unknown application.
const char** QXVM_ClassOp2278(ClassTableRecord* table, TypeId application, DWORD* count) {
    if (count != nullptr) *count = 0;
    qxvm::ClassRecord* record = table == nullptr ? nullptr : qxvm::ModelOf(table).Find(application);
    if (record == nullptr) return nullptr;
    std::vector<std::string> names;
    for (const qxvm::Routine& routine : record->routines)
        if (!routine.isEvent && routine.external) names.push_back(routine.name);
    if (names.empty()) return nullptr;
    // The names are passed in so that the block has room for their text as well as the pointers,
    // and one release hands over both.
    qxvm::ResultBlock<const char*> result(names.size(), names);
    if (result.Records() == nullptr) return nullptr;
    for (size_t i = 0; i < names.size(); ++i) result.Records()[i] = result.Text(names[i]);
    return result.Release(count);
}

UINT QXVM_ClassOp2370(ClassTableRecord* table) {
    if (table == nullptr) return 0;
    // A set, since one owner may hold write locks on several groups: write locks of owners 5, 5
    // and 8 count as 2. Locks that are not for writing are left out.
    std::set<DWORD_PTR> writers;
    for (const qxvm::Group* group : qxvm::ModelOf(table).Groups())
        for (const qxvm::GroupLock& lock : group->locks)
            if (lock.write) writers.insert(lock.owner);
    return static_cast<UINT>(writers.size());
}

// Storing a proxy always fails: the message goes to the compiler and -1 comes back. A null proxy
// name is replaced by empty text, as appending a null pointer would be undefined.
int QXVM_ClassOp2236(ClassTableRecord* table, TypeId, const char* proxyName, const char*, const char*, UINT) {
    std::string text = "The proxy ";
    text.append(proxyName != nullptr ? proxyName : "").append(" cannot be stored: there is no proxy generator.");
    qxvm::ReportToCompiler(table, text.c_str());
    return -1;
}
