// A look-up of the struct members of one name, for a class with many members whose one member
// is asked for.
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/variable_record.h"

#include <string_view>

namespace qxvm {
// The members QXVM_GetStructMembers lists for the class whose name is the name (told apart
// ignoring case), in their order, in one block freed with QXVM_ContextFree (null, 0 for none):
// no record is made for the others.
VariableRecord* StructMembersNamed(ClassTableRecord* table, TypeId id, std::string_view name, DWORD* count);
}  // namespace qxvm
