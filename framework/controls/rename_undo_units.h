// The factories of the undo units of renames. They answer as the undo units' factories do
// (undo_unit.h): S_OK with the caller's one reference, E_OUTOFMEMORY, E_POINTER or E_INVALIDARG
// with a null unit.
#pragma once

#include "framework/types/member_interfaces.h"
#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/undo_manager.h"

class CQXWS_Object;

// A rename of a design-time object (its Rename with the old or the new name).
HRESULT QXWS_CreateRenameUndo(IQXWS_ServiceContainer* container, CQXWS_Object* object, IQXVM_String* oldName,
                              IQXVM_String* newName, IQXWS_UndoUnit** out);
// A rename of a non-visual object's class.
HRESULT QXWS_CreateNonVisualRenameUndo(IQXWS_ServiceContainer* container, IUnknown* object, IQXVM_String* oldName,
                                       IQXVM_String* newName, IQXWS_UndoUnit** out);
// The same with the unit in a holder (empty when it was not made).
inline HRESULT QXWS_CreateRenameUndo(IQXWS_ServiceContainer* container, CQXWS_Object* object, IQXVM_String* oldName,
                                     IQXVM_String* newName, CQX_IfacePtr<IQXWS_UndoUnit>* out) {
    return out != nullptr ? QXWS_CreateRenameUndo(container, object, oldName, newName, out->Receive()) : E_POINTER;
}
