// The values of a class's members from outside the designer: from a run-time instance of the
// class table (each attribute's value turned into the text of the member's type) and from the
// members of another class. Neither records undo units: the painter's undo manager is
// suspended for the call and given back its previous state after it.
#pragma once

#include "framework/types/member_interfaces.h"

// Stores in each member of the collection the value of the instance's attribute of the same
// name. Attributes without a member, of a type without a text form (class types, real, double
// and date arrays, arrays without a loadable value) or whose conversion fails leave the member
// as it was. Always S_OK.
HRESULT QXWS_LoadInstanceValues(IQXWS_ServiceContainer* container, ClassTableRecord* table,
                                RuntimeInstance* instance, IQXWS_PropertyCollection* members);
// The text that QXWS_LoadInstanceValues stores from the instance's attribute of that index and
// record in a member of the type; null when it stores none.
CQX_IfacePtr<IQXVM_String> QXWS_InstanceValueText(ClassTableRecord* table, RuntimeInstance* instance, UINT index,
                                                  const VariableRecord& record, IQXWS_PropertyCollection* type);
// Whether an instance attribute of that name can be a member's: a name that is not one of the
// run-time's own (those start with byte 1).
bool QXWS_NamesMember(const char* name);
// Whether QXWS_InstanceValueText can give the attribute a text: it names a member and is of a
// basic or an enumerated type.
bool QXWS_MayGiveValueText(const VariableRecord& record);
// An instance of the class holding a fresh instance's values (qxvm::CreateValueInstance: no
// child instances), the class table's error word left as it was; null when none is made.
RuntimeInstance* QXWS_MakeFreshInstance(ClassTableRecord* table, TypeId id);
// Copies the value of every member of `from` that has one into the member of the same name of
// `to`; the failure of from's EnumMembers is returned, else S_OK.
HRESULT QXWS_CopyMemberValues(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* from,
                              IQXWS_PropertyCollection* to);
