// The factories of the module's undo units and the merge kinds of the units that merge. Each
// factory answers S_OK with the unit and its one reference for the caller, or E_OUTOFMEMORY
// with a null unit (E_POINTER without an out parameter, E_INVALIDARG without a target).
#pragma once

#include "framework/types/member_interfaces.h"
#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/undo_manager.h"

class CQXWS_Object;

// {00E541BD-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(CLSID_QXWS_PropertyChangeUndoUnit, 0x00E541BD, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09,
               0x5D, 0xDA);
// {00E541BF-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(CLSID_QXWS_MoveSizeUndoUnit, 0x00E541BF, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D,
               0xDA);

// A change of a property's value from old to new (either may be null), recorded by the member's
// setter; a run of changes of one property merges into one step.
HRESULT QXWS_CreatePropertyChangeUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyValue* target,
                                      IQXVM_String* oldValue, IQXVM_String* newValue, IQXWS_UndoUnit** out);
// A rename of a design-time object (its Rename with the old or the new name).
HRESULT QXWS_CreateRenameUndo(IQXWS_ServiceContainer* container, CQXWS_Object* object, IQXVM_String* oldName,
                              IQXVM_String* newName, IQXWS_UndoUnit** out);
// A rename of a non-visual object's class.
HRESULT QXWS_CreateNonVisualRenameUndo(IQXWS_ServiceContainer* container, IUnknown* object, IQXVM_String* oldName,
                                       IQXVM_String* newName, IQXWS_UndoUnit** out);
// One bracket of a move or resize of a visual object: begin 1 when it starts, 0 when it ends.
HRESULT QXWS_CreateMoveSizeUndo(CQXWS_Object* object, BOOL begin, IQXWS_UndoUnit** out);
// A control put into the painted object (present 1: it was just added) or taken out of it
// (present 0: making the unit takes it out).
HRESULT QXWS_CreateControlAddDeleteUndo(IQXWS_ServiceContainer* container, CQXWS_Object* control, BOOL present,
                                        IQXWS_UndoUnit** out);
// A non-visual object of the painted object's container put into it (present 1: it was just
// added) or taken out of it (present 0: making the unit takes it out).
HRESULT QXWS_CreateNonVisualAddDeleteUndo(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* object,
                                          BOOL present, IQXWS_UndoUnit** out);

// The factories above with the unit in a holder (empty when it was not made).
inline HRESULT QXWS_CreateRenameUndo(IQXWS_ServiceContainer* container, CQXWS_Object* object, IQXVM_String* oldName,
                                     IQXVM_String* newName, CQX_IfacePtr<IQXWS_UndoUnit>* out) {
    return out != nullptr ? QXWS_CreateRenameUndo(container, object, oldName, newName, out->Receive()) : E_POINTER;
}
inline HRESULT QXWS_CreateMoveSizeUndo(CQXWS_Object* object, BOOL begin, CQX_IfacePtr<IQXWS_UndoUnit>* out) {
    return out != nullptr ? QXWS_CreateMoveSizeUndo(object, begin, out->Receive()) : E_POINTER;
}
inline HRESULT QXWS_CreateControlAddDeleteUndo(IQXWS_ServiceContainer* container, CQXWS_Object* control, BOOL present,
                                               CQX_IfacePtr<IQXWS_UndoUnit>* out) {
    return out != nullptr ? QXWS_CreateControlAddDeleteUndo(container, control, present, out->Receive()) : E_POINTER;
}
