// The declaration sections of classes and groups in the language's source form: global, shared
// and instance variables ("global variables" … "end variables", "shared variables", "type
// variables") and external functions ("type prototypes" … "end prototypes"). A section answers
// the text last handed over for it after a compile; until then it is written from the model
// (one declaration per line), and a section with nothing in it answers null. The texts belong
// to the class table and stay valid until the next section query of the same class or group.
#pragma once

#include "platform/qxvm/class_table.h"

extern "C" {
const char* QXVM_ClassOp2174(ClassTableRecord* table, TypeId id);  // global variables of the (application) class
// Shared variables of the group; the scratch word the callers pass is not used.
const char* QXVM_ClassOp2175(ClassTableRecord* table, WORD group, void* scratch);
const char* QXVM_ClassOp2268(ClassTableRecord* table, TypeId id);  // the class's own instance variables
const char* QXVM_ClassOp2266(ClassTableRecord* table, TypeId id);  // its external function declarations

// Hand over a compiled section: global variables, the shared variables of the class's group,
// instance variables and external functions. The text is copied; the caller keeps its block.
BOOL QXVM_ClassOp2172(ClassTableRecord* table, TypeId id, const char* text);
BOOL QXVM_ClassOp2173(ClassTableRecord* table, TypeId id, const char* text);
BOOL QXVM_ClassOp2267(ClassTableRecord* table, TypeId id, const char* text);
BOOL QXVM_ClassOp2265(ClassTableRecord* table, TypeId id, const char* text);
}

namespace qxvm::sections {
// The keys of the handed section texts (SectionTexts::handed).
enum SectionKind { kGlobal, kShared, kInstance, kPrototypes };
}  // namespace qxvm::sections
