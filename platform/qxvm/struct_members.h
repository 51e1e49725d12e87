// A class's members without the block of all their records QXVM_GetStructMembers makes: those
// of one name (a class with many members whose one member is asked for), or every one of them a
// piece at a time.
#pragma once

#include "platform/qxvm/class_table.h"
#include "platform/qxvm/variable_pieces.h"
#include "platform/qxvm/variable_record.h"

#include <string_view>
#include <type_traits>

namespace qxvm {
// The members QXVM_GetStructMembers lists for the class whose name is the name (told apart
// ignoring case), in their order, in one block freed with QXVM_ContextFree (null, 0 for none):
// no record is made for the others.
VariableRecord* StructMembersNamed(ClassTableRecord* table, TypeId id, std::string_view name, DWORD* count);

// The lists of QXVM_GetStructMembers (the class's members) and QXVM_GetScopeVariables.
enum class VariableList { Members, Shared, Globals };

// The records the list's call gives, handed to visit a piece at a time, in their order; one
// empty piece for an empty list or an unknown class. No block is made: the records' texts are
// the class model's own, valid while no variable of the class, its ancestors or the scope is
// added, dropped or renamed (which a visit must not do).
void VisitVariables(ClassTableRecord* table, TypeId id, VariableList list, PieceVisit visit, const void* context);
template <typename Visit>
void VisitVariables(ClassTableRecord* table, TypeId id, VariableList list, Visit&& visit) {
    VisitVariables(table, id, list, PieceVisitOf<Visit>(), &visit);
}

// The records of the list's variables of the name (told apart ignoring case), each handed to
// visit with its number in the list, in their order: the others are passed over without a record
// made, so that asking for one member of a class of many costs a comparison of names each.
using NamedVisit = void (*)(const void* context, const VariableRecord& record, DWORD index);
void VisitVariablesNamed(ClassTableRecord* table, TypeId id, VariableList list, std::string_view name, NamedVisit visit,
                         const void* context);
template <typename Visit>
void VisitVariablesNamed(ClassTableRecord* table, TypeId id, VariableList list, std::string_view name, Visit&& visit) {
    VisitVariablesNamed(table, id, list, name, [](const void* context, const VariableRecord& record, DWORD index) {
        (*static_cast<const std::remove_reference_t<Visit>*>(context))(record, index);
    }, &visit);
}
}  // namespace qxvm
