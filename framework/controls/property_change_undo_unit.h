// The factory of the undo unit of a property's value change, and the merge kind of its units.
// It answers as the undo units' factories do (undo_unit.h): S_OK with the caller's one
// reference, E_OUTOFMEMORY, E_POINTER or E_INVALIDARG with a null unit.
#pragma once

#include "framework/types/member_interfaces.h"
#include "platform/qxdev/undo_manager.h"

// {00E541BD-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(CLSID_QXWS_PropertyChangeUndoUnit, 0x00E541BD, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09,
               0x5D, 0xDA);

// A change of a property's value from old to new (either may be null), recorded by the member's
// setter; a run of changes of one property merges into one step.
HRESULT QXWS_CreatePropertyChangeUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                      IQXVM_String* oldValue, IQXVM_String* newValue, IQXWS_UndoUnit** out);
