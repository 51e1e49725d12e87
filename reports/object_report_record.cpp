/*
 * Holds the small helpers the object reports share: copying names into records, choosing the page
 * kind, collecting array elements and naming an ancestor's holder. The two header functions only
 * pass the record's name to the overloads that take a plain name.
 */
#include "reports/object_report_record.h"

#include <cstdio>
#include <cstring>

#include "platform/qxvm/type_codes.h"

void PW_CopyReportName(char (&field)[kReportNameSize], const char* name) {
    // The output is terminated even when the name is cut, and a null name gives an empty field.
    std::snprintf(field, sizeof field, "%s", name != nullptr ? name : "");
}

ReportPageKind PW_ObjectPageKind(ClassTableRecord* table, const ObjectReportRecord& record) {
    // Only the low word of the type code tells the kind, so the upper bits are masked off first.
    return (QXVM_GetClassTypeCode(table, record.classId) & 0xFFFF) == QXVM_CLASS_WINDOW ? REPORT_PAGE_WINDOW
                                                                                      : REPORT_PAGE_USER_OBJECT;
}

void PW_PrintWindowHeader(QXVM_PRINTJOB job, const ObjectReportRecord* record, int font) {
    PW_PrintWindowHeader(job, record->name, font);
}

void PW_PrintUserObjectHeader(QXVM_PRINTJOB job, const ObjectReportRecord* record, int font) {
    PW_PrintUserObjectHeader(job, record->name, font);
}

std::vector<RuntimeInstance*> PW_ArrayInstances(ClassTableRecord* table, RuntimeInstance* instance, UINT index) {
    DWORD count = 0;
    AttributeArray* array = QXVM_GetArrayAttr(table, instance, index, &count);
    std::vector<RuntimeInstance*> instances;
    // Elements count from 1, and null ones are dropped, so a position in the result need not match
    // the array's index.
    for (DWORD n = 1; n <= count; ++n) {
        DWORD scratch = 0;
        const void* element = QXVM_GetArrayElement(table, array, n, &scratch);
        if (element != nullptr) instances.push_back(static_cast<RuntimeInstance*>(const_cast<void*>(element)));
    }
    return instances;
}

std::string PW_AncestorHolderName(ClassTableRecord* table, TypeId classId) {
    if (!QXVM_IsInheritedClass(table, classId)) return {};
    const TypeId ancestor = QXVM_GetAncestorClass(table, classId);
    const char* name = QXVM_GetClassName(table, ancestor);
    if (const char* accent = name != nullptr ? std::strchr(name, '`') : nullptr) return std::string(name, accent);
    // The run-time names a nested class without its holder: the holder is its group's object.
    if (QXVM_IsNoneClass(QXVM_GetOuterClass(table, ancestor))) return {};
    const char* holder = QXVM_GetGroupName(table, QXVM_GroupWord(ancestor));
    return holder != nullptr ? std::string(holder) : std::string();
}
