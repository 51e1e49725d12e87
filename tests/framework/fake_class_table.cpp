// A small class table for the framework tests, standing in until the run-time library's class
// table is linked: the enumerated type "alignment" (class word 0x4200 of the system group) with
// the values left (0), right (1) and a second name for 1, and nothing else. Arrays it returns
// are QXVM_New blocks, so leak checks see a missing QXVM_ContextFree.
#include "framework/qxvm_pending.h"
#include "platform/qxvm/qxvm.h"

#include <new>

namespace {
constexpr TypeId kAlignment = QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, 0x4200);
constexpr EnumValueEntry kAlignmentValues[] = {{"left", 0}, {"right", 1}, {"rightagain", 1}};
}  // namespace

const char* QXVM_GetClassName(ClassTableRecord*, TypeId id) { return id == kAlignment ? "alignment" : nullptr; }

EnumValueEntry* QXVM_GetEnumValues(ClassTableRecord*, TypeId id, DWORD* count) {
    *count = 0;
    if (id != kAlignment) return nullptr;
    auto* values = static_cast<EnumValueEntry*>(QXVM_New(sizeof kAlignmentValues));
    if (values == nullptr) return nullptr;
    for (const EnumValueEntry& value : kAlignmentValues) values[(*count)++] = value;
    return values;
}

void QXVM_ContextFree(ClassTableRecord*, void* block) { QXVM_Delete(block); }
