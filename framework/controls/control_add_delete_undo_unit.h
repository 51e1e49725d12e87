// The factory of the undo unit of a control's addition or deletion. It answers as the undo
// units' factories do (undo_unit.h): S_OK with the caller's one reference, E_OUTOFMEMORY,
// E_POINTER or E_INVALIDARG with a null unit.
#pragma once

#include "framework/types/member_interfaces.h"
#include "platform/ole/iface_ptr.h"
#include "platform/qxdev/undo_manager.h"

class CQXWS_Object;

// A control put into the painted object (present 1: it was just added) or taken out of it
// (present 0: making the unit takes it out).
HRESULT QXWS_CreateControlAddDeleteUndo(IQXWS_ServiceContainer* container, CQXWS_Object* control, BOOL present,
                                        IQXWS_UndoUnit** out);
// The same with the unit in a holder (empty when it was not made).
inline HRESULT QXWS_CreateControlAddDeleteUndo(IQXWS_ServiceContainer* container, CQXWS_Object* control, BOOL present,
                                               CQX_IfacePtr<IQXWS_UndoUnit>* out) {
    return out != nullptr ? QXWS_CreateControlAddDeleteUndo(container, control, present, out->Receive()) : E_POINTER;
}
