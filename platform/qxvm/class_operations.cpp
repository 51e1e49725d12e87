#include "platform/qxvm/class_operations.h"

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/result_block.h"
#include "platform/qxvm/type_codes.h"

#include <set>
#include <string>
#include <vector>

int QXVM_SurfOp5591(ClassTableRecord* table, QXVM_HEAP) {
    return table == nullptr ? 0 : ++qxvm::ModelOf(table).surfaceNesting;
}

int QXVM_SurfOp5592(ClassTableRecord* table, QXVM_HEAP) {
    if (table == nullptr) return 0;
    int& nesting = qxvm::ModelOf(table).surfaceNesting;
    if (nesting > 0) --nesting;
    return nesting;
}

DWORD QXVM_ClassOp2240(ClassTableRecord* table, DWORD mode) {
    if (table == nullptr) return 0;
    DWORD previous = qxvm::ModelOf(table).modeWord;
    qxvm::ModelOf(table).modeWord = mode;
    return previous;
}

void QXVM_ClassOp2866(ClassTableRecord*) {}

BOOL QXVM_ClassOp2021(ClassTableRecord*, WORD) { return TRUE; }

BOOL QXVM_ClassOp2674(ClassTableRecord* table, TypeId a, TypeId b) {
    return table != nullptr && QXVM_SameTypeId(a, b) && qxvm::ModelOf(table).Find(a) != nullptr;
}

BOOL QXVM_ClassOp2621(ClassTableRecord* table, TypeId id) {
    if (table == nullptr) return FALSE;
    qxvm::ClassModel& model = qxvm::ModelOf(table);
    qxvm::ClassRecord* record = model.Find(id);
    if (record == nullptr) return FALSE;
    for (qxvm::ClassRecord* walk : model.UserChain(*record))
        if (walk->autoInstantiate) return TRUE;
    return FALSE;
}

BOOL QXVM_ClassOp2203(ClassTableRecord* table, const char* library, const char* name) {
    WORD group = QXVM_FindGroup(table, library, name, QXVM_CLASS_APPLICATION);
    if (group == QXVM_NO_GROUP) return FALSE;
    TypeId application = QXVM_FindClassInGroup(table, group, QXVM_GetGroupName(table, group));
    if (QXVM_IsNoneClass(application) || qxvm::ModelOf(table).Find(application) == nullptr) return FALSE;
    table->CurrentClass = application;
    return TRUE;
}

QXVM_GlobalVariableRecord* QXVM_ClassOp2177(ClassTableRecord* table, TypeId application, DWORD, DWORD, DWORD* count) {
    if (count != nullptr) *count = 0;
    if (table == nullptr || QXVM_IsNoneClass(application)) return nullptr;
    const qxvm::Group* group = qxvm::ModelOf(table).FindGroup(QXVM_GroupWord(application));
    if (group == nullptr || group->globalVariables.empty()) return nullptr;
    std::vector<std::string> texts;
    for (const auto& [className, name] : group->globalVariables) {
        texts.push_back(name);
        texts.push_back(className);
    }
    qxvm::ResultBlock<QXVM_GlobalVariableRecord> result(group->globalVariables.size(), texts);
    if (result.Records() == nullptr) return nullptr;
    for (size_t i = 0; i < group->globalVariables.size(); ++i)
        result.Records()[i] = {result.Text(group->globalVariables[i].second), result.Text(group->globalVariables[i].first)};
    return result.Release(count);
}

UINT QXVM_ClassOp2370(ClassTableRecord* table) {
    if (table == nullptr) return 0;
    std::set<DWORD_PTR> writers;
    for (const qxvm::Group* group : qxvm::ModelOf(table).Groups())
        for (const qxvm::GroupLock& lock : group->locks)
            if (lock.write) writers.insert(lock.owner);
    return static_cast<UINT>(writers.size());
}

int QXVM_ClassOp2236(ClassTableRecord* table, TypeId, const char* proxyName, const char*, const char*, UINT) {
    std::string text = "The proxy ";
    text.append(proxyName != nullptr ? proxyName : "").append(" cannot be stored: there is no proxy generator.");
    qxvm::ReportToCompiler(table, text.c_str());
    return -1;
}
