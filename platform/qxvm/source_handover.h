// The object source hand-over: a painter's source writer hands the run-time library the texts
// of a group (its forward section) and of each class (its type block, create and destroy
// scripts); the compiler builds the classes from them and the library store writes them as the
// entry's source. Sizes are the text's length with its terminating zero; a null text with size 0
// clears what was handed. The texts are copied. Each answers TRUE when the group or class exists.
#pragma once

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/class_table.h"

#include <string>
#include <string_view>
#include <vector>

extern "C" {
BOOL QXVM_SetClassForwardSource(ClassTableRecord* table, WORD group, const char* text, DWORD size);
BOOL QXVM_AddClassDeclSource(ClassTableRecord* table, TypeId id, const char* text, DWORD size);
BOOL QXVM_SetCreateEventSource(ClassTableRecord* table, TypeId id, const char* text, DWORD size);
BOOL QXVM_SetDestroyEventSource(ClassTableRecord* table, TypeId id, const char* text, DWORD size);
}

namespace qxvm {
// Stores the texts of a class's parts with a bit in `given` at once (each none or its text; the
// others kept) and notes the class in its group's hand-over order.
BOOL HandClassTexts(ClassTableRecord* table, TypeId id, uint8_t given, const HandedSource::Views& texts);
// The handed texts of a group in one fixed order: the forward section, then for each class in
// the order its first text came, its type block, create script and destroy script. Classes
// whose names start with byte 7 (deleted items held for undo) are left out. The views stay
// valid while the group's classes and texts do not change.
std::vector<std::string_view> HandedTexts(ClassTableRecord* table, WORD group);
}  // namespace qxvm
